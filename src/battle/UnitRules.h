#pragma once
// The arithmetic of unit combat, apart from the scene: the damage of one blow, the boss scaling by
// remaining hit points, the gold a boss pays while it is hit, the bonus boss's gold and strength by
// the damage it has taken, the walk and attack animation speeds, and the choice of the nearest target.
// All in single precision, as the units hold their numbers; float-to-integer steps saturate (NaN 0).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Math.h"

class UnitRules {
public:
    // attack x damageScale x attackMultiplier x (damageBossScale for a boss) x
    // (damageScaleByLimitEnemy for an enemy), multiplied in that order.
    static float DamageDealt(float attack, float damageScale, float attackMultiplier, bool isBoss,
                             float damageBossScale, bool isEnemy, float damageScaleByLimitEnemy);

    // A boss grows faster and softer as it loses hit points: with half = maxHitPoint / 2,
    // level = lerp(4, hitPoint >= half ? 1 : 8, |hitPoint - half| / half) (fraction clamped to [0, 1]),
    // so 1 at full health (and above it), 4 at half, close to 8 when dying. It hits with 1 / level of
    // its damage, moves with level times its base speed and shrinks to lerp(0.5, 1, hitPoint / max).
    struct BossScaling {
        float level;
        float damageScale;
        float sizeFactor;
    };
    static BossScaling BossScale(float hitPoint, float maxHitPoint);

    // Gold of a boss hit from `before` to `after` hit points: its bounty b split into b - 1 slices of
    // hit points, floor(goldMultiplier x (slices crossed)), slices counted as
    // floor(hp x (b - 1) / maxHitPoint) with hit points below 0 counted as 0 (no gold for overkill).
    static int64_t BossSplashMoney(float before, float after, float maxHitPoint, float bounty, float goldMultiplier);

    // The level money a bonus boss has earned: floor(totalDamageTaken / damagePerGold x goldMultiplier).
    static int64_t BonusBossGoldDue(float totalDamageTaken, float damagePerGold, float goldMultiplier);
    // The bonus boss's (damageScale, speedMultiply): the (y, z) of the last row whose threshold x is
    // at most totalDamageTaken, or of row 0 when none is. `rows` must not be empty.
    static engine::Vector2 BonusBossStrength(const std::vector<engine::Vector3>& rows, float totalDamageTaken);

    // The "speed" of the walk animation: clamp(2 x distanceMoved / deltaTime, 1, 3). Nothing for a
    // frame of no time (0 / 0 would make it NaN); the animator then keeps the value it has.
    static std::optional<float> WalkAnimationSpeed(float distanceMoved, float deltaTime);
    // The "attackSpeed" that makes one attack clip of `clipLength` seconds last
    // secondPerAttack / (speedMultiply x attackSpeedMultiplier) seconds.
    static float AttackAnimationSpeed(float speedMultiply, float attackSpeedMultiplier, float clipLength,
                                      float secondPerAttack);

    // Ground-plane (x, z) Manhattan distance.
    static float GroundDistance(engine::Vector3 a, engine::Vector3 b);

    // Index of the candidate nearest to `from` by GroundDistance among those that `accept`, or -1.
    // Among equal distances the earliest in the list wins (strict <), which is the first item of the
    // list's in-place ascending sort. Walks by index and allocates nothing; `position(item)` gives an
    // accepted candidate's position.
    template <class List, class Accept, class Position>
    static int NearestIndex(const List& candidates, engine::Vector3 from, Accept&& accept, Position&& position) {
        int best = -1;
        float bestDistance = 0.0f;
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            const auto& item = candidates[i];
            if (!accept(item)) continue;
            const float d = GroundDistance(position(item), from);
            if (best < 0 || d < bestDistance) {
                best = static_cast<int>(i);
                bestDistance = d;
            }
        }
        return best;
    }

    // A direction turned from `current` toward `target` by at most `maxRadians`, keeping the length
    // of `current` (a unit turning to face its target). A zero or opposite target keeps a defined turn.
    static engine::Vector3 RotateTowards(engine::Vector3 current, engine::Vector3 target, float maxRadians);
};
