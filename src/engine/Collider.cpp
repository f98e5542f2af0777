/*
 * Ties a collider's place in the physics world to its lifecycle: enabling registers it, disabling
 * unregisters it.
 */
#include "engine/Collider.h"

#include "engine/GameObject.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody.h"

namespace engine {

Collider::Collider(const Collider& other) : Component(other), center(other.center), isTrigger(other.isTrigger), m_Shape(other.m_Shape) {}

Collider::~Collider() {
    // Covers destruction while still registered, so that the world is not left with a dead
    // collider.
    if (m_WorldIndex >= 0) detail::PhysicsWorld::Instance().Unregister(this);
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

void Collider::OnEnable() { detail::PhysicsWorld::Instance().Register(this); }
void Collider::OnDisable() { detail::PhysicsWorld::Instance().Unregister(this); }

}  // namespace engine
