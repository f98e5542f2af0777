// The enemy army a level set-up builds: the formulas' grid, a boss level, the level-design file and
// the console's line-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "balance/EnemyLineUp.h"
#include "battle/LevelFlowTestSupport.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"

namespace {

using flow_test::LevelFlowFixture;

// Runs a full level set-up through the shared flow fixture and then inspects what it left on the
// game controller: the enemy list, unit positions, tiers, hit points and activity flags. The
// source of the army is chosen beforehand, by changes to the config or by player and game settings
// made in the callback given to BuildFlow. That callback must do its work before the set-up reads
// those settings, so a change made after BuildFlow returns would come too late for these checks. A
// second fixture further down looks at units already on the player's board and sends them through
// the controller.
class LineUpTest : public LevelFlowFixture {};

TEST_F(LineUpTest, TheFormulaArmyWaitsInTheGridOfTheFormation) {
    BuildFlow();
    // The list size is also an input to the grid formula below, and the guard after it keeps the
    // loop from passing on an empty army.
    const int n = static_cast<int>(gc().listEnemy.size());
    ASSERT_GT(n, 0);
    engine::GameObject* formation = gc().enemyGroup.front().Get();
    for (int i = 0; i < n; ++i) {
        BaseCharacter* u = gc().listEnemy[static_cast<size_t>(i)];
        ASSERT_EQ(u->transform().parent(), &formation->transform());
        // The expected spot comes from the same function the line-up offers, so this checks that
        // list index and total count match the grid and that the result is applied in the
        // formation's local space. It does not check the formula itself.
        const engine::Vector3 expected = EnemyLineUp::GridPosition(i, n, false);
        EXPECT_FLOAT_EQ(u->transform().localPosition().x, expected.x) << i;
        EXPECT_FLOAT_EQ(u->transform().localPosition().z, expected.z) << i;
        EXPECT_FALSE(u->isActive);
        EXPECT_TRUE(u->isEnemy);
        // The formation stands beyond the road, its rows going away from it.
        EXPECT_GT(u->transform().position().z, 13.0f);
    }
    EXPECT_EQ(gc().levelType, GameController::LevelType::Normal);
}

TEST_F(LineUpTest, ABossLevelPutsTheBossAtTheCentreWithItsMultiplierAndSendsIt) {
    // A class without tier data yields no unit, as the skip test below shows, so the boss's row
    // has to be in the config before the level is built.
    config->classTierData.push_back(ShippedClass(CharacterClass::BossGiantTanker));
    BuildFlow([this] {
        // The stored level counts from zero: 19 is shown as 20, and the multiplier further down is
        // looked up with 20 as well.
        player().level = 19;  // shown 20: BossGiantTanker
        game().isHaveBonusBossLevel = false;
        game().isHasLevelBoss = true;
    });
    // The boss takes index 0 and at least one more enemy comes with it.
    ASSERT_GE(gc().listEnemy.size(), 2u);
    BaseCharacter* boss = gc().listEnemy[0];
    EXPECT_EQ(boss->CharacterClass(), CharacterClass::BossGiantTanker);
    const float m = config->GetBossDataMultiply(CharacterClass::BossGiantTanker, 20);
    // The multiplier raises the current hit points and leaves maxHitPoint unscaled: with a maximum
    // of 100 and a multiplier of 2, the boss would start at 200 of 100. Code that clamps hit
    // points to the maximum would undo this.
    EXPECT_FLOAT_EQ(boss->hitPoint, boss->maxHitPoint * m);
    EXPECT_FLOAT_EQ(boss->damageBossScale, m);
    EXPECT_TRUE(boss->isActive) << "sent toward the battle area at once";
    const engine::Vector3 centre = gc().centerPos->transform().position();
    EXPECT_FLOAT_EQ(boss->transform().position().x, centre.x);
    EXPECT_FLOAT_EQ(boss->transform().position().z, centre.z);
    EXPECT_EQ(gc().levelType, GameController::LevelType::Normal) << "a boss level runs as Normal";
}

TEST_F(LineUpTest, TheLevelDesignTestReadsItsFileAndLaysOutNoGrid) {
    // The file's line-up uses these two classes besides PunchMan, and each needs its tier data
    // before its unit can be made.
    for (CharacterClass c : {CharacterClass::GiantTanker, CharacterClass::BatMan}) config->classTierData.push_back(ShippedClass(c));
    BuildFlow([this] {
        engine::PreferenceStore::Default().SetInt(LevelDesignManager::kPreferenceKey, 1);
        // The manager has to exist before the set-up looks for it, so it is created inside the
        // callback, after the preference that switches the test on.
        auto* design = engine::GameObject::Create("LevelDesignManager")->AddComponent<LevelDesignManager>();
        design->textLevel = engine::Resources::LoadText("text/LevelDesign");
    });
    ASSERT_EQ(gc().listEnemy.size(), 5u);
    const std::vector<CharacterClass> classes = {CharacterClass::PunchMan, CharacterClass::PunchMan,
                                                 CharacterClass::GiantTanker, CharacterClass::PunchMan, CharacterClass::BatMan};
    // Units are listed in the order given here, which is why the later checks can pick out the
    // GiantTanker by index 2 and the BatMan by index 4.
    for (size_t i = 0; i < classes.size(); ++i) EXPECT_EQ(gc().listEnemy[i]->CharacterClass(), classes[i]) << i;
    EXPECT_EQ(gc().listEnemy[2]->characterGroupTier, CharacterGroupTier::Tier2);
    // These are world positions, unlike the local ones compared in the grid test.
    EXPECT_FLOAT_EQ(gc().listEnemy[2]->transform().position().x, -5.5f);
    EXPECT_FLOAT_EQ(gc().listEnemy[2]->transform().position().z, 15.5f);
    EXPECT_FLOAT_EQ(gc().listEnemy[4]->transform().position().z, 17.0f);
    // The manager hid itself when it started; the set-up found it all the same.
    EXPECT_FALSE(LevelDesignManager::instance->gameObject().activeSelf());
}

TEST_F(LineUpTest, AClassWithoutAUnitIsSkippedWithAWarning) {
    // Four entries give three units: two PunchMan of Tier1, none for Archer, none for BossPunchMan
    // at Tier10, then one PunchMan of Tier2. The last entry shows that a skipped one does not end
    // the list.
    config->cheatData.spawnEnemy = {{CharacterClass::PunchMan, CharacterGroupTier::Tier1, 2},
                                    {CharacterClass::Archer, CharacterGroupTier::Tier1, 1},
                                    {CharacterClass::BossPunchMan, CharacterGroupTier::Tier10, 1},
                                    {CharacterClass::PunchMan, CharacterGroupTier::Tier2, 1}};
    // The two skips have different causes: Archer gets no data here at all, while BossPunchMan has
    // data whose rows stop short of Tier10.
    config->classTierData.push_back(ShippedClass(CharacterClass::BossPunchMan));  // five tier rows
    // The capture must be alive before BuildFlow, since the warnings are written during the
    // set-up.
    engine::LogCapture log;
    BuildFlow([this] { game().isCheatEnemyUnits = true; });
    EXPECT_EQ(gc().listEnemy.size(), 3u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Archer has no row for Tier1")) << log.All();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "BossPunchMan has no row for Tier10")) << log.All();
    // Index 2 belongs to the fourth entry because the skipped ones leave no gap in the list.
    EXPECT_EQ(gc().listEnemy[2]->characterGroupTier, CharacterGroupTier::Tier2);
    EXPECT_EQ(ActiveUnitsInScene(), static_cast<int>(gc().listUnit.size())) << "nothing half-made is left in the field";
}

}  // namespace

namespace {

class BoardFactoryTest : public flow_test::LevelFlowFixture {};

TEST_F(BoardFactoryTest, ASlotsUnitsLeaveTheFieldThroughTheController) {
    BuildFlow();
    auto group = player().groups.front();
    ASSERT_EQ(group->listUnits.size(), 3u);
    auto* unit = static_cast<BaseCharacter*>(group->listUnits[0].Get());
    // Taken before the removal, so that exactly one ally can be shown to have left.
    const size_t allies = gc().listAlly.size();
    gc().RemoveUnit(*unit);
    EXPECT_FALSE(gc().listAlly.Contains(unit));
    EXPECT_FALSE(gc().listUnit.Contains(unit));
    EXPECT_EQ(gc().listAlly.size(), allies - 1);
    EXPECT_FALSE(unit->gameObject().activeSelf()) << "back in its pool";
    // The board's looks go through the same factory.
    auto* other = static_cast<BaseCharacter*>(group->listUnits[1].Get());
    gc().SetDisableMergeMaterial(*other);
    // Materials are compared by identity: the renderer has to share the material held by the
    // unit's set, and a copy that looks the same would fail.
    EXPECT_EQ(other->bodyRenderer()->sharedMaterial(), other->materials->allyDisableMerge);
    gc().SetNormalMaterial(*other);
    EXPECT_EQ(other->bodyRenderer()->sharedMaterial(), other->materials->GetAliveAllyMat());
}

}  // namespace
