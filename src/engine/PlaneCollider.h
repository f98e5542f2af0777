#pragma once
// An infinite plane through the object's point `center` with the object's up as its normal: a
// ground for rays to meet (from either side). It takes no part in triggers.
#include "engine/Collider.h"

namespace engine {

class PlaneCollider : public Cloneable<PlaneCollider, Collider> {
public:
    PlaneCollider() : Cloneable(ColliderShape::Plane) {}
};

}  // namespace engine
