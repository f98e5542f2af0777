#pragma once
// The scene a headless battle needs, built in the current runtime: the controller host with the
// GameController under it, the shared effects (logging their plays), the arena and the unit
// templates, with the class tables, battle timing and bonus-boss configuration from the assets
// folder. Tests and BattleSimulation build it; the game's scene builds its own.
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

    static BattleScene Build();
};
