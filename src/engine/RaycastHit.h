#pragma once
// One place where a ray met a collider.
#include "engine/Math.h"

namespace engine {

class Collider;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{};
    Vector3 normal{};
    float distance = 0;

    Transform* transform() const;
};

}  // namespace engine
