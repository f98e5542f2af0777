#pragma once
// A rising text with a coin picture on the interface (the strength-bar and dispatch verdicts, the
// texts of EffectController): shown where it stood the first time, it rises 200 units of local y
// in 1 s, then hides and runs onComplete.
//
// The text and picture are found below the object when not set (a pooled copy finds its own).
#include <functional>

#include "battle/FloatingRise.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class EffectCoinUI : public engine::Cloneable<EffectCoinUI> {
public:
    static constexpr float kRiseHeight = 200.0f;
    static constexpr float kRiseSeconds = 1.0f;

    engine::Handle<engine::Text> tmpText;
    engine::Handle<engine::Image> coinImage;
    std::function<void()> onComplete;
    engine::Tween moveTween;  // the running rise (empty when none)

    EffectCoinUI() = default;
    // The parts, the callback and the captured position are the copy's own.
    EffectCoinUI(const EffectCoinUI& other) : Cloneable(other) {}

    void ShowEffect();
    void ResetPosition();
    // Takes the current local position as the one to return to (a pooled text placed anew).
    void CapturePosition();

    engine::Text* text();

private:
    FloatingRise m_Rise;
};
