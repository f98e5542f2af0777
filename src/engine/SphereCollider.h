#pragma once
// A sphere of `radius` around `center`; the radius is scaled by the largest absolute lossy scale.
// For triggers it is a circle on the ground plane (Collider.h); rays do not hit it.
#include "engine/Collider.h"

namespace engine {

class SphereCollider : public Cloneable<SphereCollider, Collider> {
public:
    SphereCollider() : Cloneable(ColliderShape::Sphere) {}
    float radius = 0.5f;
};

}  // namespace engine
