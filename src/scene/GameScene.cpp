#include "scene/GameScene.h"

#include "battle/BattleScene.h"
#include "battle/GameController.h"
#include "battle/BoardScene.h"
#include "core/CheatCode.h"
#include "core/EventController.h"
#include "core/TweenSetup.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Runtime.h"
#include "engine/Settings.h"
#include "engine/ui/EventSystem.h"
#include "scene/ArenaPrefab.h"
#include "scene/RoadPrefab.h"
#include "services/DataController.h"
#include "services/ModuleController.h"
#include "services/ServicesConfig.h"
#include "services/ServicesController.h"
#include "state/ConfigAssets.h"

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

    // The battle controller, after the data controller (which primes the class tables it reads).
    auto* battle = engine::GameObject::Create("GameController", scene.host)->AddComponent<GameController>();
    battle->baseGameConfig = gameConfig;
    BattleScene::AddBattleParts(*battle);

    auto* services = engine::GameObject::Create("ServicesController", scene.host)->AddComponent<Quenzo::ServicesController>();
    std::string error;
    auto file = engine::Settings::AssetsFolder() / Quenzo::ServicesConfig::kAssetName;
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        if (auto config = Quenzo::ServicesConfig::LoadFile(file, error))
            services->SetConfig(std::make_shared<Quenzo::ServicesConfig>(*config));
        else
            engine::Log::Error(error);
    }
    auto* modules = engine::GameObject::Create("ModuleController", scene.host);
    modules->AddComponent<QuenzoModules::ModuleController>();
    QuenzoModules::ModuleController::SetModuleFinders(
        [](engine::GameObject& root) -> engine::Component* {
            return root.GetComponentInChildren<QuenzoModules::CheatCode>(true);
        },
        nullptr);
    engine::GameObject::Create("CheatCode", modules)->AddComponent<QuenzoModules::CheatCode>();
    // The board and merging, with their scene values.
    Quenzo::BoardScene::Build(*scene.host);
    // The road, the arena with its camera, maps and screen fit.
    ArenaParts arena = ArenaPrefab::Build(scene.host);
    RoadPrefab::Build(scene.host, arena.camera);

    // UI input for the whole scene.
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    rt.EndLoad();
    return scene;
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
