#pragma once
// Builds, with their scene values, the controllers that stand under the host after the battle
// controller (the A/B application, the talents, the fake PvP arena), the arena's panel under the
// battle's canvas, the arena buttons and feature groups of the pre-fight bar, and the arena layout
// switcher over the arena's battle and wait areas (layout 1, the one in force after the A/B
// results, holds the arena's own poses; layout 0 stands 1 unit further along x).
#include "engine/GameObject.h"
#include "engine/Object.h"

class ABTestController;
class AbBattleArea;
class CameraController;
class FakePvpController;
class GameController;
class GroupPvp;
class UpgradeTalentController;
struct BattleArena;

struct ArenaTalentScene {
    engine::Handle<ABTestController> abTest;
    engine::Handle<UpgradeTalentController> talents;
    engine::Handle<FakePvpController> arena;
    engine::Handle<GroupPvp> groupPvp;
    engine::Handle<AbBattleArea> abBattleArea;

    // Inside the scene's load; the battle controller's screens are built already. Without `abTest`
    // the A/B controller is left out (the battle then plays with Game's own defaults).
    static ArenaTalentScene Build(engine::GameObject& host, GameController& controller, const BattleArena& battleArena,
                                  bool abTest = true);
    // The camera whose ally zoom the A/B controller sets and whose peek switch the arena's peek
    // button turns (the scene builds the camera after these controllers, inside the same load).
    void UseCamera(CameraController* camera) const;
    // The arena's panel under `canvas`, started hidden.
    static GroupPvp* BuildPanel(engine::GameObject* canvas);
};
