#include "battle/BattleScene.h"

#include "battle/BattleAssets.h"
#include "battle/CharacterEffects.h"
#include "battle/CharacterValueConfig.h"
#include "battle/GameController.h"
#include "battle/UnitTemplateBuilder.h"
#include "core/EventController.h"
#include "core/Pool.h"
#include "core/TweenSetup.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "state/ConfigAssets.h"
#include "state/Game.h"

BattleScene BattleScene::Build() {
    engine::Runtime& rt = engine::Runtime::Require();
    auto config = Quenzo::ConfigAssets::LoadBaseGameConfig();
    Quenzo::Pool::Set<BaseGameConfig>(config);
    Quenzo::Pool::Get<Quenzo::Game>()->SetClassData(config->classTierData);
    Quenzo::Pool::Set<SkarvelTimeConfig>(Quenzo::ConfigAssets::LoadSkarvelTimeConfig());
    // The tag on which ranged units start to fight comes with the A/B application, which this scene
    // does not run: without it ranged units would never fight.
    Quenzo::Game& game = *Quenzo::Pool::Get<Quenzo::Game>();
    if (game.archerActiveTag.empty()) game.archerActiveTag = kArcherActiveTag;

    Quenzo::InstallTweenSetup();
    rt.BeginLoad();
    engine::GameObject* host = engine::GameObject::Create("EventController");
    host->AddComponent<Quenzo::EventController>();
    auto* controller = engine::GameObject::Create("GameController", host)->AddComponent<GameController>();
    controller->baseGameConfig = config;
    BattleScene scene = AddBattleParts(*controller);
    rt.EndLoad();
    scene.host = host;
    return scene;
}

BattleScene BattleScene::AddBattleParts(GameController& controller) {
    auto arenaConfig = BattleAssets::LoadBattleArena();
    BattleScene scene;
    scene.allyStartZ = arenaConfig->allyStartZ;
    scene.enemyStartZ = arenaConfig->enemyStartZ;
    scene.controller = &controller;
    controller.bonusBossConfig = Quenzo::ConfigAssets::LoadBonusBossConfig();
    controller.characterValueConfig = std::make_shared<CharacterValueConfig>();
    // The shared effects listen to the bus: a controller below the battle controller.
    auto* effects = engine::GameObject::Create("CharacterEffects", &controller.gameObject())->AddComponent<CharacterEffects>();
    BattleAssets::LoadCharacterEffects()->Build(*effects);
    scene.effects = effects;
    scene.arena = BattleArena::Build(*arenaConfig);
    scene.arena.AttachTo(controller);
    controller.unitTemplates =
        UnitTemplateBuilder::Build(*BattleAssets::LoadUnitTemplates(), BattleAssets::LoadCharacterMaterials());
    return scene;
}
