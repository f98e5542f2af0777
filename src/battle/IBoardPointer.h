#pragma once
// Where the player's finger (or the mouse) is on a board, read once per frame by the drag code:
// whether the pointer is down and, when it is, the point where it meets the board's merge plane.
// CameraBoardPointer reads the real input through the main camera; tests script it.
#include "engine/Math.h"

namespace Quenzo {

class SpawnArea;

struct BoardPointerRead {
    bool isDown = false;
    bool hasHit = false;   // only while down: the pointer meets the merge plane
    engine::Vector3 point; // the hit point
};

class IBoardPointer {
public:
    virtual ~IBoardPointer() = default;
    virtual BoardPointerRead Read(const SpawnArea& board) = 0;
};

}  // namespace Quenzo
