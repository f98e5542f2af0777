#pragma once
// The rising gold number over a killed enemy (one per unit, in its effect set): the text shows the
// gold, rises 4 units in 0.3 s, stays 0.5 s and hides. It keeps a fixed world rotation
// (angleOffset) every frame, so it does not turn with the unit. In fixed-money mode while kills
// pay nothing (Game.isFixedMoneyLose) the text is empty.
//
// The text and the coin picture are found below the object when not set (a copy of a unit
// template finds its own).
#include <functional>

#include "battle/FloatingRise.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sequence.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace Quenzo {
class Game;
}

class EffectCoinSprite : public engine::Cloneable<EffectCoinSprite> {
public:
    static constexpr float kRiseHeight = 4.0f;
    static constexpr float kRiseSeconds = 0.3f;
    static constexpr float kHoldSeconds = 0.5f;

    engine::Handle<engine::Text> tmpText;
    engine::Handle<engine::SpriteRenderer> coinImage;
    engine::Vector3 angleOffset{};  // the fixed world rotation, Euler degrees
    std::function<void()> onComplete;
    engine::Sequence moveSequence;  // the running rise (empty when none)

    EffectCoinSprite() = default;
    // Settings are copied; the parts and the captured position are the copy's own.
    EffectCoinSprite(const EffectCoinSprite& other) : Cloneable(other), angleOffset(other.angleOffset) {}

    void ShowEffect(int money);
    // Back to the local position of its first use, the rise killed, hidden.
    void ResetCoin();
    void ResetPosition();

    void Update() override;

    engine::Text* text();

private:
    Quenzo::Game* game();

    FloatingRise m_Rise;
    Quenzo::Game* m_Game = nullptr;
};
