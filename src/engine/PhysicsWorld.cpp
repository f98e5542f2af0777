#include "engine/PhysicsWorld.h"

namespace engine::detail {

struct PhysicsWorld::Impl {};

PhysicsWorld& PhysicsWorld::Instance() {
    static PhysicsWorld* instance = new PhysicsWorld();
    return *instance;
}
PhysicsWorld::PhysicsWorld() : m(std::make_unique<Impl>()) {}
void PhysicsWorld::Register(Collider*) {}
void PhysicsWorld::Unregister(Collider*) {}
size_t PhysicsWorld::colliderCount() const { return 0; }
void PhysicsWorld::Step() {}
int PhysicsWorld::RaycastAll(const Ray&, std::span<RaycastHit>, float, int) const { return 0; }
void PhysicsWorld::IgnoreLayerCollision(int, int, bool) {}
bool PhysicsWorld::GetIgnoreLayerCollision(int, int) const { return false; }
void PhysicsWorld::ResetLayers() {}
void PhysicsWorld::Clear() {}

}  // namespace engine::detail
