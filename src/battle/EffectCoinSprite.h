#pragma once
// Placeholder of the rising gold number over a unit: the running rise (`moveSequence`), ResetCoin,
// which the unit model uses when it is recycled, and ShowEffect, which only shows the object with
// its text ("+<gold>"). The rise itself comes with the coin effects.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Sequence.h"

class EffectCoinSprite : public engine::Cloneable<EffectCoinSprite> {
public:
    engine::Sequence moveSequence;  // the running rise (empty when none)
    std::string text;               // the gold shown

    // Shows the gold a kill paid.
    void ShowEffect(int amount);

    // Back to the local position of its first use, the rise killed, hidden.
    void ResetCoin();
    void ResetPosition();

    EffectCoinSprite() = default;
    EffectCoinSprite(const EffectCoinSprite& other) : Cloneable(other) {}

private:
    engine::Vector3 m_OriginalPosition{};  // (0, 0, 0): not captured yet
};
