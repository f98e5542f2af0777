// The talent rules: which talent the next upgrade may raise, the values a level gives, and the
// texts and counts the panel shows.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "balance/ITalentValueSource.h"
#include "balance/TalentTable.h"
#include "core/ProcessReset.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "state/PlayerSecret.h"

namespace {

using T = TalentType;

constexpr T kTen[] = {T::HitPointMelee,    T::AttackMelee,    T::AttackSpeedMelee,  T::HitPointRange,
                      T::AttackRange,      T::AttackSpeedRange, T::MoreGoldIncrease, T::LowerUnitPrice,
                      T::SlowerStrengthBar, T::NumGroupAllySend};

// The editor's default table (ten talents, weight 1, maximum 20), as V2; V1 without the dispatch
// talent in the draw.
std::shared_ptr<TalentItemEntity> DefaultTable(bool withDispatch) {
    auto table = std::make_shared<TalentItemEntity>();
    table->CreateTemporaryData();
    if (!withDispatch) {
        auto& dispatch = table->Params.back();
        dispatch.weight = 0;
        dispatch.maxLevel = 0;
    }
    return table;
}

class TalentTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        Quenzo::ResetProcessStateForTests();
        engine::Log::SetConsoleEnabled(false);
    }
    void TearDown() override { Quenzo::ResetProcessStateForTests(); }

    void SetLevels(const std::vector<int>& levels) {
        player.talentLevelDictionary.Clear();
        for (std::size_t i = 0; i < levels.size(); ++i) player.talentLevelDictionary.Add(kTen[i], levels[i]);
    }

    TalentTable table{DefaultTable(false), DefaultTable(true)};
    Quenzo::PlayerSecret player;
};

