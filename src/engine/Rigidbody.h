#pragma once
// Marks an object as a body that physics moves or that triggers involve: a pair of colliders is
// tested for triggers only when at least one of them has a Rigidbody (Collider.h). Colliders on
// the object and its children belong to it.
//
// Headless there is no dynamics: the settings are kept for the game to read and set, and
// AddExplosionForce only records its last call (a placeholder for a simulated push).
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Bit flags; FreezeRotation and FreezeAll are their combinations.
enum RigidbodyConstraints : int {
    RigidbodyConstraintsNone = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

struct ExplosionForce {
    float force = 0;
    Vector3 position{};
    float radius = 0;
    float upwardsModifier = 0;
    ForceMode mode = ForceMode::Force;
};

class Rigidbody : public Cloneable<Rigidbody> {
public:
    bool isKinematic = true;
    bool useGravity = false;
    float mass = 1.0f;
    float drag = 0.0f;
    int constraints = RigidbodyConstraintsNone;

    void AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);
    // The last AddExplosionForce, and how many there were.
    const ExplosionForce& lastExplosion() const { return m_LastExplosion; }
    int explosionCount() const { return m_ExplosionCount; }

private:
    ExplosionForce m_LastExplosion;
    int m_ExplosionCount = 0;
};

}  // namespace engine
