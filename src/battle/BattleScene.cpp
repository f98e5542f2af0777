/*
 * Assembles a battle in the current runtime. Build puts the configuration into Pool, then creates
 * the host, the battle controller and, with the level flow, the screens and level controllers, all
 * between BeginLoad and EndLoad. AddBattleParts does the work that a built scene and an existing
 * controller both need: effects, arena, neutral paths and unit templates. The returned scene holds
 * handles to the main objects, so callers need not search for them.
 */
#include "battle/BattleScene.h"

#include "balance/FormulaController.h"
#include "battle/BattleAssets.h"
#include "battle/BattleScreens.h"
#include "battle/CharacterEffects.h"
#include "battle/CharacterValueConfig.h"
#include "battle/GameController.h"
#include "battle/NeutralPaths.h"
#include "battle/SlotMachineMock.h"
#include "battle/StrengthBar.h"
#include "battle/UnitTemplateBuilder.h"
#include "core/EventController.h"
#include "core/Pool.h"
#include "core/TweenSetup.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "services/AnalyticController.h"
#include "state/ConfigAssets.h"
#include "state/Game.h"

namespace {

// A bar of half-length 1 with its arrow at the centre (no sprites: the harness draws nothing).
StrengthBar* BuildStrengthBar() {
    engine::GameObject* root = engine::GameObject::Create("StrengthBar");
    engine::GameObject* left = engine::GameObject::Create("Left", root);
    left->transform().SetLocalPosition({-1.0f, 0.0f, 0.0f});
    auto* bar = root->AddComponent<StrengthBar>();
    bar->arrow = engine::GameObject::Create("Arrow", root);
    bar->transformLeft = left;
    return bar;
}

}  // namespace

BattleScene BattleScene::Build(const BattleSceneOptions& options) {
    engine::Runtime& rt = engine::Runtime::Require();
    // A caller's config wins over the shipped one. Pool, the class tables and the controller all
    // take theirs from this one pointer, so they agree.
    auto config = options.config ? options.config : Quenzo::ConfigAssets::LoadBaseGameConfig();
    Quenzo::Pool::Set<BaseGameConfig>(config);
    Quenzo::Pool::Get<Quenzo::Game>()->SetClassData(config->classTierData);
    Quenzo::Pool::Set<SkarvelTimeConfig>(Quenzo::ConfigAssets::LoadSkarvelTimeConfig());
    // The tag on which ranged units start to fight comes with the A/B application, which this scene
    // does not run: without it ranged units would never fight.
    Quenzo::Game& game = *Quenzo::Pool::Get<Quenzo::Game>();
    // A tag that is already set is kept, so a caller can choose another one before calling Build.
    if (game.archerActiveTag.empty()) game.archerActiveTag = kArcherActiveTag;
    auto arenaConfig = BattleAssets::LoadBattleArena();
    if (!options.levelFlow) {
        // The units' harness places its units by world position: an unturned enemy parent at the
        // origin keeps those positions exact (a turned one rounds them).
        arenaConfig = std::make_shared<BattleArenaConfig>(*arenaConfig);
        // These writes go to the copy made above. The loaded config is shared, so editing it
        // directly would show up for its other users.
        arenaConfig->enemyGroupPosition = {};
        arenaConfig->enemyGroupYaw = 0.0f;
    }

    Quenzo::InstallTweenSetup();
    rt.BeginLoad();
    engine::GameObject* host = engine::GameObject::Create("EventController");
    host->AddComponent<Quenzo::EventController>();
    if (options.beforeController) options.beforeController(*host);
    auto* controller = engine::GameObject::Create("GameController", host)->AddComponent<GameController>();
    controller->baseGameConfig = config;
    controller->setUpLevelAtStart = options.levelFlow;
    // The arena has to exist before the level-flow block, which passes scene.arena to the talent
    // scene and adds its own parts to this same object.
    BattleScene scene = AddBattleParts(*controller, arenaConfig);
    if (options.levelFlow) {
        scene.board = Quenzo::BoardScene::Build(*host);
        scene.wheel = engine::GameObject::Create("SlotMachine", host)->AddComponent<SlotMachineMock>();
        BattleScreens::Build(*controller);
        StrengthBar* bar = BuildStrengthBar();
        controller->strengthBar = bar;
        scene.strengthBar = bar;
        engine::GameObject::Create("FormulaController")->AddComponent<FormulaController>();
        auto* analytics = engine::GameObject::Create("AnalyticController")->AddComponent<Quenzo::AnalyticController>();
        engine::Handle<GameController> gc(controller);
        // The analytics may ask after the controller is gone. The captured handle then tests false
        // and the value is 0, where a raw pointer would dangle.
        analytics->strengthValueSource = [gc] { return gc ? gc->CurrentStrengthBarValue() : 0; };
        // Reached with the level flow alone: without it arenaAndTalents has no effect, and abTest
        // counts just when both are set.
        if (options.arenaAndTalents) scene.features = ArenaTalentScene::Build(*host, *controller, scene.arena, options.abTest);
    }
    rt.EndLoad();
    scene.host = host;
    return scene;
}

// Leaves host, board, wheel, strength bar and features of the returned scene empty; Build fills
// them in afterwards.
BattleScene BattleScene::AddBattleParts(GameController& controller, std::shared_ptr<BattleArenaConfig> arenaConfig) {
    // Null means the arena as shipped. Build passes its own config, which may already have the
    // enemy parent flattened.
    if (!arenaConfig) arenaConfig = BattleAssets::LoadBattleArena();
    BattleScene scene;
    // The start lines are copied because the scene does not keep the config itself.
    scene.allyStartZ = arenaConfig->allyStartZ;
    scene.enemyStartZ = arenaConfig->enemyStartZ;
    scene.controller = &controller;
    controller.bonusBossConfig = Quenzo::ConfigAssets::LoadBonusBossConfig();
    controller.characterValueConfig = std::make_shared<CharacterValueConfig>();
    // The shared effects listen to the bus: a controller below the battle controller.
    auto* effects = engine::GameObject::Create("CharacterEffects", &controller.gameObject())->AddComponent<CharacterEffects>();
    BattleAssets::LoadCharacterEffects()->Build(*effects);
    scene.effects = effects;
    // Built without a parent, so the arena's root stands outside the controller's host, unlike the
    // effects above.
    scene.arena = BattleArena::Build(*arenaConfig);
    scene.arena.AttachTo(controller);
    // Must follow the arena, since the paths are built under its root.
    NeutralPaths::Build(controller, scene.arena.root.Get());
    controller.unitTemplates =
        UnitTemplateBuilder::Build(*BattleAssets::LoadUnitTemplates(), BattleAssets::LoadCharacterMaterials());
    return scene;
}
