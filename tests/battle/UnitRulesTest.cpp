// The combat arithmetic of the units, apart from the scene.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/UnitRules.h"

namespace {

using engine::Vector3;

TEST(UnitRulesTest, BossScalingByRemainingHitPoints) {
    struct Case {
        float hitPoint;
        float level;
        float size;
    };
    // Full health, half, nearly dead, and above the maximum (a boss multiplier raises only hitPoint).
    const Case cases[] = {{1000, 1, 1}, {500, 4, 0.75f}, {0.01f, 8, 0.5f}, {2500, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hitPoint);
        const auto s = UnitRules::BossScale(c.hitPoint, 1000);
        EXPECT_NEAR(s.level, c.level, 1e-3f);
        EXPECT_NEAR(s.damageScale, 1.0f / c.level, 1e-4f);
        EXPECT_NEAR(s.sizeFactor, c.size, 1e-4f);
    }
    // Between half and full the level falls back toward 1; below half it rises toward 8.
    EXPECT_NEAR(UnitRules::BossScale(750, 1000).level, 2.5f, 1e-5f);
    EXPECT_NEAR(UnitRules::BossScale(250, 1000).level, 6.0f, 1e-5f);
}

TEST(UnitRulesTest, BossSplashPaysTheSlicesCrossed) {
    struct Case {
        float before, after, bounty, multiplier;
        int64_t money;
    };
    const Case cases[] = {
        {100, 85, 11, 1, 2},    // slices 10 -> 8 (8.5 floors)
        {100, 91, 11, 1, 1},    // 10 -> 9 (9.1 floors)
        {100, 0, 11, 1.5f, 15}, // all ten slices, with a gold talent
        {100, -20, 11, 1, 10},  // overkill pays no slice beyond the last
        {100, -1e6f, 11, 1, 10},
        {100, 50, 1, 1, 0},     // a bounty of 1 has no slices
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        EXPECT_EQ(UnitRules::BossSplashMoney(c.before, c.after, 100, c.bounty, c.multiplier), c.money);
    }
}

TEST(UnitRulesTest, BonusBossGoldAndStrengthFollowTheDamageTaken) {
    EXPECT_EQ(UnitRules::BonusBossGoldDue(250, 100, 1), 2);
    EXPECT_EQ(UnitRules::BonusBossGoldDue(250, 100, 1.5f), 3);
    EXPECT_EQ(UnitRules::BonusBossGoldDue(99, 100, 1), 0);

    const std::vector<Vector3> rows = {{0, 1, 1}, {1000, 1.2f, 1.3f}, {3000, 1.5f, 1.6f}};
    struct Case {
        float damage;
        float scale, speed;
    };
    const Case cases[] = {{0, 1, 1}, {999, 1, 1}, {1000, 1.2f, 1.3f}, {2999, 1.2f, 1.3f}, {3000, 1.5f, 1.6f},
                          {1e9f, 1.5f, 1.6f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        const auto s = UnitRules::BonusBossStrength(rows, c.damage);
        EXPECT_FLOAT_EQ(s.x, c.scale);
        EXPECT_FLOAT_EQ(s.y, c.speed);
    }
    // Rows read from the last: no row qualifies below the first threshold, so row 0 answers.
    const std::vector<Vector3> late = {{500, 2, 3}, {100, 4, 5}};
    EXPECT_FLOAT_EQ(UnitRules::BonusBossStrength(late, 50).x, 2);
    EXPECT_FLOAT_EQ(UnitRules::BonusBossStrength(late, 200).x, 4);
    EXPECT_FLOAT_EQ(UnitRules::BonusBossStrength(late, 600).x, 4) << "the last qualifying row, not the largest";
}

TEST(UnitRulesTest, DamageMultipliesOnlyTheFactorsOfItsSide) {
    EXPECT_FLOAT_EQ(UnitRules::DamageDealt(20, 0.5f, 1.1f, false, 3, false, 7), 11);
    EXPECT_FLOAT_EQ(UnitRules::DamageDealt(20, 1, 1, true, 3, false, 7), 60);
    EXPECT_FLOAT_EQ(UnitRules::DamageDealt(20, 1, 1, false, 3, true, 0.5f), 10);
    EXPECT_FLOAT_EQ(UnitRules::DamageDealt(20, 1, 1, true, 3, true, 0.5f), 30);
}

TEST(UnitRulesTest, AnimationSpeeds) {
    // A frame of no time leaves "speed" alone instead of making it NaN.
    EXPECT_FALSE(UnitRules::WalkAnimationSpeed(0, 0).has_value());
    EXPECT_FALSE(UnitRules::WalkAnimationSpeed(1, 0).has_value());
    EXPECT_FLOAT_EQ(*UnitRules::WalkAnimationSpeed(0, 1.0f / 60), 1);
    EXPECT_FLOAT_EQ(*UnitRules::WalkAnimationSpeed(1.0f / 60, 1.0f / 60), 2);
    EXPECT_FLOAT_EQ(*UnitRules::WalkAnimationSpeed(1, 1.0f / 60), 3);
    // One attack lasts secondPerAttack / (speedMultiply x multiplier) seconds of a 1 s clip.
    const float a = UnitRules::AttackAnimationSpeed(1.25f, 1, 1, 1);
    EXPECT_FLOAT_EQ(1.0f / a, 0.8f);
    EXPECT_FLOAT_EQ(UnitRules::AttackAnimationSpeed(1, 1.2f, 0.5f, 2), 0.3f);
}

struct Candidate {
    Vector3 position;
    bool ok = true;
};

int Nearest(const std::vector<Candidate>& list, Vector3 from) {
    return UnitRules::NearestIndex(
        list, from, [](const Candidate& c) { return c.ok; }, [](const Candidate& c) { return c.position; });
}

TEST(UnitRulesTest, NearestTargetByGroundDistanceFirstAmongTies) {
    const Vector3 o{0, 0, 0};
    // |dx| + |dz|: height does not count; (1, 0, 2) and (-2, 0, 1) and (0, 9, 3) tie at 3.
    EXPECT_EQ(Nearest({{{1, 0, 2}}, {{-2, 0, 1}}, {{0, 9, 3}}}, o), 0);
    EXPECT_EQ(Nearest({{{5, 0, 0}}, {{-2, 0, 1}}, {{0, 9, 3}}}, o), 1);
    EXPECT_EQ(Nearest({{{1, 0, 1}, false}, {{3, 0, 0}}, {{0, 0, -3}}}, o), 1) << "refused ones are skipped";
    EXPECT_EQ(Nearest({{{1, 0, 1}, false}}, o), -1);
    EXPECT_EQ(Nearest({}, o), -1);
}

TEST(UnitRulesTest, TurningIsCappedAndKeepsLength) {
    const Vector3 f{0, 0, 2};
    const Vector3 r = UnitRules::RotateTowards(f, {1, 0, 0}, 0.1f);
    EXPECT_NEAR(r.Magnitude(), 2, 1e-5f);
    EXPECT_NEAR(std::acos(Vector3::Dot(r.Normalized(), f.Normalized())), 0.1f, 1e-4f);
    EXPECT_GT(r.x, 0) << "toward the target";
    const Vector3 done = UnitRules::RotateTowards(f, {1, 0, 1}, 1.0f);
    EXPECT_NEAR(done.x, done.z, 1e-5f);
    EXPECT_NEAR(done.Magnitude(), 2, 1e-5f);
    EXPECT_EQ(UnitRules::RotateTowards(f, {0, 0, 0}, 1.0f), f);
    const Vector3 back = UnitRules::RotateTowards(f, {0, 0, -1}, 0.5f);
    EXPECT_NEAR(back.Magnitude(), 2, 1e-5f) << "opposite: turns about up";
    EXPECT_NEAR(back.y, 0, 1e-5f);
}

}  // namespace
