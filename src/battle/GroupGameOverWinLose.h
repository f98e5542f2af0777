#pragma once
// One result banner of the game-over screen (win, loss or bonus): two rectangles that slide in from
// the sides, the result text (twice: the banner's text and a plain UI text) and a crown.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Tween.h"
#include "engine/ui/Text.h"

class GroupGameOverWinLose : public engine::Component {
public:
    engine::Handle<engine::GameObject> rectangle1, rectangle2;
    engine::Handle<engine::Text> textWinLost;
    engine::Handle<engine::Text> textWinLostUI;
    engine::Handle<engine::GameObject> imageCrown;
    float effectDuration = 0.3f;
    float rect2StartY = 100.0f;

    // The rectangles start at (1500, 0) and (-1500, -rect2StartY) and move back to their resting
    // places over effectDuration; the texts grow from 0.05 and 0 to 1 (in-out elastic), the crown
    // from 0 to 1. The resting places are recorded on the first run.
    void ShowTween();
    void TestEffect() { ShowTween(); }
    // Both texts.
    void SetText(const std::string& text);

    void OnDestroy() override;

private:
    engine::Vector3 m_OriginalPositionRect1{}, m_OriginalPositionRect2{};
    engine::Tween m_TweenRect1, m_TweenRect2, m_TweenText, m_TweenTextUI, m_TweenCrown;
};
