#pragma once
// The arena layout switcher of the A/B application: a layout is one city object and one
// object each for the train track, the spawn area, the battle area, the wait area and the
// barriers, whose transforms hold the layout's poses. SetAb(value) shows city `value` only and copies layout `value`'s transforms (world
// position, world rotation, local scale) onto the origins that the battle uses.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"

class AbBattleArea : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> cities;
    engine::Handle<engine::GameObject> trainOrigin;
    std::vector<engine::Handle<engine::GameObject>> trains;
    engine::Handle<engine::GameObject> spawnOrigin;
    std::vector<engine::Handle<engine::GameObject>> spawns;
    engine::Handle<engine::GameObject> battleAreaOrigin;
    std::vector<engine::Handle<engine::GameObject>> battleAreas;
    engine::Handle<engine::GameObject> waitAreaOrigin;
    std::vector<engine::Handle<engine::GameObject>> waitAreas;
    engine::Handle<engine::GameObject> barrierOrigin;
    std::vector<engine::Handle<engine::GameObject>> barriers;

    // A value below 0 changes nothing (with a warning); a list without entry `value` leaves its
    // origin as it is, and a city list without it shows no city.
    void SetAb(int value);

private:
    static void CopyPose(const engine::Handle<engine::GameObject>& origin,
                         const std::vector<engine::Handle<engine::GameObject>>& variants, int value);
};
