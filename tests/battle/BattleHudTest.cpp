// The level bar's circles, marks and fill; the tug-of-war bar's shares; the unit counters.
#include <gtest/gtest.h>

#include <cmath>

#include "BattleTestSupport.h"
#include "battle/BattleScreens.h"
#include "battle/BattleStatusBar.h"
#include "battle/BattleStatusBarNew.h"
#include "battle/CircleStage.h"
#include "battle/GroupUnitCount.h"
#include "engine/ui/RectTransform.h"

namespace {

class BattleHudTest : public BattleTest {
protected:
    // Builds the bar with five circles on the first call and returns the same one afterwards, so
    // its state carries over between calls within a test.
    BattleStatusBarNew& LevelBar() {
        if (!m_LevelBar) {
            m_LevelBar = engine::GameObject::Create("LevelBar")->AddComponent<BattleStatusBarNew>();
            BattleScreens::BuildLevelBar(*m_LevelBar);
            m_LevelBar->Init(5);
        }
        return *m_LevelBar;
    }
    CircleStage& Circle(int i) { return *LevelBar().stages()[static_cast<size_t>(i)].Get(); }
    static bool Shown(const engine::Handle<engine::GameObject>& g) { return g && g->activeSelf(); }
    // Per circle: its number, then d (done), u (undone) or c (current), then B boss or X bonus.
    std::string Marks() {
        // Current is tested before done and undone, so a circle showing several of these objects
        // is reported as current. A mark's letter is lower case when the mark is shown but its
        // icon is not.
        std::string s;
        for (int i = 0; i < 5; ++i) {
            CircleStage& c = Circle(i);
            if (!s.empty()) s += ' ';
            s += c.m_Stage->text;
            s += Shown(c.m_CurrentObj) ? "c" : Shown(c.m_DoneObj) ? "d" : Shown(c.m_UndoneObj) ? "u" : "";
            if (Shown(c.m_Boss)) s += Shown(c.m_BossIcon) ? "B" : "b";
            if (Shown(c.m_Bonus)) s += Shown(c.m_BonusIcon) ? "X" : "x";
        }
        return s;
    }

