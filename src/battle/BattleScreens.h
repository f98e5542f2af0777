#pragma once
// The battle's screens in the scene, laid out on a 1080 x 1920 canvas (origin at the centre, y up):
// the pre-fight button bar, the fighting bar with the hold button and the tug-of-war bar, the
// game-over screen, the revive popup, the talent panel, the unit counters, the two rating layouts,
// the level bar, the money, level-money, level and countdown texts, the white banner bars and the
// win confetti, with the card and coin interface (RewardUiPrefab: the effect controller with the
// verdict text, the coin burst, the purchase card panel, the toast). Build hands them to the battle
// controller. Every button has a coloured look with its label; sprite names are placeholders the
// window draws from its sprite table.
#include "engine/GameObject.h"

class BattleStatusBar;
class BattleStatusBarNew;
class GameController;
class GroupFighting;
class GroupGameOver;
class GroupInit;
class GroupReviveUnit;

struct BattleScreens {
    engine::Handle<engine::GameObject> root;

    // Creates the objects under `parent` (a root when null) inside the scene's load.
    static BattleScreens Build(GameController& controller, engine::GameObject* parent = nullptr);

    // One screen each, under `parent`.
    static GroupInit* BuildButtonBar(engine::GameObject* parent);
    static GroupFighting* BuildFightingBar(engine::GameObject* parent);
    static GroupGameOver* BuildGameOver(engine::GameObject* parent);
    static GroupReviveUnit* BuildRevivePopup(engine::GameObject* parent);
    // The level bar's and the tug-of-war bar's objects and layout, on the bar's object.
    static void BuildLevelBar(BattleStatusBarNew& bar);
    static void BuildTugBar(BattleStatusBar& bar);
};
