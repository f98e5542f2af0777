#include "scene/GameScene.h"

#include <set>
#include <string>

#include "balance/FormulaController.h"
#include "battle/ArenaTalentScene.h"
#include "battle/BattleScene.h"
#include "battle/BattleScreens.h"
#include "battle/BoardScene.h"
#include "battle/CameraController.h"
#include "battle/GameController.h"
#include "battle/LevelDesignManager.h"
#include "battle/NeutralPaths.h"
#include "battle/RoadBoxPredictor.h"
#include "battle/RewardUiPrefab.h"
#include "battle/SlotMachineMock.h"
#include "battle/StrengthBar.h"
#include "core/CheatCode.h"
#include "core/EventController.h"
#include "core/TweenSetup.h"
#include "devtools/AutoPlayController.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Settings.h"
#include "engine/ui/EventSystem.h"
#include "scene/ArenaPrefab.h"
#include "scene/RoadPrefab.h"
#include "meta/ClaimRewardController.h"
#include "scene/StrengthBarPrefab.h"
#include "services/AnalyticABTestModule.h"
#include "services/AnalyticController.h"
#include "services/DataController.h"
#include "services/ModuleController.h"
#include "services/ServicesConfig.h"
#include "services/ServicesController.h"
#include "state/ConfigAssets.h"

namespace {

// The shipped services configuration, or none when the file is absent. A file that does not read,
// or an A/B test definition that the A/B module would leave out, stops the start-up: the rules the
// game plays by depend on the tests it defines.
std::shared_ptr<Quenzo::ServicesConfig> LoadServicesConfig(Quenzo::ServicesController& services) {
    const auto file = engine::Settings::AssetsFolder() / Quenzo::ServicesConfig::kAssetName;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return nullptr;
    std::string error;
    auto config = Quenzo::ServicesConfig::LoadFile(file, error);
    if (!config) throw engine::AssetError(file.string(), "", error);
    Quenzo::AnalyticABTestModule check(*services.DataNormal());
    std::set<std::string> keys;
    for (std::size_t i = 0; i < config->abTestConfigs.size(); ++i) {
        const Quenzo::ABTestConfig& test = config->abTestConfigs[i];
        if (!check.Validate(test) || !keys.insert(test.KeyName).second)
            throw engine::AssetError(file.string(), "abTestConfigs[" + std::to_string(i) + "]",
                                     "the A/B test \"" + test.KeyName + "\" is not valid (see the log)");
    }
    return std::make_shared<Quenzo::ServicesConfig>(std::move(*config));
}

}  // namespace

GameScene GameScene::Build(const GameSceneOptions& options) {
    engine::Runtime& rt = engine::Runtime::Require();
    if (!options.dataFolder.empty()) engine::PreferenceStore::SetDataFolder(options.dataFolder);
    GameScene scene;
    Quenzo::InstallTweenSetup();

    rt.BeginLoad();
    scene.host = engine::GameObject::Create("EventController");
    scene.eventController = scene.host->AddComponent<Quenzo::EventController>();

    // The fixed controller order under the host. The data controller stands before every controller
    // that reads the player record while waking.
    auto* data = engine::GameObject::Create("DataController", scene.host)->AddComponent<Quenzo::DataController>();
    auto gameConfig = Quenzo::ConfigAssets::LoadBaseGameConfig();
    data->SetGameConfig(gameConfig);
    data->SetRewardConfig(Quenzo::ConfigAssets::LoadRewardConfig());
    data->SetGameOverTextConfig(Quenzo::ConfigAssets::LoadGameOverTextConfig());
    data->SetSkarvelTimeConfig(Quenzo::ConfigAssets::LoadSkarvelTimeConfig());
    data->SetGameResources(Quenzo::ConfigAssets::LoadGameResources());

    auto* services = engine::GameObject::Create("ServicesController", scene.host)->AddComponent<Quenzo::ServicesController>();
    if (auto config = LoadServicesConfig(*services)) services->SetConfig(std::move(config));
    auto* modules = engine::GameObject::Create("ModuleController", scene.host);
    modules->AddComponent<QuenzoModules::ModuleController>();
    QuenzoModules::ModuleController::SetModuleFinders(
        [](engine::GameObject& root) -> engine::Component* {
            return root.GetComponentInChildren<QuenzoModules::CheatCode>(true);
        },
        nullptr);
    engine::GameObject::Create("CheatCode", modules)->AddComponent<QuenzoModules::CheatCode>();
    const ArenaTalentScene features = BuildBattle(scene, gameConfig);
    // The board and merging, with their scene values.
    Quenzo::BoardScene::Build(*scene.host);
    // Placeholder of the game-over multiplier wheel until the wheel itself.
    engine::GameObject::Create("SlotMachine", scene.host)->AddComponent<SlotMachineMock>();
    // The road, the arena with its camera, maps and screen fit.
    ArenaParts arena = ArenaPrefab::Build(scene.host);
    const RoadParts road = RoadPrefab::Build(scene.host, arena.camera);
    // The enemies' dispatch asks the road's predictor when a train would meet them.
    scene.gameController->roadBoxPredictor = road.predictor;
    scene.gameController->m_CameraController = arena.framing;
    features.UseCamera(arena.framing);
    // The auto-play bot, last under the host: its start follows the A/B step of the battle controller's.
    engine::GameObject::Create("AutoPlayController", scene.host)->AddComponent<Quenzo::AutoPlayController>();

    // UI input for the whole scene.
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    rt.EndLoad();
    return scene;
}

ArenaTalentScene GameScene::BuildBattle(GameScene& scene, std::shared_ptr<BaseGameConfig> gameConfig) {
    auto* gc = engine::GameObject::Create("GameController", scene.host)->AddComponent<GameController>();
    gc->baseGameConfig = std::move(gameConfig);
    scene.gameController = gc;
    // The shared effects, the arena and the unit templates.
    const BattleScene parts = BattleScene::AddBattleParts(*gc);
    engine::GameObject::Create("FormulaController")->AddComponent<FormulaController>();
    auto* analytics = engine::GameObject::Create("AnalyticController")->AddComponent<Quenzo::AnalyticController>();
    engine::Handle<GameController> self(gc);
    analytics->strengthValueSource = [self] { return self ? self->CurrentStrengthBarValue() : 0; };
    BattleScreens screens = BattleScreens::Build(*gc);
    // The claim-reward path, with its own reward popup on the battle's canvas.
    auto* claim = engine::GameObject::Create("ClaimRewardController", scene.host)->AddComponent<Quenzo::ClaimRewardController>();
    claim->rewardClaim = RewardUiPrefab::BuildRewardPopup("RewardClaim", screens.root.Get());
    gc->strengthBar = StrengthBarPrefab::Build("StrengthBar");
    gc->strengthBarUI = StrengthBarPrefab::Build("StrengthBarUI");
    auto* design = engine::GameObject::Create("LevelDesignManager")->AddComponent<LevelDesignManager>();
    design->textLevel = engine::Resources::TryLoadText(GameSceneOptions::kLevelDesignText);
    // The A/B application, the talents and the fake PvP arena, after the battle controller.
    return ArenaTalentScene::Build(*scene.host, *gc, parts.arena);
}

std::vector<std::string> GameScene::ControllerNames() const {
    std::vector<std::string> names;
    if (!host) return names;
    for (auto* child : host->transform().children()) {
        names.push_back(child->gameObject().name);
        for (auto* grandchild : child->gameObject().transform().children()) names.push_back(grandchild->gameObject().name);
    }
    return names;
}
