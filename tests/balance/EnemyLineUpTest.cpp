/*
 * Checks how an enemy army is put together: the class at an index, the boss of a level, the source
 * that builds the army and the place of a unit on the grid. The tests pass plain values to static
 * functions of EnemyLineUp and compare what comes back, so they need no fixture and share no
 * state. The larger ones walk a table of cases and stream the index, level or name into the
 * message, which tells a failing row apart.
 */
#include "balance/EnemyLineUp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using C = CharacterClass;
using Source = EnemyLineUp::Source;

struct ClassCase {
    int index;
    int shownLevel;
    bool bombs;
    C expected;
};

// A special class needs its index and its unlock level, and the level itself counts as reached:
// index 10 is a PunchMan at level 4 and a GiantTanker at 5. Before that the place falls back to a
// basic class, RockThrower at index 7 and PunchMan at 10, 13 and 14. Index 7 also falls back at
// level 20 when bombs is false.
TEST(EnemyLineUpClass, ByIndexAndUnlockLevel) {
    EnemyLineUp::EnemyUnlocks unlocks;
    unlocks.giantTanker = 5;
    unlocks.doggyRunner = 8;
    unlocks.batMan = 12;
    unlocks.grenadeThrower = 20;
    const std::vector<ClassCase> cases = {
        {0, 1, true, C::PunchMan},        {4, 50, true, C::PunchMan},       {5, 1, true, C::RockThrower},
        {6, 1, true, C::PunchMan},        {7, 19, true, C::RockThrower},    {7, 20, true, C::GrenadeThrower},
        {7, 20, false, C::RockThrower},   {8, 1, true, C::RockThrower},     {9, 1, true, C::PunchMan},
        {10, 4, true, C::PunchMan},       {10, 5, true, C::GiantTanker},    {11, 1, true, C::RockThrower},
        {12, 1, true, C::PunchMan},       {13, 7, true, C::PunchMan},       {13, 8, true, C::DoggyRunner},
        {14, 11, true, C::PunchMan},      {14, 12, true, C::BatMan},        {15, 1, true, C::RockThrower},
        {20, 99, true, C::GiantTanker},   {27, 99, true, C::GrenadeThrower},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EnemyLineUp::GetNextEnemyClass(c.index, c.shownLevel, unlocks, c.bombs), c.expected)
            << "index " << c.index << " level " << c.shownLevel;
}

TEST(EnemyLineUpClass, AClassMissingFromTheTableNeverUnlocks) {
    const EnemyLineUp::EnemyUnlocks none;
    EXPECT_EQ(EnemyLineUp::GetNextEnemyClass(10, 1000, none, true), C::PunchMan);
    EXPECT_EQ(EnemyLineUp::GetNextEnemyClass(7, 1000, none, true), C::RockThrower);
}

TEST(EnemyLineUpClass, ATier3ArmyOfSevenRestartsItsIndexAtZero) {
    // The classes of one tier's run: indexes 0 ... 6.
    std::vector<C> classes;
    for (int j = 0; j < 7; ++j) classes.push_back(EnemyLineUp::GetNextEnemyClass(j, 3, {}, true));
    EXPECT_EQ(classes, (std::vector<C>{C::PunchMan, C::PunchMan, C::PunchMan, C::PunchMan, C::PunchMan,
                                       C::RockThrower, C::PunchMan}));
}

// The three bosses repeat, so level 40 brings back the boss of level 10. BonusBossIndex takes the
// stored level, one below the shown one, and has to lead to the same boss: stored 19 gives
// BossGiantTanker, as level 20 does.
TEST(EnemyLineUpBoss, BossesByLevel) {
    EXPECT_EQ(EnemyLineUp::BossClassOfLevel(10), C::BossPunchMan);
    EXPECT_EQ(EnemyLineUp::BossClassOfLevel(20), C::BossGiantTanker);
    EXPECT_EQ(EnemyLineUp::BossClassOfLevel(30), C::BossBatMan);
    EXPECT_EQ(EnemyLineUp::BossClassOfLevel(40), C::BossPunchMan);
    // Bonus bosses of shown levels 10, 20, 30, 40 (stored 9, 19, 29, 39).
    std::vector<C> bonus;
    for (int stored : {9, 19, 29, 39}) bonus.push_back(EnemyLineUp::BossClassByIndex(EnemyLineUp::BonusBossIndex(stored)));
    EXPECT_EQ(bonus, (std::vector<C>{C::BossPunchMan, C::BossGiantTanker, C::BossBatMan, C::BossPunchMan}));
}

