/*
 * Derives one factor and offset from the screen's shape and applies them once to the listed
 * objects and the panel.
 */
#include "battle/ScaleIpadController.h"

#include "core/Controllers.h"
#include "engine/Screen.h"

namespace Quenzo {
namespace {
constexpr float kPhone = 1.7777778f;   // 16:9
constexpr float kTablet = 1.3333334f;  // 4:3
constexpr float kSpan = 0.44444442f;   // kPhone - kTablet
constexpr float kTabletFactor = 0.7f;
constexpr float kTabletOffset = -110.0f;
}  // namespace

ScaleIpadController::Fit ScaleIpadController::FitFor(int width, int height) {
    // The casts keep the fraction; whole-number division would turn 2400 / 1080 into 2.
    const float r = static_cast<float>(height) / static_cast<float>(width);
    if (r >= kPhone) return {};
    if (r <= kTablet) return {kTabletFactor, kTabletOffset};
    const float t = (r - kTablet) / kSpan;
    // A 3:2 screen has r = 1.5, so t = 0.375, the factor is 0.8125 and the offset -68.75.
    return {kTabletFactor + (1.0f - kTabletFactor) * t, -kTabletOffset * t + kTabletOffset};
}

void ScaleIpadController::LocateController() { Controllers::Add<ScaleIpadController>(this); }

void ScaleIpadController::BehaviourAwake() {
    const Fit fit = FitFor(engine::Screen::width(), engine::Screen::height());
    auto scale = [](const std::vector<engine::Handle<engine::GameObject>>& list, float fx, float fy) {
        for (const auto& g : list) {
            if (!g) continue;
            engine::Transform& t = g->transform();
            const engine::Vector3 s = t.localScale();
            // Multiplies the current scale, so a second run would shrink everything again, and an
            // object in two lists takes both factors.
            t.SetLocalScale({fx * s.x, fy * s.y, 1.0f});
        }
    };
    scale(scaleAll, fit.factor, fit.factor);
    scale(scaleX, fit.factor, 1.0f);
    scale(scaleY, 1.0f, fit.factor);
    if (portraitGameOver) engine::RectTransform::Of(*portraitGameOver).SetAnchoredPosition({0, fit.offset});
}

}  // namespace Quenzo
