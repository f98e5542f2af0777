#pragma once
// The scene a headless battle needs, built in the current runtime: the controller host with the
// GameController under it, the shared effects, the arena and the unit templates, with the class
// tables, battle timing and bonus-boss configuration from the assets folder. Tests and
// BattleSimulation build it whole; the game's scene adds the battle parts to its own controller.
//
// With the level flow the scene also holds what a whole level needs: the board with its
// controllers, the state-only screens, a strength bar, the wheel's stand-in, the formulas and the
// level analytics; the controller sets up the player's level when the host starts. Without it
// (the units' harness) the controller sets up nothing at the start, and tests place their units.
#include <functional>
#include <memory>

#include "battle/BattleArena.h"
#include "battle/ArenaTalentScene.h"
#include "battle/BoardScene.h"
#include "engine/Object.h"

class CharacterEffects;
class GameController;
class SlotMachineMock;
class StrengthBar;

class BaseGameConfig;

struct BattleSceneOptions {
    bool levelFlow = false;
    // With the level flow: the talents and the fake PvP arena (controllers and screens), and the A/B
    // application at the battle controller's start.
    bool arenaAndTalents = false;
    bool abTest = false;
    std::shared_ptr<BaseGameConfig> config;  // the main configuration; the shipped one when not set
    // Adds the controllers that stand under the host before the battle controller (the data
    // controller, the service hub); called inside the scene's load.
    std::function<void(engine::GameObject& host)> beforeController;
};

struct BattleScene {
    engine::Handle<engine::GameObject> host;
    engine::Handle<GameController> controller;
    engine::Handle<CharacterEffects> effects;
    BattleArena arena;
    float allyStartZ = 0.0f;
    float enemyStartZ = 0.0f;
    // The level flow's parts (empty without it).
    Quenzo::BoardScene board;
    engine::Handle<SlotMachineMock> wheel;
    engine::Handle<StrengthBar> strengthBar;
    ArenaTalentScene features;

    // The tag that makes ranged units targetable in a built scene (the A/B application's choice).
    static constexpr const char* kArcherActiveTag = "battle_area";

    // A whole battle scene: the class tables and timing put in place (the data controller's part in
    // the game), `archerActiveTag` of Game set when empty, a host with a GameController, and the
    // battle parts.
    static BattleScene Build(const BattleSceneOptions& options = {});
    // The battle parts of a GameController already under a host (the shared effects, the arena, the
    // unit templates, loaded from the assets; the arena given, or the shipped one), handed to the
    // controller.
    static BattleScene AddBattleParts(GameController& controller, std::shared_ptr<BattleArenaConfig> arenaConfig = nullptr);
};
