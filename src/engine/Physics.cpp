/*
 * Forwards physics queries and layer settings to the single PhysicsWorld instance, keeping no
 * state of its own.
 */
#include "engine/Physics.h"

#include "engine/PhysicsWorld.h"

namespace engine {

int Physics::RaycastAll(const Ray& ray, std::span<RaycastHit> hits, float maxDistance, int layerMask) {
    return detail::PhysicsWorld::Instance().RaycastAll(ray, hits, maxDistance, layerMask);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    // A one-element span over hit lets the multi-hit query serve here without a separate buffer; a
    // count above zero means a hit.
    return RaycastAll(ray, std::span<RaycastHit>(&hit, 1), maxDistance, layerMask) > 0;
}

int Physics::OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Collider*> results, int layerMask) {
    // Colliders go into the caller's span, so its size is the storage available for results.
    return detail::PhysicsWorld::Instance().OverlapSphere(position, radius, results, layerMask);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    detail::PhysicsWorld::Instance().IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return detail::PhysicsWorld::Instance().GetIgnoreLayerCollision(a, b);
}

void Physics::ResetForTests() { detail::PhysicsWorld::Instance().ResetLayers(); }

}  // namespace engine
