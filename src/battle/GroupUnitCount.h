#pragma once
// Placeholder of the ally and enemy unit counters: state only, the two counts as texts.
#include <string>

#include "engine/Component.h"

class GroupUnitCount : public engine::Component {
public:
    std::string TxtAllyCount, TxtEnemyCount;
    void UpdateUnitCountText(int allyCount, int enemyCount) {
        TxtAllyCount = std::to_string(allyCount);
        TxtEnemyCount = std::to_string(enemyCount);
    }
};
