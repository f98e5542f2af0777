#pragma once
// The revive popup: revive by gem or by ad, the close button (which skips), the number of units
// to revive and the countdown. The countdown is an integer tween from
// the given seconds down to 0 over as many seconds of game time, linear, writing each value into
// textCountdownTime; when it completes the popup skips (hides, then onSkipRevive). It can be
// paused and resumed (the battle controller pauses it while the revive ad shows). Hide kills it
// without completing it.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class GroupReviveUnit : public engine::Component {
public:
    static constexpr const char* ReviveUnitText = "Revive {0} Unit";

    engine::Handle<engine::Button> buttonBuyWithGem, buttonBuyWithAds, buttonClose;
    engine::Handle<engine::Text> textReviveUnit, textBuyGemPrice, textCountdownTime;
    std::function<void()> onSkipRevive;  // set by the battle controller

    void Awake() override;
    void OnDestroy() override { m_TweenCountdown.Kill(); }

    // Shown with the gem button hidden (revive by ad only).
    void Show();
    void Hide();
    bool IsShow() const { return gameObject().activeSelf(); }
    void StartCountDown(float duration);
    void PauseCountDown() { m_TweenCountdown.Pause(); }
    void ResumeCountDown() { m_TweenCountdown.Play(); }
    void StopCountdown();
    bool IsCountingDown() const { return m_TweenCountdown.IsPlaying(); }
    void SetTextNumberUnitRevive(int number);
    // Hide, then onSkipRevive.
    void SkipRevive();

private:
    void ShowCountdown(int seconds);

    engine::Tween m_TweenCountdown;
    int m_Countdown = 0;
};
