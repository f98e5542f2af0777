#include "battle/GroupGameOver.h"

#include "engine/GameObject.h"

namespace {
void Show(const engine::Handle<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.Get()) b->gameObject().SetActive(shown);
}
void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* g = object.Get()) g->SetActive(shown);
}
}  // namespace

void GroupGameOver::Awake() {
    if (engine::Button* b = buttonShowAdsX3.Get())
        b->onClick.AddListener([this] {
            if (onClickShowAdX3) onClickShowAdX3();
        });
    if (engine::Button* b = gameOverButtonNext.Get())
        b->onClick.AddListener([this] {
            if (onClickNext) onClickNext();
        });
}

void GroupGameOver::HideGameOverEffect(bool win) {
    isWin = win;
    Show(multiplierObj, false);
    Show(buttonShowAdsX3, false);
    Show(gameOverButtonNext, false);
}

void GroupGameOver::ShowEffectGameOver(bool win, bool bonus, float percentage) {
    isWin = win;
    isBonusLevel = bonus;
    percentageUnit = percentage;
    ++effectShowCount;
    Show(buttonShowAdsX3, false);
    Show(gameOverButtonNext, false);
    Show(multiplierObj, true);
}

void GroupGameOver::ShowAfterSlotMachine(bool isNoThank, int value) {
    ++afterSlotMachineCount;
    isHaveNoThank = isNoThank;
    Show(buttonShowAdsX3, true);
    Show(gameOverButtonNext, true);
    multiplier = value;
    if (value != 0) multiplierText = "x" + std::to_string(value);
}

void GroupGameOver::HideButtonShowAdX3(bool isHide) { Show(buttonShowAdsX3, !isHide); }

bool GroupGameOver::IsShown(const engine::Handle<engine::Button>& button) const {
    const engine::Button* b = button.Get();
    return b && b->gameObject().activeSelf();
}
