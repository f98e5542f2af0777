/*
 * Turns a screen size into one scale factor according to the chosen mode. Unusable sizes or
 * settings lead to 1, so callers can divide by the result.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/Screen.h"

namespace engine {
namespace {
bool Positive(float v) { return std::isfinite(v) && v > 0.0f; }
}

float CanvasScaler::ComputeScaleFactor(float w, float h) const {
    float s = 1.0f;
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
            s = scaleFactor;
            break;
        case ScaleMode::ScaleWithScreenSize: {
            if (!Positive(w) || !Positive(h) || !Positive(referenceResolution.x) || !Positive(referenceResolution.y))
                return 1.0f;
            float rw = w / referenceResolution.x;
            float rh = h / referenceResolution.y;
            switch (screenMatchMode) {
                case ScreenMatchMode::MatchWidthOrHeight: {
                    // NaN is replaced first because std::clamp would let it through.
                    float m = std::clamp(std::isnan(matchWidthOrHeight) ? 0.0f : matchWidthOrHeight, 0.0f, 1.0f);
                    float lw = std::log2(rw);
                    float lh = std::log2(rh);
                    // Blending logarithms treats doubling and halving evenly. With a 1600 by 600
                    // screen, an 800 by 600 reference and a match of 0.5, the logs are 1 and 0, so
                    // the scale is 2 ^ 0.5, about 1.41.
                    s = std::pow(2.0f, lw + (lh - lw) * m);
                    break;
                }
                case ScreenMatchMode::Expand:
                    s = std::min(rw, rh);
                    break;
                case ScreenMatchMode::Shrink:
                    s = std::max(rw, rh);
                    break;
            }
            break;
        }
        case ScaleMode::ConstantPhysicalSize: {
            float dpi = Screen::dpi();
            if (!Positive(dpi)) dpi = fallbackScreenDPI;
            s = Positive(defaultSpriteDPI) ? dpi / defaultSpriteDPI : 1.0f;
            break;
        }
    }
    return Positive(s) ? s : 1.0f;
}

}  // namespace engine
