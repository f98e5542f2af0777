#pragma once
// Placeholder of the battle's screens in the scene: builds the state-only stand-ins (the pre-fight
// bar, the fighting bar, the game-over screen, the revive popup, the talent panel, the unit
// counters, the two rating layouts, the level bars) with real buttons, the money, level-money,
// level and countdown texts, the white banner bars and the win confetti, under one canvas, with
// the real card and coin interface (RewardUiPrefab: the effect controller with the verdict text,
// the coin burst, the purchase card panel, the toast), and hands them to the battle controller.
// The real screens replace it.
#include "engine/GameObject.h"

class BattleStatusBar;
class BattleStatusBarNew;
class GameController;

struct BattleScreenStandIns {
    engine::Handle<engine::GameObject> root;

    // Creates the objects under `parent` (a root when null) inside the scene's load.
    static BattleScreenStandIns Build(GameController& controller, engine::GameObject* parent = nullptr);
    // The level bar's and the tug-of-war bar's objects and layout at 1080 x 1920, on the bar's object.
    static void BuildLevelBar(BattleStatusBarNew& bar);
    static void BuildTugBar(BattleStatusBar& bar);
};
