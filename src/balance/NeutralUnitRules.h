#pragma once
// The neutral units' rules without scene types: whether a level has them, the row of the neutral
// table used at a level, what a captured figure turns into, and the facing at a rectangle corner.
#include <cstddef>

#include "state/CharacterClass.h"

namespace NeutralUnitRules {

// While the feature is on, from the shown level (stored level + 1) levelUnlock on, and when the
// level's roll (0 to 99) is below the ratio (percent).
bool IsAllowed(bool isHaveNeutralUnit, int storedLevel, int levelUnlock, float roll, float ratio);

// The row of a neutral class at a stored level: 0 below 50, 1 from 50, 2 from 100, 3 from 150.
std::size_t RowIndex(int storedLevel);

// A captured figure of `figureClass` makes units of `unitClass`; the boss figures make the
// class's normal units at 1.5 times their scale (isBoss).
struct Capture {
    CharacterClass unitClass = CharacterClass::PunchMan;
    bool isBoss = false;
};
Capture CaptureOf(CharacterClass figureClass);

// The yaw (degrees) of a figure at a rectangle corner at (x, z) of its parent, turning the way the
// path goes on from there.
float CornerYaw(float x, float z, bool isClockwise);

}  // namespace NeutralUnitRules
