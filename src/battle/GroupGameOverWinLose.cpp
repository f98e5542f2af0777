/*
 * Runs the entrance of a result banner. Every run records the resting places if that is still to
 * do, kills the tweens of the run before, puts the parts at their start values and tweens them to
 * rest. The tweens stay in the component so that a later run or its destruction can stop them.
 */
#include "battle/GroupGameOverWinLose.h"

#include "engine/Tweens.h"

namespace {
const engine::Vector3 kZero{0, 0, 0};

// Kills through a copy, then empties the caller's slot, so the component holds no reference to a
// stopped tween.
void KillAll(std::initializer_list<engine::Tween*> tweens) {
    for (engine::Tween* t : tweens) {
        engine::Tween running = *t;
        running.Kill();
        *t = {};
    }
}
}  // namespace

void GroupGameOverWinLose::OnDestroy() { KillAll({&m_TweenRect1, &m_TweenRect2, &m_TweenText, &m_TweenTextUI, &m_TweenCrown}); }

void GroupGameOverWinLose::SetText(const std::string& text) {
    if (engine::Text* t = textWinLost.Get()) t->text = text;
    if (engine::Text* t = textWinLostUI.Get()) t->text = text;
}

void GroupGameOverWinLose::ShowTween() {
    engine::GameObject* r1 = rectangle1.Get();
    engine::GameObject* r2 = rectangle2.Get();
    // Zero means not recorded yet. The reading must come before the rectangle is moved to its
    // start below, or (1500, 0, 0) would be taken for its resting place.
    if (r1 && m_OriginalPositionRect1 == kZero) m_OriginalPositionRect1 = r1->transform().localPosition();
    if (r2 && m_OriginalPositionRect2 == kZero) m_OriginalPositionRect2 = r2->transform().localPosition();
    KillAll({&m_TweenRect1, &m_TweenRect2, &m_TweenText, &m_TweenTextUI, &m_TweenCrown});
    if (r1) {
        r1->transform().SetLocalPosition({1500, 0, 0});
        m_TweenRect1 = engine::Tweens::LocalMove(r1->transform(), m_OriginalPositionRect1, effectDuration);
    }
    if (r2) {
        r2->transform().SetLocalPosition({-1500, -rect2StartY, 0});
        m_TweenRect2 = engine::Tweens::LocalMove(r2->transform(), m_OriginalPositionRect2, effectDuration);
    }
    if (engine::Text* t = textWinLost.Get()) {
        t->transform().SetLocalScale({0.05f, 0.05f, 0.05f});
        m_TweenText = engine::Tweens::Scale(t->transform(), 1.0f, effectDuration).SetEase(engine::Ease::InOutElastic);
    }
    if (engine::Text* t = textWinLostUI.Get()) {
        t->transform().SetLocalScale(kZero);
        m_TweenTextUI = engine::Tweens::Scale(t->transform(), 1.0f, effectDuration).SetEase(engine::Ease::InOutElastic);
    }
    if (engine::GameObject* crown = imageCrown.Get()) {
        crown->transform().SetLocalScale(kZero);
        m_TweenCrown = engine::Tweens::Scale(crown->transform(), 1.0f, effectDuration);
    }
}
