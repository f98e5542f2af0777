#pragma once
// The arithmetic of ranged shots, apart from the scene: the release wait of a throw, the time left
// of the attack after it, the flight time of a projectile, the direction an arrow is turned to, and
// who a grenade blast reaches.
#include "engine/Math.h"

class RangedRules {
public:
    // The release frame of the throw clips: 0.55 s of the clip at attack speed 1.
    static constexpr float kReleaseSeconds = 0.55f;
    // Distance a thrown projectile flies per second, and an arrow.
    static constexpr float kThrowSpeed = 10.0f;
    static constexpr float kArrowSpeed = 50.0f;

    // 0.55 / attackSpeed seconds.
    static float ReleaseWait(float attackSpeed) { return kReleaseSeconds / attackSpeed; }
    // What is left of one attack after the release: secondPerAttack / speedMultiply - the release wait.
    static float RemainingTime(float secondPerAttack, float speedMultiply, float attackSpeed) {
        return secondPerAttack / speedMultiply - ReleaseWait(attackSpeed);
    }
    // distance / speed, at least 0 and at most the time left; no time left (0 or less) is an
    // instant flight. NaN reads as 0.
    static float FlightTime(float distance, float speed, float remaining);
    // Euler angles (degrees) that turn an arrow along v: (atan2(v.z, v.y), atan2(v.x, v.z), 0).
    static engine::Vector3 ArrowAngles(engine::Vector3 v);
    // A unit at that squared distance from the blast's target is a victim: strictly inside the radius.
    static bool IsBlastVictim(float sqrDistance, float aoeRadius) { return sqrDistance < aoeRadius * aoeRadius; }
};
