#pragma once
// The scene a headless battle needs, built in the current runtime: the controller host with the
// GameController under it, the shared effects, the arena and the unit templates, with the class
// tables, battle timing and bonus-boss configuration from the assets folder. Tests and
// BattleSimulation build it whole; the game's scene adds the battle parts to its own controller.
#include "battle/BattleArena.h"
#include "engine/Object.h"

class CharacterEffects;
class GameController;

struct BattleScene {
    engine::Handle<engine::GameObject> host;
    engine::Handle<GameController> controller;
    engine::Handle<CharacterEffects> effects;
    BattleArena arena;
    float allyStartZ = 0.0f;
    float enemyStartZ = 0.0f;

    // A whole battle scene: the class tables and timing put in place (the data controller's part in
    // the game), a host with a GameController, and the battle parts.
    static BattleScene Build();
    // The battle parts of a GameController already under a host (the shared effects, the arena, the
    // unit templates, loaded from the assets), handed to the controller.
    static BattleScene AddBattleParts(GameController& controller);
};
