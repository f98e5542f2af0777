/*
 * Pure functions with no state of their own: each result depends on the arguments alone, and gold
 * amounts are floored in float before being saturated to 64 bits. Callers must supply non-zero
 * divisors such as maxHitPoint, damagePerGold and secondPerAttack.
 */
#include "battle/UnitRules.h"

#include <algorithm>
#include <cmath>

#include "state/NumberConvert.h"

using engine::Vector3;

float UnitRules::DamageDealt(float attack, float damageScale, float attackMultiplier, bool isBoss,
                             float damageBossScale, bool isEnemy, float damageScaleByLimitEnemy) {
    return attack * damageScale * attackMultiplier * (isBoss ? damageBossScale : 1.0f) *
           (isEnemy ? damageScaleByLimitEnemy : 1.0f);
}

UnitRules::BossScaling UnitRules::BossScale(float hitPoint, float maxHitPoint) {
    const float half = 0.5f * maxHitPoint;
    // With a maximum of 100, 75 hit points give a fraction of 0.5 and level 2.5, while 25 give
    // level 6.
    const float level = engine::Mathf::Lerp(4.0f, hitPoint >= half ? 1.0f : 8.0f, std::fabs(hitPoint - half) / half);
    return {level, 1.0f / level, engine::Mathf::Lerp(0.5f, 1.0f, hitPoint / maxHitPoint)};
}

int64_t UnitRules::BossSplashMoney(float before, float after, float maxHitPoint, float bounty, float goldMultiplier) {
    // With bounty 11 and maximum 100, a hit from 35 to 12 goes from slice 3 to slice 1, so 2
    // slices are paid. Flooring both ends counts each slice once however the damage is split.
    const float slicesBefore = std::floor(before * (bounty - 1.0f) / maxHitPoint);
    // Hit points below 0 are no slices: an overkill pays nothing beyond the boss's bounty.
    const float slicesAfter = std::floor(std::max(after, 0.0f) * (bounty - 1.0f) / maxHitPoint);
    return Quenzo::NumberConvert::SaturateToLong(std::floor(goldMultiplier * (slicesBefore - slicesAfter)));
}

int64_t UnitRules::BonusBossGoldDue(float totalDamageTaken, float damagePerGold, float goldMultiplier) {
    return Quenzo::NumberConvert::SaturateToLong(std::floor(totalDamageTaken / damagePerGold * goldMultiplier));
}

engine::Vector2 UnitRules::BonusBossStrength(const std::vector<Vector3>& rows, float totalDamageTaken) {
    // Searching from the end finds the highest threshold reached, provided rows ascend by x: with
    // thresholds 0, 100 and 300, damage 150 picks row 1.
    for (std::size_t i = rows.size(); i-- > 0;)
        if (rows[i].x <= totalDamageTaken) return {rows[i].y, rows[i].z};
    return {rows[0].y, rows[0].z};
}

std::optional<float> UnitRules::WalkAnimationSpeed(float distanceMoved, float deltaTime) {
    // Written as a negation so that NaN is turned away as well as zero and negative times.
    if (!(deltaTime > 0.0f)) return std::nullopt;
    return engine::Mathf::Clamp(2.0f * distanceMoved / deltaTime, 1.0f, 3.0f);
}

float UnitRules::AttackAnimationSpeed(float speedMultiply, float attackSpeedMultiplier, float clipLength,
                                      float secondPerAttack) {
    return speedMultiply * attackSpeedMultiplier * clipLength / secondPerAttack;
}

float UnitRules::GroundDistance(Vector3 a, Vector3 b) { return std::fabs(a.x - b.x) + std::fabs(a.z - b.z); }

Vector3 UnitRules::RotateTowards(Vector3 current, Vector3 target, float maxRadians) {
    const float length = current.Magnitude();
    const Vector3 from = current.Normalized();
    const Vector3 to = target.Normalized();
    // A normalized vector has squared length near 1 or, for a zero target, 0; 0.5 tells them
    // apart.
    if (length < engine::kEpsilon || to.SqrMagnitude() < 0.5f) return current;
    // Rounding can push the dot product just past 1, where acos would return NaN.
    const float cosAngle = engine::Mathf::Clamp(Vector3::Dot(from, to), -1.0f, 1.0f);
    const float angle = std::acos(cosAngle);
    if (angle <= maxRadians) return to * length;
    // Turn in the plane of the two directions; for opposite directions, about the up axis.
    Vector3 axis = Vector3::Cross(from, to);
    if (axis.SqrMagnitude() < 1e-12f) axis = Vector3::Up();
    axis = axis.Normalized();
    // A unit vector at right angles to `from`, on the target's side, so the cosine and sine mix
    // below turns by exactly maxRadians.
    const Vector3 ortho = Vector3::Cross(axis, from);
    const Vector3 turned = from * std::cos(maxRadians) + ortho * std::sin(maxRadians);
    return turned.Normalized() * length;
}
