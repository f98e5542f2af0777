#pragma once
// The slot grid of one board as plain numbers: slot and cell sizes, the slot numbering and the
// hit test. The board's box gives the size and the centre; the scene side is SpawnArea.
//
// Numbering: with X columns and Z rows, slot p is column p mod X and row p div X, counted from the
// board's maximum-x, maximum-z corner: 0 touches both maximum sides, X * Z - 1 both minimum sides.
// Units fill the cells of a slot the same way, from its far corner.
#include "engine/Math.h"

namespace Quenzo {

struct Vector3Int {
    int x = 0, y = 0, z = 0;
    constexpr bool operator==(const Vector3Int&) const = default;
};

class BoardGrid {
public:
    Vector3Int spawnAreaSize{5, 1, 8};  // slots: x columns, z rows (y divides the height)
    Vector3Int groupGridSize{3, 1, 2};  // unit cells inside one slot: x columns, z rows

    engine::Vector3 groupSize;  // one slot, world units
    engine::Vector3 gridSize;   // one unit cell
    engine::Vector3 offsetPos;  // the board's lower corner (minimum x, y and z)
    int totalGroupPos = 0;      // spawnAreaSize.x * spawnAreaSize.z
    int totalGridPos = 0;       // groupGridSize.x * groupGridSize.z

    // `boardSize` is the box's size times its lossy scale, `center` its world position. A count
    // below 1 is a scene error: logged, and taken as 1.
    void Calculate(engine::Vector3 boardSize, engine::Vector3 center);

    int Column(int groupPos) const { return groupPos % spawnAreaSize.x; }
    int Row(int groupPos) const { return groupPos / spawnAreaSize.x; }
    // The slot's lower corner (minimum x and z, the board's bottom height).
    engine::Vector3 Corner(int groupPos) const;
    // Whether x and z lie in the slot of that corner, bounds included.
    bool Contains(engine::Vector3 corner, float x, float z) const {
        return corner.x <= x && x <= corner.x + groupSize.x && corner.z <= z && z <= corner.z + groupSize.z;
    }
    // The first slot, scanning from 0, that holds x and z (bounds included, so a point on a shared
    // edge belongs to the lower number); y is ignored. -1 when none.
    int SlotAt(float x, float z) const;
    // The place of unit `gridPos` of `unitCount` in the slot whose corner is `corner` (any frame
    // that differs from the world by a shift): one unit stands in the middle, two in the first two
    // cells of a row centred in z, more cell by cell.
    engine::Vector3 CellPosition(engine::Vector3 corner, int gridPos, int unitCount) const;
};

}  // namespace Quenzo
