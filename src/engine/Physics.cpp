#include "engine/Physics.h"

#include "engine/PhysicsWorld.h"

namespace engine {

int Physics::RaycastAll(const Ray& ray, std::span<RaycastHit> hits, float maxDistance, int layerMask) {
    return detail::PhysicsWorld::Instance().RaycastAll(ray, hits, maxDistance, layerMask);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    return RaycastAll(ray, std::span<RaycastHit>(&hit, 1), maxDistance, layerMask) > 0;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    detail::PhysicsWorld::Instance().IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return detail::PhysicsWorld::Instance().GetIgnoreLayerCollision(a, b);
}

void Physics::ResetForTests() { detail::PhysicsWorld::Instance().ResetLayers(); }

}  // namespace engine
