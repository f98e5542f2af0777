#pragma once
// A tooltip panel with a title and a text. While it is shown, a full-screen button behind the
// panel catches taps, so a tap anywhere outside the panel hides it. Showing and hiding scale the
// panel in and out over 0.2 seconds.
#include <string>

#include "core/BaseBehaviour.h"
#include "core/TooltipBackgroundType.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class Tooltip : public BaseBehaviour {
public:
    static constexpr float kScaleSeconds = 0.2f;

    engine::Handle<engine::Button> buttonBackgroundClick;
    engine::Handle<engine::GameObject> toolTipObject;
    engine::Handle<engine::GameObject> backgroundCenter;
    engine::Handle<engine::GameObject> backgroundLeft;
    engine::Handle<engine::GameObject> backgroundRight;
    engine::Handle<engine::Text> textTitle;
    engine::Handle<engine::Text> textContent;

    // When created: hides the tooltip and binds the background button to HideToolTip.
    void Awake() override;
    // Shows the panel at `position` (world space) with the background of `type`.
    void ShowToolTip(engine::Vector3 position, TooltipBackgroundType type, const std::string& title,
                     const std::string& content);
    void HideToolTip();

    const engine::Tween& scaleTween() const { return m_ToolTipScaleTween; }

protected:
    engine::Tween m_ToolTipScaleTween;

private:
    void SetBackgroundCatchesTaps(bool catches);
    void ScaleTo(float scale);
};
