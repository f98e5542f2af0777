/*
 * Divides a board's box into slots and cells and converts between their numbers and positions.
 * Calculate has to run first and again after a count changes, since the other methods read the
 * sizes, corner and totals it stores.
 */
#include "battle/BoardGrid.h"

#include <string>

#include "engine/Log.h"

namespace Quenzo {
namespace {

void AtLeastOne(int& count, const char* what) {
    if (count >= 1) return;
    engine::Log::Error(std::string("BoardGrid: ") + what + " is " + std::to_string(count) + "; 1 is used");
    count = 1;
}

}  // namespace

void BoardGrid::Calculate(engine::Vector3 boardSize, engine::Vector3 center) {
    // The counts are corrected in place, so Column, Row and Corner later work with the same values
    // as these divisions.
    AtLeastOne(spawnAreaSize.x, "spawnAreaSize.x");
    AtLeastOne(spawnAreaSize.y, "spawnAreaSize.y");
    AtLeastOne(spawnAreaSize.z, "spawnAreaSize.z");
    AtLeastOne(groupGridSize.x, "groupGridSize.x");
    AtLeastOne(groupGridSize.y, "groupGridSize.y");
    AtLeastOne(groupGridSize.z, "groupGridSize.z");
    groupSize = {boardSize.x / static_cast<float>(spawnAreaSize.x), boardSize.y / static_cast<float>(spawnAreaSize.y),
                 boardSize.z / static_cast<float>(spawnAreaSize.z)};
    gridSize = {groupSize.x / static_cast<float>(groupGridSize.x), groupSize.y / static_cast<float>(groupGridSize.y),
                groupSize.z / static_cast<float>(groupGridSize.z)};
    offsetPos = center - boardSize / 2.0f;
    // y takes no part in the totals: slots and cells are numbered on the ground plane only.
    totalGroupPos = spawnAreaSize.x * spawnAreaSize.z;
    totalGridPos = groupGridSize.x * groupGridSize.z;
}

engine::Vector3 BoardGrid::Corner(int groupPos) const {
    const int c = Column(groupPos);
    const int r = Row(groupPos);
    // With 5 x 8 slots, slot 0 is offset by 4 and 7 slots, slot 39 by none.
    return {offsetPos.x + groupSize.x * static_cast<float>(spawnAreaSize.x - 1 - c), offsetPos.y,
            offsetPos.z + groupSize.z * static_cast<float>(spawnAreaSize.z - 1 - r)};
}

int BoardGrid::SlotAt(float x, float z) const {
    for (int p = 0; p < totalGroupPos; ++p)
        if (Contains(Corner(p), x, z)) return p;
    return -1;
}

engine::Vector3 BoardGrid::CellPosition(engine::Vector3 corner, int gridPos, int unitCount) const {
    const int gx = groupGridSize.x;
    const int gz = groupGridSize.z;
    engine::Vector3 p = corner;
    // With 3 x 2 cells, unit 0 stands 2.5 cells from the corner in x and 1.5 in z, unit 4 at 1.5
    // and 0.5.
    p.x = corner.x + (static_cast<float>(gx - 1 - gridPos % gx) + 0.5f) * gridSize.x;
    if (unitCount > 2) {
        p.z = corner.z + (static_cast<float>(gz - 1 - gridPos / gx) + 0.5f) * gridSize.z;
    } else {
        p.z = corner.z + 0.5f * groupSize.z;
        if (unitCount == 1) p.x = corner.x + 0.5f * groupSize.x;
    }
    return p;
}

}  // namespace Quenzo