    engine::Handle<BattleStatusBarNew> m_LevelBar;
};

TEST_F(BattleHudTest, LevelBarMarksTheGroupOfFiveAndFillsToTheNextOutline) {
    struct Case {
        int level;
        const char* marks;  // lower case b / x: the icon is hidden (the current circle)
        float fill, end;  // the fill amount is at most 1: the last circle's start lies past the end
    };
    // Level 7 is the second circle of the group 6 to 10, 200 along a bar 800 wide. The fill starts
    // at that circle's outline: sqrt(900 - 100) = 28.28, so 228.28 / 800 = 0.2854. It ends at the
    // near outline of the next circle: 400 - sqrt(400 - 100) = 382.68.
    const float fill7 = (200 + std::sqrt(30.0f * 30 - 10 * 10)) / 800;
    const float end7 = 400 - std::sqrt(20.0f * 20 - 10 * 10);
    const Case cases[] = {
        {7, "6d 7c 8u 9u 10X", fill7, end7},
        {5, "1d 2d 3d 4d 5cb", 1, 800},
        {15, "11d 12d 13d 14d 15cb", 1, 800},
        {20, "16d 17d 18d 19d 20cx", 1, 800},
        {1, "1c 2u 3u 4u 5B", std::sqrt(800.0f) / 800, -200 + 400 - std::sqrt(300.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LevelBar().SetupBattleStatus(c.level);
        EXPECT_EQ(Marks(), c.marks);
        EXPECT_NEAR(LevelBar().m_Progress->fillAmount(), c.fill, 1e-4f);
        EXPECT_NEAR(LevelBar().endPosX(), c.end, 1e-3f);
    }
    // The same level against plain numbers, so a slip in the formulas above cannot hide behind
    // itself.
    LevelBar().SetupBattleStatus(7);
    EXPECT_NEAR(LevelBar().m_Progress->fillAmount(), 0.2854f, 1e-4f);
    EXPECT_NEAR(LevelBar().endPosX(), 382.68f, 1e-2f);
}

TEST_F(BattleHudTest, LevelBarFollowsTheEnemyStrengthAndEasesBackAfterALoss) {
    LevelBar().SetupBattleStatus(7);
    const float start = LevelBar().startPosX(), end = LevelBar().endPosX();
    LevelBar().UpdateBar(50);
    // Without a maximum there is nothing to divide by, so the fill has to stay at the start.
    EXPECT_NEAR(LevelBar().m_Progress->fillAmount(), start / 800, 1e-5f) << "no strength known yet";
    LevelBar().SetMaxValue(200);
    LevelBar().UpdateBar(50);
    // 50 of 200 strength left means three quarters are beaten: 228.28 + 0.75 * 154.40 = 344.08, a
    // fill of about 0.430.
    EXPECT_NEAR(LevelBar().m_Progress->fillAmount(), (start + 0.75f * (end - start)) / 800, 1e-5f);
    LevelBar().DecreaseBarAfterLose();
    Frame(70);
    EXPECT_NEAR(LevelBar().m_Progress->fillAmount(), start / 800, 1e-4f);
    // An enemy strength of 0 would normally fill up to the end position; after the loss the call
    // must leave the bar alone.
    LevelBar().UpdateBar(0);
    EXPECT_NEAR(LevelBar().m_Progress->fillAmount(), start / 800, 1e-4f) << "stopped following";
}

TEST_F(BattleHudTest, BounceNextLevelSkipsANewGroup) {
    LevelBar().SetupBattleStatus(5);  // stored level 4: the next level opens circles 6..10
    // The argument is the stored level, one below the level shown. The next level, 6, has no
    // circle in the group 1 to 5, so no scale may change.
    LevelBar().BounceNextLevel(4);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Circle(i).m_UndoneObj->transform().localScale(), engine::Vector3::One()) << i;
    LevelBar().SetupBattleStatus(7);  // stored 6: circle 2 (level 8) bounces
    LevelBar().BounceNextLevel(6);
    // Checked before a frame runs: the bounce sets the enlarged scale and the done colour at once,
    // and later frames shrink the circle back to 1.
    EXPECT_EQ(Circle(2).m_UndoneObj->transform().localScale(), engine::Vector3(1.5f, 1.5f, 1.5f));
    EXPECT_EQ(Circle(2).m_BgUndone->color, Circle(2).m_ColorDone);
    Frame(70);
    EXPECT_NEAR(Circle(2).m_UndoneObj->transform().localScale().x, 1.0f, 1e-4f);
}

TEST_F(BattleHudTest, TugBarSharesTheWidthByStrength) {
    auto* bar = engine::GameObject::Create("Tug")->AddComponent<BattleStatusBar>();
    BattleScreens::BuildTugBar(*bar);
    auto width = [](const engine::Handle<engine::GameObject>& g) { return engine::RectTransform::Of(*g).sizeDelta().x; };
    for (int i = 0; i < 3; ++i) AddPunchMan(true, static_cast<float>(i), -5);
    BaseCharacter* boss = Add(false, CharacterClass::PunchMan, CharacterGroupTier::Tier1, 0, 20);
    // Fixed hit points keep the shares independent of the unit data: the allies add up to 300.
    for (const auto& h : gc().listAlly.items()) h->maxHitPoint = h->hitPoint = 100;
    boss->IsBossUnit = true;
    boss->maxHitPoint = 600;
    // The boss has 150 of 600 left, and the shares below use the 150, so current hit points count,
    // not the maximum.
    boss->hitPoint = 150;
    bar->SetPercentage(GameController::GetSumUnitHp(gc().listAlly), GameController::GetSumUnitHp(gc().listEnemy), false);
    // The percentage is the lead over the total: (300 - 150) / 450 = 0.3333. The ally meter gets
    // 300 / 450 of 800, or 533.33, and the icon sits 133.33 right of the centre, where the two
    // meters meet.
    EXPECT_NEAR(bar->percentage, 0.3333f, 1e-4f);
    EXPECT_NEAR(width(bar->allyMeter), 800 * 300.0f / 450, 1e-3f);
    EXPECT_NEAR(width(bar->enemyMeter), 800 * 150.0f / 450, 1e-3f);
    EXPECT_NEAR(bar->centerIcon->transform().localPosition().x, 0.3333f * 400, 0.05f);

    bar->SetPercentage(0, 0, false);
    EXPECT_NEAR(bar->percentage, 0.3333f, 1e-4f) << "no strength on either side changes nothing";
    // A reset gives each side half of the 800, whatever the units' strength.
    bar->ResetBar();
    EXPECT_EQ(bar->percentage, 0.0f);
    EXPECT_NEAR(width(bar->allyMeter), 400, 1e-3f);
    EXPECT_NEAR(width(bar->enemyMeter), 400, 1e-3f);

    // Each frame eases a tenth per 1/100 s toward the live shares.
    Frame();
    // The ally meter covers a part of the gap from 400 to 533.33. The part is capped at 1, so a
    // frame longer than 0.1 s would land on the target and not overshoot it.
    const float eased = 400 + (800 * 300.0f / 450 - 400) * std::min(1.0f, kFrame * 10);
    EXPECT_NEAR(width(bar->allyMeter), eased, 1e-2f);
}

TEST_F(BattleHudTest, UnitCountersShowTheCounts) {
    auto* counts = engine::GameObject::Create("Counts")->AddComponent<GroupUnitCount>();
    counts->TxtAllyCount = engine::GameObject::Create("A")->AddComponent<engine::Text>();
    counts->TxtEnemyCount = engine::GameObject::Create("E")->AddComponent<engine::Text>();
    // Two different numbers, so swapped labels would fail.
    counts->UpdateUnitCountText(3, 12);
    EXPECT_EQ(counts->TxtAllyCount->text, "3");
    EXPECT_EQ(counts->TxtEnemyCount->text, "12");
}

}  // namespace
