/*
 * Stores the arguments of the latest push and counts the calls; nothing moves.
 */
#include "engine/Rigidbody.h"

namespace engine {

void Rigidbody::AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier, ForceMode mode) {
    m_LastExplosion = {force, position, radius, upwardsModifier, mode};
    ++m_ExplosionCount;
}

}  // namespace engine
