// The generated opponents of the arena and the gold text of their cards.
#include <gtest/gtest.h>

#include <climits>

#include "balance/FakePvpOpponents.h"
#include "core/ProcessReset.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "state/FakeNameData.h"

namespace {

// The process state is reset before and after a test, so what one test changes does not reach the
// next.
class FakePvpOpponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Quenzo::ResetProcessStateForTests();
        engine::Log::SetConsoleEnabled(false);
        // The flag entry matters: the test over seeds looks up the flag of the country drawn for
        // an opponent and expects to find one.
        for (const char* code : {"US", "DE", "VN"}) {
            auto c = std::make_shared<NamesInCountry>();
            c->codeCountry = code;
            c->flagCountry = std::string("Flags/") + code;
            names.listCountry.push_back(c);
        }
    }
    void TearDown() override { Quenzo::ResetProcessStateForTests(); }

    FakeNameData names;
    std::vector<std::string> botNames{"Shadow", "Blaze", "Viper"};
    FakePvpOpponents::Ranges ranges;
};

// Board worth 100 Tier1 units: over many seeds every opponent stays in its range, shows its level
// offset and carries its reward.
TEST_F(FakePvpOpponentsTest, HundredUnitsOverSeeds) {
    struct Case {
        int version;
        int minCount[3];
        int maxCount[3];
        int minOffset[3];
        int maxOffset[3];
    };
    // The bounds are for a board of 100 units, so a count also reads as a percentage of the board.
    // Version 0 has equal smallest and largest offsets, which makes its levels exact. Versions 0
    // and 2 share their counts, versions 1 and 2 their offsets.
    const Case cases[] = {
        {0, {110, 150, 180}, {140, 180, 220}, {5, 10, 18}, {5, 10, 18}},
        {1, {110, 150, 180}, {120, 160, 200}, {1, 5, 15}, {4, 14, 29}},
        {2, {110, 150, 180}, {140, 180, 220}, {1, 5, 15}, {4, 14, 29}},
    };
    const int playerLevel = 37;  // shown level 38
    for (const auto& c : cases) {
        SCOPED_TRACE("pvpBalanceVersion " + std::to_string(c.version));
        // Seeding with the loop number makes a failure repeatable. The bounds are inclusive, and
        // no check asks that either end is reached.
        for (int seed = 0; seed < 200; ++seed) {
            engine::Random::InitState(seed);
            const auto list = FakePvpOpponents::MakeTuskels(playerLevel, 100, c.version, ranges, botNames, &names);
            ASSERT_EQ(list.size(), 3u);
            for (int i = 0; i < 3; ++i) {
                const PvpTuskelData& t = *list[static_cast<std::size_t>(i)];
                EXPECT_GE(t.totalUnitCount, c.minCount[i]) << i;
                EXPECT_LE(t.totalUnitCount, c.maxCount[i]) << i;
                // Offsets count from the shown level, so at version 0 the first opponent has to
                // read 38 + 5 = 43.
                const int offset = t.level - (playerLevel + 1);
                EXPECT_GE(offset, c.minOffset[i]) << i;
                EXPECT_LE(offset, c.maxOffset[i]) << i;
                // An opponent's place in the list is also the numeric value of its reward, so
                // reordering PvpRewardType would break this.
                EXPECT_EQ(t.reward, static_cast<PvpRewardType>(i));
                EXPECT_TRUE(t.isCanFight);
                EXPECT_EQ(t.countFight, 0);
                EXPECT_FALSE(t.listTotalUnit.has_value());
                ASSERT_TRUE(t.name.has_value());
                EXPECT_NE(std::find(botNames.begin(), botNames.end(), *t.name), botNames.end());
                ASSERT_TRUE(t.codeCountry.has_value());
                EXPECT_TRUE(names.GetCountryFlag(t.codeCountry).has_value());
            }
        }
    }
}

TEST_F(FakePvpOpponentsTest, SameSeedSameList) {
    engine::Random::InitState(11);
    const auto a = FakePvpOpponents::MakeTuskels(5, 333, 2, ranges, botNames, &names);
    // Seeding again puts the generator back at its start; otherwise the second list would go on
    // from where the first one stopped. The JSON texts are compared because the lists hold
    // pointers.
    engine::Random::InitState(11);
    const auto b = FakePvpOpponents::MakeTuskels(5, 333, 2, ranges, botNames, &names);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(a[static_cast<std::size_t>(i)]->ToJson(), b[static_cast<std::size_t>(i)]->ToJson());
}

TEST_F(FakePvpOpponentsTest, NoNamesNoCountriesStillThreeOpponents) {
    // An empty name list falls back to "Player", and null country data is accepted. Version 0 adds
    // a fixed 18 to the shown level 1, so the 19 below needs no seed.
    const auto list = FakePvpOpponents::MakeTuskels(0, 0, 0, ranges, {}, nullptr);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->name, std::optional<std::string>("Player"));
    EXPECT_EQ(list[2]->totalUnitCount, 0);
    EXPECT_EQ(list[2]->level, 19);
}

// The countdown after a time away: an unset last time renews at once instead of wrapping 32 bits;
// a clock set back adds nothing.
TEST_F(FakePvpOpponentsTest, CatchUpAfterTimeAway) {
    const engine::DateTime now(2024, 5, 6, 10, 0, 0, engine::DateTimeKind::Local);
    struct Case {
        const char* name;
        engine::DateTime last;
        int before;
        int after;
    };
    // Whole seconds away are taken off the countdown, which may go below zero: two hours give 1800
    // - 7200 = -5400. An unset time gives INT_MIN, and half a second counts as nothing, so 900
    // stays.
    const Case cases[] = {
        {"ten minutes away", engine::DateTime(2024, 5, 6, 9, 50, 0, engine::DateTimeKind::Local), 1800, 1200},
        {"longer than the countdown", engine::DateTime(2024, 5, 6, 8, 0, 0, engine::DateTimeKind::Local), 1800, -5400},
        {"unset last time", engine::DateTime(), 1800, INT_MIN},
        {"clock set back an hour", engine::DateTime(2024, 5, 6, 11, 0, 0, engine::DateTimeKind::Local), 1800, 1800},
        {"half a second", engine::DateTime(now.Ticks() - engine::TimeSpan::TicksPerSecond / 2, engine::DateTimeKind::Local), 900, 900},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FakePvpOpponents::SecondsToResetAfterOffline(c.before, c.last, now), c.after) << c.name;
}

TEST_F(FakePvpOpponentsTest, GoldText) {
    struct Case {
        int64_t gold;
        const char* text;
    };
    // A larger unit starts above ten thousand of the smaller one, not at it: 10'000 stays in full,
    // 10'001 becomes 10K. The plus sign goes in front of a negative number too.
    const Case cases[] = {
        {0, "+0"},
        {10'000, "+10000"},
        {10'001, "+10K"},
        {10'000'000, "+10000K"},
        {10'000'001, "+10M"},
        {10'000'000'000, "+10000M"},
        {12'345'678'901, "+12B"},
        {-5, "+-5"},
    };
    for (const auto& c : cases) EXPECT_EQ(FakePvpOpponents::GoldRewardText(c.gold), c.text) << c.gold;
}

}  // namespace
