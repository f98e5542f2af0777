/*
 * Runs the revive popup's countdown and its one way out without a revive. StartCountDown drives an
 * integer tween that writes m_Countdown and the label, and both the close button and the tween's
 * completion end in SkipRevive. Hiding stops the tween, so a closed popup cannot skip later on its
 * own.
 */
#include "battle/GroupReviveUnit.h"

#include "battle/HeldTween.h"
#include "engine/GameObject.h"
#include "engine/Tweens.h"

void GroupReviveUnit::Awake() {
    if (engine::Button* close = buttonClose.Get()) close->onClick.AddListener([this] { SkipRevive(); });
}

void GroupReviveUnit::Show() {
    gameObject().SetActive(true);
    if (engine::Button* gem = buttonBuyWithGem.Get()) gem->gameObject().SetActive(false);
}

void GroupReviveUnit::Hide() {
    gameObject().SetActive(false);
    StopCountdown();
}

void GroupReviveUnit::StartCountDown(float duration) {
    StopCountdown();
    // The fraction is dropped for the display but kept for the tween: 5.9 starts the label at 5
    // and still takes 5.9 seconds to reach 0.
    m_Countdown = static_cast<int>(duration);
    ShowCountdown(m_Countdown);
    engine::Handle<GroupReviveUnit> self(this);
    m_TweenCountdown = engine::Tweens::To([this] { return m_Countdown; },
                                          [this](int v) {
                                              m_Countdown = v;
                                              ShowCountdown(v);
                                          },
                                          0, duration)
                           .SetEase(engine::Ease::Linear)
                           .SetTarget(this)
                           .OnComplete([self] {
                               if (GroupReviveUnit* popup = self.Get()) popup->SkipRevive();
                           });
}

void GroupReviveUnit::SetTextNumberUnitRevive(int number) {
    std::string text = ReviveUnitText;
    // The template must contain "{0}", since replace throws when find comes back empty-handed.
    // With 3 the text reads "Revive 3 Unit".
    text.replace(text.find("{0}"), 3, std::to_string(number));
    if (engine::Text* t = textReviveUnit.Get()) t->text = text;
}

void GroupReviveUnit::ShowCountdown(int seconds) {
    if (engine::Text* t = textCountdownTime.Get()) t->text = std::to_string(seconds);
}

void GroupReviveUnit::StopCountdown() {
    KillHeld(m_TweenCountdown);
    m_TweenCountdown = {};
}

void GroupReviveUnit::SkipRevive() {
    // Hiding comes first, so the countdown is already dropped when the callback runs.
    Hide();
    if (onSkipRevive) onSkipRevive();
}
