/*
 * Sets off a test blast at this object's position, throwing units through their own knock-back and
 * other bodies through plain physics.
 */
#include "battle/TestExplosion.h"

#include <array>

#include "battle/BaseCharacter.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"

void TestExplosion::Detonate() {
    std::array<engine::Collider*, kMaxColliders> found{};
    const engine::Vector3 at = transform().position();
    const int count = engine::Physics::OverlapSphereNonAlloc(at, radius, found);
    for (int i = 0; i < count; ++i) {
        engine::Collider* c = found[static_cast<size_t>(i)];
        // The unit test comes first, so a unit that also has a rigidbody takes only the
        // knock-back.
        if (auto* unit = c->gameObject().GetComponent<BaseCharacter>()) {
            unit->StartExplosion(power, at, radius, upModifier, duration, forceMode, characterMass, characterDrag);
        } else if (engine::Rigidbody* body = c->attachedRigidbody()) {
            body->AddExplosionForce(power, at, radius, upModifier, forceMode);
        }
    }
}
