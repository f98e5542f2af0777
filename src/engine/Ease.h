#pragma once
// Easing: how a tween's progress (0 at the start, 1 at the end) maps to the share of the change
// that is applied. The usual family of curves, with their textbook formulas; Back uses the
// overshoot (default 1.70158), Elastic the amplitude (below 1 reads as 1) and the period
// (0 picks 0.3, or 0.45 for InOutElastic).
#include <functional>

namespace engine {

enum class Ease {
    Unset,  // the tween takes the global default ease (OutQuad unless changed)
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

// A custom ease: progress in [0, 1] to the applied share (may leave [0, 1] to overshoot).
using EaseFunction = std::function<float(float)>;

class Easing {
public:
    static constexpr float kDefaultOvershoot = 1.70158f;

    // `t` is clamped to [0, 1]; NaN reads as 0. Every curve gives 0 at 0 and 1 at 1.
    static float Evaluate(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot,
                          float period = 0.0f);
    // Name of the ease as written in code ("OutQuad"); "Unset" for Unset.
    static const char* Name(Ease ease);
};

}  // namespace engine
