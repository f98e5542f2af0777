#pragma once
// An upright capsule (along the local y axis) of `radius` and total `height` around `center`. For
// triggers it is a circle on the ground plane of radius × the larger absolute lossy scale of x and
// z (Collider.h); the height does not count there. Rays do not hit it.
#include "engine/Collider.h"

namespace engine {

class CapsuleCollider : public Cloneable<CapsuleCollider, Collider> {
public:
    CapsuleCollider() : Cloneable(ColliderShape::Capsule) {}
    float radius = 0.5f;
    float height = 2.0f;
};

}  // namespace engine