struct SourceCase {
    const char* name;
    EnemyLineUp::SourceInputs in;
    Source expected;
};

TEST(EnemyLineUpSource, TheFirstSourceThatAppliesBuildsTheArmy) {
    auto in = [](bool file, bool cheat, bool pvp, bool bonus, bool boss, int stored, int level) {
        EnemyLineUp::SourceInputs s;
        s.isLevelDesignTest = file;
        s.isCheatEnemyUnits = cheat;
        s.isPvpArmyBuilt = pvp;
        s.isHaveBonusBossLevel = bonus;
        s.isHasLevelBoss = boss;
        s.storedLevel = stored;
        s.level = level;
        return s;
    };
    // The flags go off from the top row down, which shows the order of precedence. A boss level is
    // one whose stored value plus one is a multiple of ten: 9 and 19 pass, 10 does not. The bonus
    // boss tests storedLevel and the plain boss tests level, and the two rows with 8 and 9 keep
    // them apart.
    const std::vector<SourceCase> cases = {
        {"file before everything", in(true, true, true, true, true, 9, 9), Source::LevelFile},
        {"cheat before PvP", in(false, true, true, true, true, 9, 9), Source::Cheat},
        {"PvP army before bosses", in(false, false, true, true, true, 9, 9), Source::FakePvp},
        {"bonus boss at shown 10", in(false, false, false, true, true, 9, 9), Source::BonusBoss},
        {"boss when bonus bosses are off", in(false, false, false, false, true, 19, 19), Source::BossAndFormula},
        {"bonus test reads the stored level", in(false, false, false, true, false, 8, 9), Source::Formula},
        {"boss test reads the set-up level", in(false, false, false, false, true, 8, 9), Source::BossAndFormula},
        {"no tenth level", in(false, false, false, true, true, 10, 10), Source::Formula},
        {"everything off", in(false, false, false, false, false, 9, 9), Source::Formula},
    };
    for (const auto& c : cases) EXPECT_EQ(EnemyLineUp::ChooseSource(c.in), c.expected) << c.name;
}

TEST(EnemyLineUpGrid, FiveEnemiesStandInRowsOfThree) {
    // Places are 0.5 apart and a full row is centred on x = 2.25. The second row starts again at
    // 1.75 instead of centring its two units. y is not compared.
    const std::vector<engine::Vector3> expected = {{1.75f, 0, 0}, {2.25f, 0, 0}, {2.75f, 0, 0}, {1.75f, 0, -0.5f}, {2.25f, 0, -0.5f}};
    for (int i = 0; i < 5; ++i) {
        const engine::Vector3 p = EnemyLineUp::GridPosition(i, 5, false);
        EXPECT_FLOAT_EQ(p.x, expected[static_cast<size_t>(i)].x) << i;
        EXPECT_FLOAT_EQ(p.z, expected[static_cast<size_t>(i)].z) << i;
    }
}

TEST(EnemyLineUpGrid, RowsGoAwayFromTheRoadAndCapAtTenColumns) {
    // The last argument picks the side to which rows grow: index 3 opens the second row and stands
    // at z = 0.5 here, at -0.5 with false.
    EXPECT_FLOAT_EQ(EnemyLineUp::GridPosition(3, 5, true).z, 0.5f);
    EXPECT_FLOAT_EQ(EnemyLineUp::GridPosition(0, 1, true).x, 2.25f);
    // 150 units: a = 13, c = 10; the row index still divides by 13, so rows share places.
    const engine::Vector3 p12 = EnemyLineUp::GridPosition(12, 150, false);
    // Column 12 % 10 = 2 and row 12 / 13 = 0, the place index 2 also gets. Index 13 opens row 1 at
    // column 3, so x = 3 * 0.5 = 1.5.
    EXPECT_FLOAT_EQ(p12.x, 0.0f + 2 * 0.5f);
    EXPECT_FLOAT_EQ(p12.z, 0.0f);
    const engine::Vector3 p13 = EnemyLineUp::GridPosition(13, 150, false);
    EXPECT_FLOAT_EQ(p13.x, 1.5f);
    EXPECT_FLOAT_EQ(p13.z, -0.5f);
}

}  // namespace