// The weight rule, row by row in table order, on the dispatch table.
TEST_F(TalentTableTest, WeightRule) {
    struct Case {
        const char* name;
        std::vector<int> levels;   // in talent order; fewer than ten leaves the rest without an entry
        std::vector<int> weights;  // expected, in table order
    };
    const Case cases[] = {
        {"new player: every talent can be drawn", {}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"four levels ahead are held back", {0, 4, 4, 4, 4, 4, 4, 4, 4, 4}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"three ahead may still rise to four", {0, 3, 4, 4, 4, 4, 4, 4, 4, 4}, {1, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"a talent at its maximum is never drawn", {20, 19, 19, 19, 19, 19, 19, 19, 19, 19}, {0, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        // The first row is weighed before the other talents have entries: it sees only itself.
        {"a row does not see entries made after it", {4}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"every talent at its maximum", {20, 20, 20, 20, 20, 20, 20, 20, 20, 20}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    std::vector<int> weights;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetLevels(c.levels);
        table.ComputeWeights(player, true, weights);
        EXPECT_EQ(weights, c.weights);
        EXPECT_EQ(player.talentLevelDictionary.Count(), 10u) << "each row stores 0 for a talent without a level";
    }
    // Once the entries exist, the talent four above the others is held back.
    SetLevels({4});
    table.ComputeWeights(player, true, weights);
    table.ComputeWeights(player, true, weights);
    EXPECT_EQ(weights[0], 0);
}

// A talent out of the draw (weight 0) does not count as the lowest one, so it holds nobody back;
// when the lowest available talent is at its maximum the rest are held back and nothing is drawn.
TEST_F(TalentTableTest, BlockedDrawChangesNothing) {
    SetLevels({0, 0, 0, 0, 0, 0, 0, 0, 0});
    table.ClearCaches();
    std::vector<int> weights;
    table.ComputeWeights(player, false, weights);
    EXPECT_EQ(weights, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 0}));

    auto small = DefaultTable(true);
    small->Params[0].maxLevel = 2;
    TalentTable blocked{small, small};
    SetLevels({2, 6, 6, 6, 6, 6, 6, 6, 6, 6});
    const auto before = player.talentLevelDictionary;
    for (int seed = 0; seed < 20; ++seed) {
        engine::Random::InitState(seed);
        EXPECT_EQ(blocked.DrawTalent(player, true), T::None);
    }
    EXPECT_EQ(player.talentLevelDictionary, before);
    EXPECT_FALSE(blocked.IsUpgradeMax(player, true));
}

TEST_F(TalentTableTest, DrawTakesOnlyWeightedTalents) {
    SetLevels({0, 4, 4, 4, 4, 1, 4, 4, 4, 4});
    std::vector<int> drawn(10, 0);
    for (int seed = 0; seed < 200; ++seed) {
        engine::Random::InitState(seed);
        const T t = table.DrawTalent(player, true);
        ASSERT_TRUE(t == T::HitPointMelee || t == T::AttackSpeedRange) << TalentTypes::Name(t);
        ++drawn[static_cast<int>(t)];
    }
    EXPECT_GT(drawn[0], 60);
    EXPECT_GT(drawn[5], 60);
}

TEST_F(TalentTableTest, ValuesByLevel) {
    struct Case {
        T talent;
        int level;
        float value;
    };
    const Case cases[] = {
        {T::HitPointMelee, 0, 0.0f},   {T::HitPointMelee, 3, 6.0f},    {T::HitPointMelee, 20, 40.0f},
        {T::HitPointMelee, 25, 40.0f}, {T::HitPointMelee, -2, 0.0f},   {T::LowerUnitPrice, 5, 15.0f},
        {T::SlowerStrengthBar, 7, 7.0f}, {T::NumGroupAllySend, 3, 3.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(table.GetTalentValue(c.talent, c.level, true), c.value)
            << TalentTypes::Name(c.talent) << " at " << c.level;

    SetLevels({5});
    EXPECT_FLOAT_EQ(table.GetTalentValue(T::HitPointMelee, player, true), 10.0f);
    EXPECT_FLOAT_EQ(table.GetTalentValueLastLevel(T::HitPointMelee, player, true), 8.0f);
    EXPECT_FLOAT_EQ(table.GetTalentValueLastLevel(T::AttackMelee, player, true), 0.0f) << "level 0 has no level before";
    EXPECT_TRUE(player.talentLevelDictionary.ContainsKey(T::AttackMelee));

    // The first table keeps the dispatch talent at its only level.
    TalentTable v1{DefaultTable(false), DefaultTable(true)};
    EXPECT_FLOAT_EQ(v1.GetTalentValue(T::NumGroupAllySend, 9, false), 0.0f);
}

TEST_F(TalentTableTest, MissingRowReadsZeroWithOneError) {
    auto partial = DefaultTable(true);
    partial->Params.erase(partial->Params.begin() + 4);  // AttackRange
    TalentTable t{partial, partial};
    engine::LogCapture log;
    EXPECT_FLOAT_EQ(t.GetTalentValue(T::AttackRange, 3, true), 0.0f);
    EXPECT_FLOAT_EQ(t.GetTalentValue(T::AttackRange, 5, true), 0.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

// The active table is chosen when the view is first built and kept until the caches are cleared.
TEST_F(TalentTableTest, ActiveTableFollowsTheDispatchFlagAtBuildTime) {
    EXPECT_EQ(table.MaxUpgradeCount(false), 180);
    EXPECT_EQ(table.MaxUpgradeCount(true), 180) << "cached";
    table.ClearCaches();
    EXPECT_EQ(table.MaxUpgradeCount(true), 200);
    EXPECT_EQ(table.ListAvailableTalent(true).size(), 10u);
    TalentTable onlyFirst{DefaultTable(false), nullptr};
    EXPECT_EQ(onlyFirst.MaxUpgradeCount(true), 180) << "no second table: the first one";

    SetLevels({20, 20, 20, 20, 20, 20, 20, 20, 20, 19});
    EXPECT_EQ(TalentTable::UpgradeTalentCount(player), 199);
    EXPECT_FALSE(table.IsUpgradeMax(player, true));
    player.UpgradeTalent(T::NumGroupAllySend);
    EXPECT_TRUE(table.IsUpgradeMax(player, true));
}

TEST_F(TalentTableTest, MultipliersAndTexts) {
    class Fixed : public ITalentValueSource {
    public:
        float GetTalentValue(TalentType) override { return 15.0f; }
    } fifteen;
    EXPECT_FLOAT_EQ(fifteen.GetTalentMultiplier(T::AttackMelee), 1.15f);
    EXPECT_FLOAT_EQ(fifteen.GetTalentReverseMultiplier(T::LowerUnitPrice), 0.85f);

    EXPECT_EQ(TalentTable::GetTalentDescription(T::NumGroupAllySend, 2.9f), "Send out 2 slot(s)");
    EXPECT_EQ(TalentTable::GetTalentDescription(T::LowerUnitPrice, 15.0f), "Unit Price Discount 15%");
    EXPECT_EQ(TalentTable::GetTalentDescription(T::HitPointMelee, 0.5f), "All melee unit HP +0%");
    EXPECT_EQ(TalentTable::GetTalentName(T::SlowerStrengthBar), "Slower Strength Bar");
    EXPECT_EQ(TalentTable::GetTalentName(T::None), "");
}

}  // namespace
