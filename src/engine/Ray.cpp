/*
 * Solves Dot(normal, origin + t * direction) + distance = 0 for t, the distance along the ray.
 */
#include "engine/Ray.h"

namespace engine {

bool Plane::Raycast(const Ray& ray, float& enter) const {
    float along = Vector3::Dot(ray.direction, normal);
    float side = -Vector3::Dot(ray.origin, normal) - distance;
    if (std::fabs(along) < kEpsilon) {
        enter = 0;
        return false;
    }
    enter = side / along;
    return enter > 0;
}

}  // namespace engine
