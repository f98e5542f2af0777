/*
 * Pure decisions for neutral units, each computed from its arguments alone, with no state or call
 * order.
 */
#include "balance/NeutralUnitRules.h"

namespace NeutralUnitRules {

// The comparison is strict, so a ratio of 0 never passes, while 100 passes every roll up to 99.
bool IsAllowed(bool isHaveNeutralUnit, int storedLevel, int levelUnlock, float roll, float ratio) {
    return isHaveNeutralUnit && storedLevel + 1 >= levelUnlock && roll < ratio;
}

std::size_t RowIndex(int storedLevel) {
    if (storedLevel < 50) return 0;
    if (storedLevel < 100) return 1;
    if (storedLevel < 150) return 2;
    return 3;
}

Capture CaptureOf(CharacterClass figureClass) {
    switch (figureClass) {
        case CharacterClass::BossPunchMan: return {CharacterClass::PunchMan, true};
        case CharacterClass::BossGiantTanker: return {CharacterClass::GiantTanker, true};
        default: return {figureClass, false};
    }
}

// The signs of x and z pick the corner; a point on either axis falls through to the last case.
float CornerYaw(float x, float z, bool isClockwise) {
    if (x < 0.0f && z < 0.0f) return isClockwise ? 0.0f : 90.0f;
    if (x > 0.0f && z > 0.0f) return isClockwise ? 180.0f : -90.0f;
    if (x > 0.0f && z < 0.0f) return isClockwise ? -90.0f : 0.0f;
    return isClockwise ? 90.0f : 180.0f;
}

}  // namespace NeutralUnitRules
