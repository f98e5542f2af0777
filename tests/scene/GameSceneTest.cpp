#include <gtest/gtest.h>

#include <filesystem>

#include "core/CheatCode.h"
#include "core/Controllers.h"
#include "core/EventController.h"
#include "core/Pool.h"
#include "engine/PreferenceStore.h"
#include "scene/GameScene.h"
#include "services/DataController.h"
#include "services/ModuleController.h"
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
                                        "SpawnController", "MergeController", "SlotMachine", "MapController",
                                        "ScaleIpadController", "TrainController", "CarController",
                                        "WarningController"}));
    runtime->StepFor(1.5f);
    EXPECT_EQ(Quenzo::EventController::Instance(), scene.eventController);
    EXPECT_NE(Controllers::Get<Quenzo::DataController>(), nullptr);
    EXPECT_NE(QuenzoModules::ModuleController::CheatCodeAs<QuenzoModules::CheatCode>(), nullptr);
    EXPECT_EQ(Quenzo::Pool::Get<Quenzo::PlayerSecret>()->openAppCount, 1);
    runtime->Quit();
    EXPECT_GT(engine::PreferenceStore::Default().Count(), 0u);
    EXPECT_TRUE(std::filesystem::exists(folder / engine::PreferenceStore::kFileName));
}
