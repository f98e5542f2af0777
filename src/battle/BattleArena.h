#pragma once
// The battle field's fixed parts: the two trigger boxes of the battle area ("wait_area", which melee
// units enter after their walk-in, and "battle_area", which ranged units enter), both centred on the
// centre of the battle area, the centre itself, the point a bonus boss runs to at the end, and the
// parents of the ally and enemy units, and the gates between the road and the battle area. Allies
// line up at z allyStartZ, enemies at z enemyStartZ. The enemies' parent is also the level's
// formation: it stands at enemyGroupPosition turned by enemyGroupYaw about y, so that its rows
// (local -z) go away from the road.
#include "engine/GameObject.h"
#include "engine/Math.h"

#include <vector>

namespace engine {
class AssetNode;
}
class GameController;

class BattleArenaConfig {
public:
    engine::Vector3 centerPos{-5.0f, 0.0f, 6.2f};
    engine::Vector2 areaSize{12.0f, 6.0f};  // x by z
    float allyStartZ = 0.0f;
    float enemyStartZ = 12.4f;
    engine::Vector3 bonusBossRunaway{-5.0f, 0.0f, 20.0f};
    engine::Vector3 enemyGroupPosition{0.0f, 0.0f, 0.0f};
    float enemyGroupYaw = 0.0f;
    std::vector<engine::Vector3> barriers;  // the gates' places
};

// Asset form: {"centerPos": {"x", "y", "z"}, "areaSize": {"x", "z"}, "allyStartZ", "enemyStartZ",
// "bonusBossRunaway": {"x", "y", "z"}, "enemyGroupPosition": {"x", "y", "z"}, "enemyGroupYaw",
// "barriers": [{"x", "y", "z"}, ...]}; absent members keep their defaults; sizes must be positive.
void ReadValue(const engine::AssetNode& node, BattleArenaConfig& target);

struct BattleArena {
    static constexpr const char* kWaitAreaTag = "wait_area";
    static constexpr const char* kBattleAreaTag = "battle_area";

    engine::Handle<engine::GameObject> root, waitArea, battleArea, centerPos, bonusBossRunaway, allyGroup, enemyGroup;
    std::vector<engine::Handle<engine::GameObject>> barriers;

    // The arena's objects in the current scene, under one root (itself under `parent`).
    static BattleArena Build(const BattleArenaConfig& config, engine::GameObject* parent = nullptr);
    // Hands the centre, the run-away point, the unit parents and the gates to the battle controller.
    void AttachTo(GameController& controller) const;
};
