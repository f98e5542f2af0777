#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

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
        folder = std::filesystem::temp_directory_path() / ("skirmish-scene-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        Quenzo::ResetServicesStateForTests();
        engine::Settings::SetOverride("analytics_events_file", "off");
    }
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
    EXPECT_EQ(Quenzo::Pool::Get<Quenzo::PlayerSecret>()->openAppCount, 1);
    runtime->Quit();
    EXPECT_GT(engine::PreferenceStore::Default().Count(), 0u);
    EXPECT_TRUE(std::filesystem::exists(folder / engine::PreferenceStore::kFileName));
}

// The shipped services configuration defines the newest A/B test; a broken copy of it stops the
// start-up instead of letting the game run without its tests (and so with other rules).
TEST_F(GameSceneTest, ABrokenServicesConfigurationStopsTheStartUp) {
    const auto shipped = std::filesystem::path(SKIRMISH_SOURCE_DIR) / "assets";
    std::string error;
    auto config = Quenzo::ServicesConfig::LoadFile(shipped / Quenzo::ServicesConfig::kAssetName, error);
    ASSERT_TRUE(config.has_value()) << error;
    ASSERT_EQ(config->abTestConfigs.size(), 1u);
    EXPECT_EQ(config->abTestConfigs[0].KeyName, "AB_20200603");
    EXPECT_FALSE(config->abTestConfigs[0].IsActive);

    struct Case {
        const char* from;
        const char* to;
    };
    const Case cases[] = {
        {R"("ListRandomRatio": [1, 1])", R"("ListRandomRatio": [1])"},
        {R"("ListRandomRatio": [1, 1])", R"("ListRandomRatio": [0, 0])"},
        {R"("ListEventsAB": ["Tier10", "Tier20"])", R"("ListEventsAB": ["Tier10", "Tier10"])"},
        {R"("IsActive": false)", R"("IsActive": "no")"},
    };
    const auto assets = folder / "assets";
    std::filesystem::create_directories(assets);
    std::filesystem::copy(shipped, assets, std::filesystem::copy_options::recursive);
    const auto file = assets / Quenzo::ServicesConfig::kAssetName;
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
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(c.from).size(), c.to);
        std::ofstream(file, std::ios::trunc) << text;
        engine::Settings::SetAssetsFolder(assets);
        EXPECT_THROW(GameScene::Build(options), engine::AssetError);
        // Another process for the next case.
        runtime.reset();
        Quenzo::ResetServicesStateForTests();
        engine::Settings::SetOverride("analytics_events_file", "off");
        runtime = std::make_unique<engine::Runtime>();
    }
}
