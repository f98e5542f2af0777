#pragma once
// A box: `size` along the local axes around `center`, scaled by the object's lossy scale. For
// triggers it is the rectangle size.x by size.z turned by the object's yaw (Collider.h); rays meet
// the full box in 3D.
#include "engine/Collider.h"

namespace engine {

class BoxCollider : public Cloneable<BoxCollider, Collider> {
public:
    BoxCollider() : Cloneable(ColliderShape::Box) {}
    Vector3 size{1, 1, 1};
};

}  // namespace engine
