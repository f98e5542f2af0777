#include "battle/BattleScene.h"

#include "battle/BattleAssets.h"
#include "battle/CharacterEffects.h"
#include "battle/CharacterMaterialsValue.h"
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
    scene.effects = engine::GameObject::Create("CharacterEffects")->AddComponent<CharacterEffects>();
    scene.arena = BattleArena::Build(*arenaConfig);
    scene.arena.AttachTo(controller);
    controller.unitTemplates =
        UnitTemplateBuilder::Build(*BattleAssets::LoadUnitTemplates(), CharacterMaterialsValue::MakePlaceholder());
    return scene;
}
