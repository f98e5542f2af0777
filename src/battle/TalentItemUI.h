#pragma once
// One cell of the talent grid (and of the reveal card): the talent's button, its level text, a
// lock at level 0, its two places in the grid (with and without the dispatch talent's cell) and
// the anchors of its tooltip.
#include <functional>

#include "core/BaseBehaviour.h"
#include "core/TooltipBackgroundType.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "state/TalentType.h"

namespace engine {
class RectTransform;
}

class TalentItemUI : public BaseBehaviour {
public:
    static constexpr float kBounceScale = 1.1f;
    static constexpr float kBounceSeconds = 0.2f;

    engine::Handle<engine::Button> buttonTalent;
    TalentType talentType = TalentType::HitPointMelee;
    engine::Handle<engine::Text> levelText;
    engine::Handle<engine::Text> descriptionTemp;  // a working label: the talent's member name
    TooltipBackgroundType tooltipBackgroundType = TooltipBackgroundType::Center;
    engine::Handle<engine::GameObject> tooltipPositionLeft, tooltipPositionRight, tooltipPositionCenter;
    engine::Handle<engine::GameObject> lockIcon;
    engine::Vector2 anchorPos8;  // the place in the grid of eight
    engine::Vector2 anchorPos9;  // the place with the dispatch talent's cell
    std::function<void()> onClickButtonTalent;

    // When created: the working label shows the member name; a press runs onClickButtonTalent.
    void Awake() override;
    // The lock shows only at level 0, and the button's image takes touches only without it; the
    // level text shows above 0: "MAX" at the maximum, else "Level" + line break + the level.
    void SetLevel(int level, bool isMax);
    void SetAbTestTalent(bool isHaveTalentDispactUnit);
    // Scale 1, to 1.1 in 0.2 s, back to 1 in 0.2 s (a running bounce is killed first).
    void EffectBounce();
    // The world position of the tooltip anchor of the background type (the cell's own without one).
    engine::Vector3 TooltipPosition();

    const engine::Sequence& bounce() const { return m_TweenBounce; }

private:
    engine::RectTransform& Rect();

    engine::Sequence m_TweenBounce;
    engine::RectTransform* m_Rect = nullptr;
};
