#pragma once
// A half-line from an origin along a unit direction, and the infinite plane that rays can meet.
#include "engine/Math.h"

namespace engine {

struct Ray {
    Vector3 origin{};
    Vector3 direction{0, 0, 1};  // unit length (the constructor normalises it)

    Ray() = default;
    Ray(Vector3 o, Vector3 d) : origin(o), direction(d.Normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The points p with Dot(normal, p) + distance = 0; normal is unit length.
struct Plane {
    Vector3 normal{0, 1, 0};
    float distance = 0;

    Plane() = default;
    Plane(Vector3 inNormal, Vector3 inPoint)
        : normal(inNormal.Normalized()), distance(-Vector3::Dot(normal, inPoint)) {}
    Plane(Vector3 inNormal, float d) : normal(inNormal.Normalized()), distance(d) {}

    float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
    // Where the ray meets the plane, from either side: true with `enter` = distance along the ray.
    // A ray parallel to the plane, or pointing away from it, gives false (enter 0, or the negative
    // distance behind the origin).
    bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace engine
