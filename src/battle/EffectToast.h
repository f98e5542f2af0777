#pragma once
// A short message ("Not Enough Space"): the object opens in y (scale 0 to 1 in tweenTime), stays
// for tweenDuration - 2 x tweenTime, and closes again in tweenTime; with the defaults 0.5 s in,
// 3 s shown, 0.5 s out, in scaled time. It stays active at y scale 0. A second toast while one
// shows starts again with the new text. The three steps are one sequence, so each step starts
// exactly where the one before ends.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/ui/Text.h"

class EffectToast : public engine::Component {
public:
    engine::Handle<engine::Text> toastText;
    engine::Tween m_TweenerToast;  // the running toast
    float tweenTime = 0.5f;
    float tweenDuration = 4.0f;

    void StartToast(const std::string& text);
};
