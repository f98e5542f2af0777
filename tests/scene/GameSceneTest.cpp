/*
 * Builds the complete game scene from a data folder and checks three things about it: which
 * controllers start and in what order, that camera and reward popups are shared between the right
 * objects, and that an invalid services configuration makes the build throw. Each test fills a
 * GameSceneOptions, calls GameScene::Build and then looks the parts up through the controller
 * registry, the pool or the runtime. Services state is process-wide, so it is reset on both sides
 * of every test, and saved data goes to a temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "battle/ABTestController.h"
#include "battle/CameraController.h"
#include "battle/DailyGift.h"
#include "battle/FakePvpController.h"
#include "battle/GameController.h"
#include "battle/GroupPvp.h"
#include "battle/IRoadBoxPredictor.h"
#include "core/CheatCode.h"
#include "core/Controllers.h"
#include "core/EventController.h"
#include "core/Pool.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "scene/GameScene.h"
#include "services/DataController.h"
#include "services/ModuleController.h"
#include "services/ServicesConfig.h"
#include "services/ServicesController.h"
#include "services/ServicesReset.h"
#include "state/PlayerSecret.h"
#include "support/SceneFixture.h"

namespace {
class GameSceneTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The process id keeps test processes that run side by side out of each other's folders.
        folder = std::filesystem::temp_directory_path() / ("skirmish-scene-" + std::to_string(::getpid()));
        // A folder left by an earlier process with the same id would otherwise supply saved
        // preferences, and the first-open count and the saved-file check depend on starting with
        // none.
        std::filesystem::remove_all(folder);
        Quenzo::ResetServicesStateForTests();
        engine::Settings::SetOverride("analytics_events_file", "off");
    }
    // The base fixture is torn down before the services state is reset and before the folder it
    // may still use is deleted.
    void TearDown() override {
        SceneFixture::TearDown();
        Quenzo::ResetServicesStateForTests();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};
}  // namespace

TEST_F(GameSceneTest, TheSceneStartsItsControllersInOrderAndSavesOnQuit) {
    GameSceneOptions options;
    options.dataFolder = folder.string();
    GameScene scene = GameScene::Build(options);
    // Whole vectors are compared, so a missing, additional or moved controller fails the test.
    EXPECT_EQ(scene.ControllerNames(),
              (std::vector<std::string>{"DataController", "ServicesController", "ModuleController", "CheatCode",
                                        "GameController", "CharacterEffects", "ClaimRewardController",
                                        "ABTestController", "UpgradeTalentController", "FakePvpController",
                                        "SpawnController", "MergeController", "SlotMachine", "MapController",
                                        "ScaleIpadController", "TrainController", "CarController",
                                        "WarningController", "AutoPlayController"}));
    runtime->StepFor(1.5f);
    EXPECT_EQ(Quenzo::EventController::Instance(), scene.eventController);
    EXPECT_NE(Controllers::Get<Quenzo::DataController>(), nullptr);
    EXPECT_NE(QuenzoModules::ModuleController::CheatCodeAs<QuenzoModules::CheatCode>(), nullptr);
    // The count is 1 because the data folder started empty; a saved record from an earlier launch
    // would raise it.
    EXPECT_EQ(Quenzo::Pool::Get<Quenzo::PlayerSecret>()->openAppCount, 1);
    // The enemy dispatch reads the road's train predictor through the pool.
    EXPECT_NE(Quenzo::Pool::Get<RoadBoxPredictorRef>()->Get(), nullptr);
    runtime->Quit();
    EXPECT_GT(engine::PreferenceStore::Default().Count(), 0u);
    // SetUp removed the folder, so a preference file found here was written during this run.
    EXPECT_TRUE(std::filesystem::exists(folder / engine::PreferenceStore::kFileName));
}

// The camera the scene builds after the battle controller is the one the A/B results zoom and the
// arena's peek turns; the arena's rewards open the three-card reward popup.
TEST_F(GameSceneTest, TheCameraAndTheRewardPopupsAreWired) {
    GameSceneOptions options;
    options.dataFolder = folder.string();
    GameScene scene = GameScene::Build(options);
    runtime->StepFor(0.5f);
    auto* camera = runtime->FindObjectOfType<CameraController>();
    ASSERT_NE(camera, nullptr);
    // Compares addresses: the controller must hold this very camera object, not merely an equal
    // one.
    EXPECT_EQ(scene.gameController->m_CameraController.Get(), camera);
    auto* arena = Controllers::Get<FakePvpController>();
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(arena->m_CameraController.Get(), camera);
    // The shipped results frame the allies only: the second offset and a zoom bound of 5.
    EXPECT_EQ(camera->mainCamOffsetZoomAlly, camera->mainCamOffsetZoomAlly2);
    EXPECT_FLOAT_EQ(camera->minZoomAlly, 5.0f);
    for (DailyGift* popup : {arena->m_GroupPvp->groupReward.Get(), arena->m_GroupPvp->groupRewardTreasure.Get()}) {
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->normalCard && popup->bonusCard && popup->claimBtn && popup->watchVideoBtn);
    }
}

// The shipped services configuration defines the newest A/B test; a broken copy of it stops the
// start-up instead of letting the game run without its tests (and so with other rules).
TEST_F(GameSceneTest, ABrokenServicesConfigurationStopsTheStartUp) {
    const auto shipped = std::filesystem::path(SKIRMISH_SOURCE_DIR) / "assets";
    std::string error;
    auto config = Quenzo::ServicesConfig::LoadFile(shipped / Quenzo::ServicesConfig::kAssetName, error);
    ASSERT_TRUE(config.has_value()) << error;
    // Fatal, since the next lines index element 0.
    ASSERT_EQ(config->abTestConfigs.size(), 1u);
    EXPECT_EQ(config->abTestConfigs[0].KeyName, "AB_20200603");
    EXPECT_FALSE(config->abTestConfigs[0].IsActive);

    struct Case {
        const char* from;
        const char* to;
    };
    // Each case makes one edit to valid JSON: a ratio list shorter than its two events, ratios
    // that add up to zero, the same event name twice, and a string where a boolean belongs.
    const Case cases[] = {
        {R"("ListRandomRatio": [1, 1])", R"("ListRandomRatio": [1])"},
        {R"("ListRandomRatio": [1, 1])", R"("ListRandomRatio": [0, 0])"},
        {R"("ListEventsAB": ["Tier10", "Tier20"])", R"("ListEventsAB": ["Tier10", "Tier10"])"},
        {R"("IsActive": false)", R"("IsActive": "no")"},
    };
    const auto assets = folder / "assets";
    std::filesystem::create_directories(assets);
    // The edits go to a copy, so the shipped assets stay as they are for other tests.
    std::filesystem::copy(shipped, assets, std::filesystem::copy_options::recursive);
    const auto file = assets / Quenzo::ServicesConfig::kAssetName;
    // Every case starts again from this text, so exactly one thing is broken at a time.
    std::string original;
    {
        std::ifstream in(file);
        original.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    GameSceneOptions options;
    options.dataFolder = (folder / "data").string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        std::string text = original;
        const auto at = text.find(c.from);
        // If the shipped file's spacing or values change, the search text is no longer found;
        // without this stop the case would run with an unbroken configuration.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(c.from).size(), c.to);
        // The stream is a temporary that closes at the end of the statement, so the full text is
        // on disk before Build reads it.
        std::ofstream(file, std::ios::trunc) << text;
        engine::Settings::SetAssetsFolder(assets);
        EXPECT_THROW(GameScene::Build(options), engine::AssetError);
        // Another process for the next case.
        runtime.reset();
        // The old runtime is gone before the shared state is reset, and the new one is created
        // after it. The last pass also leaves a runtime in place for TearDown.
        Quenzo::ResetServicesStateForTests();
        engine::Settings::SetOverride("analytics_events_file", "off");
        runtime = std::make_unique<engine::Runtime>();
    }
}
