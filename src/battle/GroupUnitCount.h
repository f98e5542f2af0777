/*
 * Writes the two unit counts as plain numbers, skipping a label that is not set; nothing is
 * stored, so callers pass both counts each time.
 */
#pragma once
// The ally and enemy unit counters.
#include <string>

#include "engine/Component.h"
#include "engine/ui/Text.h"

class GroupUnitCount : public engine::Cloneable<GroupUnitCount> {
public:
    engine::Handle<engine::Text> TxtAllyCount, TxtEnemyCount;
    void UpdateUnitCountText(int allyCount, int enemyCount) {
        if (TxtAllyCount) TxtAllyCount->text = std::to_string(allyCount);
        if (TxtEnemyCount) TxtEnemyCount->text = std::to_string(enemyCount);
    }
};
