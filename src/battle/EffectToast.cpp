/*
 * Builds the open, wait and close steps as one sequence held in m_TweenerToast, which the next
 * call kills before it starts over.
 */
#include "battle/EffectToast.h"

#include "battle/HeldTween.h"
#include "engine/GameObject.h"
#include "engine/Tweens.h"

void EffectToast::StartToast(const std::string& text) {
    KillHeld(m_TweenerToast);
    if (engine::Text* t = toastText.Get()) t->text = text;
    const engine::Vector3 s = transform().localScale();
    transform().SetLocalScale({s.x, 0.0f, 0.0f});
    gameObject().SetActive(true);

    engine::Sequence toast = engine::Tweens::CreateSequence();
    toast.Append(engine::Tweens::ScaleY(transform(), 1.0f, tweenTime));
    // Keeps the whole toast at tweenDuration, which therefore has to be at least twice tweenTime.
    toast.AppendInterval(tweenDuration - 2.0f * tweenTime);
    toast.Append(engine::Tweens::ScaleY(transform(), 0.0f, tweenTime));
    ClearWhenEnded(toast, this, &EffectToast::m_TweenerToast);
    toast.SetTarget(&gameObject());
    m_TweenerToast = toast;
}
