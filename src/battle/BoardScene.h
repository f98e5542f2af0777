#pragma once
// Builds the board part of the game scene with our scene values: both boards 5 x 8 slots of 2 x 2
// world units (3 x 2 unit cells each), their boxes standing on y = 0 without a turn about y, the
// merge plane on a layer of its own, the ground-quad template and materials, the drag tooltip with
// five stars, the tutorial hand and the backdrop with two entries. The two controllers go under
// the host, the board controller first.
#include "engine/GameObject.h"
#include "engine/Material.h"

namespace Quenzo {

class DragInfo;
class MergeController;
class SpawnController;

struct BoardScene {
    static constexpr int kMergePlaneLayer = 8;
    static constexpr float kSlotSize = 2.0f;

    SpawnController* spawnController = nullptr;
    MergeController* mergeController = nullptr;
    DragInfo* dragInfo = nullptr;
    engine::GameObject* mergePlane = nullptr;
    engine::GameObject* city = nullptr;
    engine::GameObject* tutorialHand = nullptr;
    engine::MaterialRef quadNormalMat, quadSelectMat, quadLockMat, hintMergeMat;

    // Creates the objects in the current runtime's scene (inside its load, so that every object
    // exists before the first Awake).
    static BoardScene Build(engine::GameObject& host);
};

}  // namespace Quenzo
