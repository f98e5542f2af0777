#pragma once
// Colliders: the shapes that physics tests for triggers and that rays hit. The object's `tag` and
// `layer` (GameObject) say what a collider is to others; `enabled` (the component's flag) and the
// object's activity say whether it takes part at all.
//
// Triggers (stepped from the runtime's Physics phase, once per fixed step):
// - Shapes lie on the ground plane: a sphere and an upright capsule are circles of radius × the
//   largest absolute lossy scale of the axes they span; a box is a rectangle of size.x by size.z
//   times the lossy scale, turned by the object's yaw. Heights (y) are not compared.
// - A pair is tested when at least one side is a trigger, at least one side has a Rigidbody (on
//   its object or a parent), and the layer collision matrix lets the layers meet (Physics.h).
// - Enter on the first step a pair overlaps, stay on each later step it still does, exit on the
//   first step it no longer does (or no longer qualifies). Each message goes to every awoken
//   component of both objects (enabled or not), about the other collider: first to the object of
//   the collider created earlier, then to the other one.
// - A step's messages are collected first, then sent ordered by (earlier, later) collider creation
//   id. A message is skipped when its collider was disabled or destroyed by an earlier one.
// - Disabling a collider (or deactivating its object, or destroying it) sends no exit: its pairs
//   are forgotten. Enabled again while still overlapping, it gets an enter on the next step.
//
// Rays (Physics::RaycastAll) hit box and plane colliders, triggers included; spheres and capsules
// are for triggers only.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Rigidbody;
namespace detail {
class PhysicsWorld;
}

enum class ColliderShape { Box, Sphere, Capsule, Plane };

class Collider : public Component {
public:
    ~Collider() override;

    // Shape offset in the object's local space.
    Vector3 center{};
    bool isTrigger = false;

    ColliderShape shape() const { return m_Shape; }
    // The order of trigger messages: the collider made earlier comes first.
    uint64_t creationId() const { return GetInstanceID(); }
    // The Rigidbody on this object or the nearest parent that has one; null when none.
    Rigidbody* attachedRigidbody() const;
    // Taking part in physics now (enabled, active, registered with the physics world).
    bool isRegistered() const { return m_WorldIndex >= 0; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit Collider(ColliderShape shape) : m_Shape(shape) {}
    // A copy takes the settings, not the registration.
    Collider(const Collider& other);

private:
    friend class detail::PhysicsWorld;
    ColliderShape m_Shape;
    int m_WorldIndex = -1;
};

}  // namespace engine
