// The A/B controller in the level flow: the concluded results reach the battle controller, its
// screens, the camera and the arena layout at the start, before the first level.
#include <gtest/gtest.h>

#include "LevelFlowTestSupport.h"
#include "battle/ABTestController.h"
#include "battle/AbBattleArea.h"
#include "battle/BattleStatusBar.h"
#include "battle/BattleStatusBarNew.h"
#include "battle/GroupGameOver.h"
#include "battle/GroupInit.h"
#include "battle/IArenaCamera.h"
#include "services/ServicesConfig.h"

namespace {

// The camera's ally zoom and peek switch, as a camera controller keeps them.
class CameraStandIn : public engine::Component, public IArenaCamera {
public:
    bool ShouldPeekEnemies() const override { return peek; }
    void SetShouldPeekEnemies(bool value) override { peek = value; }
    engine::Vector3 MainCamOffsetZoomAlly() const override { return offset; }
    void SetMainCamOffsetZoomAlly(engine::Vector3 o) override { offset = o; }
    engine::Vector3 MainCamOffsetZoomAlly2() const override { return offset2; }
    void SetMinZoomAlly(float value) override { minZoomAlly = value; }

    bool peek = false;
    engine::Vector3 offset{0, 10, -8};
    engine::Vector3 offset2{0, 14, -12};
    float minZoomAlly = 7.0f;
};

class ABTestControllerTest : public flow_test::LevelFlowFixture {
protected:
    void Start() {
        arenaAndTalents = true;
        abTest = true;
        UseShippedServicesConfig();
        BuildFlow([this] {
            camera = engine::GameObject::Create("Camera")->AddComponent<CameraStandIn>();
            scene.features.abTest->cameraController = camera;
            scene.features.abTest->shopReLayout = [this] { ++shopLayouts; };
        });
    }
    ABTestController& ab() { return *scene.features.abTest.Get(); }

    CameraStandIn* camera = nullptr;
    int shopLayouts = 0;
};

TEST_F(ABTestControllerTest, ResultsReachTheBattleSideBeforeTheFirstLevel) {
    Start();
    ASSERT_EQ(state(), State::Init);
    EXPECT_FLOAT_EQ(gc().fullAdsDelayTime, 30.0f);
    EXPECT_EQ(gc().bonusBossConfig, ab().bonusBossConfigAllyCantLose);
    EXPECT_NE(ab().bonusBossConfigNormal, nullptr);
    EXPECT_TRUE(screen().buttonLayoutGroupOld->activeSelf()) << "the old game-over layout";
    EXPECT_FALSE(screen().buttonLayoutGroupNew->activeSelf());
    EXPECT_EQ(screen().gameOverButtonNext->gameObject().name, "GameOverButtonNext");
    // The level bar: the new one off, the level text and the old bar on.
    EXPECT_FALSE(gc().battleBarNew->gameObject().activeSelf());
    EXPECT_TRUE(gc().battlebar->gameObject().activeSelf());
    EXPECT_TRUE(gc().groupInit->groupTalentButton->activeSelf());
    EXPECT_FALSE(gc().groupInit->groupShopButton->activeSelf());
    // Without the hold-fight the fight starts on the press (the trigger), not on the click.
    EXPECT_FALSE(gc().groupInit->buttonFight->enabled());
    EXPECT_TRUE(gc().m_ButtonFightTrigger->enabled());
    // The camera: the second ally offset, zoom bound 5.
    EXPECT_EQ(camera->offset, camera->offset2);
    EXPECT_FLOAT_EQ(camera->minZoomAlly, 5.0f);
    EXPECT_EQ(shopLayouts, 2);
    // The arena layout in force: layout 1, the arena's own poses.
    AbBattleArea& area = *scene.features.abBattleArea.Get();
    EXPECT_TRUE(area.cities[1]->activeSelf());
    EXPECT_FALSE(area.cities[0]->activeSelf());
    EXPECT_EQ(area.battleAreaOrigin->transform().position(), area.battleAreas[1]->transform().position());
    EXPECT_EQ(game().archerActiveTag, "battle_area");
    EXPECT_TRUE(game().isEnemyAI);
    EXPECT_FALSE(game().isHaveBonusBossLevel);
    EXPECT_EQ(ab().currentAbValue(), 0);
}

}  // namespace
