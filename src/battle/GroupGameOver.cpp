/*
 * Runs the result screen after a fight: it shows one banner with a text, the multiplier panel, and
 * then the buttons to go on or to watch an ad. HideGameOverEffect clears the last result,
 * ShowEffectGameOver picks banner and text, and ShowAfterSlotMachine brings in the buttons.
 * SetupAbButton chooses between two button layouts by repointing buttonShowAdsX3 and
 * gameOverButtonNext, so the show and hide steps work on whichever layout is current. Clicks are
 * passed out through onClickShowAdX3 and onClickNext.
 */
#include "battle/GroupGameOver.h"

#include <cmath>
#include <iterator>

#include "battle/GroupInit.h"
#include "battle/HeldTween.h"
#include "battle/SetShown.h"
#include "core/Pool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "state/Game.h"
#include "state/GameOverTextConfig.h"

const std::vector<std::string> GroupGameOver::TextWinBonus{"You've done well", "Cool", "Bravo", "Awesome!"};
const std::vector<std::string> GroupGameOver::TextLoseBonus{"Nice Try", "Good Effort!", "Could be Better!"};

namespace {
template <class T>
const T& Draw(const std::vector<T>& items) {
    // The list must not be empty. The bonus lists are filled constants, and a text band exists
    // only once a row has been pushed into it.
    return items[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(items.size())))];
}

void KillHeldTween(engine::Tween& tween) {
    KillHeld(tween);
    tween = {};
}

// The label must sit on the button's first child; with no button, no child or no Text there,
// nothing changes.
void SetFirstChildText(const engine::Handle<engine::Button>& button, const std::string& text) {
    engine::Button* b = button.Get();
    if (!b || b->gameObject().transform().childCount() == 0) return;
    if (auto* t = b->gameObject().transform().GetChild(0)->gameObject().GetComponent<engine::Text>()) t->text = text;
}
}  // namespace

// Must run before SetupAbButton repoints the handles, or one button would get two listeners and
// the other none. The callbacks are read at click time, so they may be set later.
void GroupGameOver::Awake() {
    engine::Handle<GroupGameOver> self(this);
    auto on = [](const engine::Handle<engine::Button>& button, std::function<void()> action) {
        if (engine::Button* b = button.Get()) b->onClick.AddListener(std::move(action));
    };
    on(buttonShowAdsX3, [self] {
        if (GroupGameOver* s = self.Get(); s && s->onClickShowAdX3) s->onClickShowAdX3();
    });
    on(buttonShowAdsX3New, [self] {
        GroupGameOver* s = self.Get();
        if (!s) return;
        if (s->onClickShowAdX3) s->onClickShowAdX3();
        // The callback may have destroyed this component, so the handle is looked up again before
        // the buttons are swapped.
        if (GroupGameOver* after = self.Get()) {
            SetShown(after->gameOverButtonNextNew, true);
            SetShown(after->gameOverButtonNoThanks, false);
        }
    });
    for (const auto* next : {&gameOverButtonNext, &gameOverButtonNextNew, &gameOverButtonNoThanks}) {
        on(*next, [self] {
            if (GroupGameOver* s = self.Get(); s && s->onClickNext) s->onClickNext();
        });
    }
}

void GroupGameOver::OnDestroy() {
    KillHeldTween(m_TweenButtonShowAd);
    KillHeldTween(m_TweenBlur);
    KillHeldTween(m_TweenMultiplier);
}

void GroupGameOver::SetupAbButton(bool isNoThank) {
    SetShown(buttonLayoutGroupOld, !isNoThank);
    SetShown(buttonLayoutGroupNew, isNoThank);
    // The old layout's handles are saved on the first call only; a later call could find them
    // already pointing at the new layout, and the way back would be lost.
    if (!m_HasTempButtons) {
        m_TempButtonShowAdsX3 = buttonShowAdsX3;
        m_TempButtonNext = gameOverButtonNext;
        m_HasTempButtons = true;
    }
    buttonShowAdsX3 = isNoThank ? buttonShowAdsX3New : m_TempButtonShowAdsX3;
    gameOverButtonNext = isNoThank ? gameOverButtonNoThanks : m_TempButtonNext;
}

void GroupGameOver::HideGameOverEffect(bool isWin) {
    // A reveal still pending from the last result never shows on this one.
    CancelInvoke(m_PendingNoThank);
    m_PendingNoThank = 0;
    SetShown(gameOverWin, false);
    SetShown(gameOverLose, false);
    SetShown(gameOverBonus, false);
    SetShown(multiplierObj, false);
    SetShown(buttonShowAdsX3, false);
    SetShown(gameOverButtonNext, false);
    SetShown(gameOverButtonNextNew, false);
    if (engine::Image* blur = imageBlur.Get()) {
        // An earlier fade must stop first, or two tweens would write the same alpha.
        KillHeldTween(m_TweenBlur);
        blur->color = engine::Color(0, 0, 0, 0);
        engine::Handle<engine::Image> image(blur);
        m_TweenBlur = engine::Tweens::Fade([image] { return image ? image->color.a : 0.0f; },
                                           [image](float a) {
                                               if (engine::Image* i = image.Get()) i->color.a = a;
                                           },
                                           isWin ? 0.1f : 0.5f, 1.0f)
                          .SetTarget(blur);
    }
}

void GroupGameOver::ShowEffectGameOver(bool isWin, bool isBonusLevel, float percentageUnit) {
    engine::Log::Info("percentageUnit:" + std::to_string(percentageUnit));
    SetupABTestTextGameOver();
    // A bonus level uses its own banner whether won or lost; the backgrounds below still follow
    // isWin.
    GroupGameOverWinLose* banner = isBonusLevel ? gameOverBonus.Get() : isWin ? gameOverWin.Get() : gameOverLose.Get();
    SetShown(gameOverWin, false);
    SetShown(gameOverLose, false);
    SetShown(gameOverBonus, false);
    // Reads the bands that SetupABTestTextGameOver has just rebuilt, so that call has to come
    // first.
    std::string text = GetTextByPercentage(isWin, percentageUnit);
    if (isBonusLevel) text = Draw(isWin ? TextWinBonus : TextLoseBonus);
    if (banner) {
        banner->gameObject().SetActive(true);
        banner->ShowTween();
        banner->SetText(text);
    }
    for (const auto& g : winObjs) SetShown(g, isWin && !isBonusLevel);
    for (const auto& g : loseObjs) SetShown(g, !isWin && !isBonusLevel);
    for (const auto& g : bonusObjs) SetShown(g, isBonusLevel);
    SetShown(winBG, isWin);
    SetShown(loseBG, !isWin);
    // Both buttons stay hidden until ShowAfterSlotMachine.
    SetShown(buttonShowAdsX3, false);
    SetShown(gameOverButtonNext, false);
    if (engine::GameObject* panel = multiplierObj.Get()) {
        panel->SetActive(true);
        engine::RectTransform& rect = engine::RectTransform::Of(*panel);
        // The full size is measured once, before the height is first set to 0. Measured again
        // during a running tween, it would give a partly opened panel as the target.
        if (!m_HasMultiplierSize) {
            m_MultiplierOriginalSize = rect.sizeDelta();
            m_HasMultiplierSize = true;
        }
        rect.SetSizeDelta({m_MultiplierOriginalSize.x, 0.0f});
        KillHeldTween(m_TweenMultiplier);
        engine::Handle<engine::GameObject> held(panel);
        m_TweenMultiplier = engine::Tweens::To([held] { return held ? engine::RectTransform::Of(*held).sizeDelta() : engine::Vector2{}; },
                                               [held](engine::Vector2 v) {
                                                   if (engine::GameObject* g = held.Get()) engine::RectTransform::Of(*g).SetSizeDelta(v);
                                               },
                                               m_MultiplierOriginalSize, 0.3f)
                                .SetDelay(0.7f)
                                .SetTarget(panel);
    }
}

void GroupGameOver::ShowAfterSlotMachine(bool isNoThank, int multiplier) {
    SetShown(buttonShowAdsX3, true);
    m_TweenButtonShowAd = GroupInit::AnimateButton(buttonShowAdsX3New, m_TweenButtonShowAd, 1.1f, 0.35f);
    if (isNoThank) {
        // Drops an earlier reveal, so that at most one is pending and m_PendingNoThank refers to
        // it.
        CancelInvoke(m_PendingNoThank);
        engine::Handle<GroupGameOver> self(this);
        m_PendingNoThank = Invoke(m_TimeDelayShowNoThank, [self] {
            if (GroupGameOver* s = self.Get()) s->ShowNoThank();
        });
    } else {
        SetShown(gameOverButtonNext, true);
    }
    // A multiplier of 0 leaves the labels as they are; 3 writes "x3" on the ad buttons of both
    // layouts.
    if (multiplier != 0) {
        const std::string label = "x" + std::to_string(multiplier);
        SetFirstChildText(m_HasTempButtons ? m_TempButtonShowAdsX3 : buttonShowAdsX3, label);
        SetFirstChildText(buttonShowAdsX3New, label);
    }
}

void GroupGameOver::ShowNoThank() {
    m_PendingNoThank = 0;
    SetShown(gameOverButtonNext, true);
    // If the ad button was pressed during the delay, its listener has already shown
    // gameOverButtonNextNew, so the late reveal is taken back and the two do not appear together.
    if (IsShown(gameOverButtonNextNew)) SetShown(gameOverButtonNext, false);
}

void GroupGameOver::HideButtonShowAdX3(bool isHide) {
    SetShown(m_HasTempButtons ? m_TempButtonShowAdsX3 : buttonShowAdsX3, !isHide);
    SetShown(buttonShowAdsX3New, !isHide);
}

void GroupGameOver::ActiveButtonClick(bool isActive) {
    if (engine::CanvasGroup* group = groupBtns.Get()) group->blocksRaycasts = isActive;
}

void GroupGameOver::ClearBG() {
    SetShown(winBG, false);
    SetShown(loseBG, false);
}

// Tests the button's own active flag, not its parents', so a button inside a hidden layout group
// can still count as shown.
bool GroupGameOver::IsShown(const engine::Handle<engine::Button>& button) const {
    const engine::Button* b = button.Get();
    return b && b->gameObject().activeSelf();
}

GroupGameOverWinLose* GroupGameOver::ShownBanner() const {
    for (const auto* banner : {&gameOverWin, &gameOverLose, &gameOverBonus})
        if (GroupGameOverWinLose* b = banner->Get(); b && b->gameObject().activeSelf()) return b;
    return nullptr;
}

// Rebuilds both maps from scratch on each call, so a changed version takes effect and rows do not
// pile up. Versions other than 1 and 2 use the normal set.
void GroupGameOver::SetupABTestTextGameOver() {
    const auto config = Quenzo::Pool::Get<GameOverTextConfig>();
    const int version = Quenzo::Pool::Get<Quenzo::Game>()->gameOverTextVersion;
    const std::vector<GameOverText>* set = &config->textNormal;
    if (version == 2) {
        set = &config->textTrash;
        engine::Log::Info("text set: Trash");
    } else if (version == 1) {
        set = &config->textPolite;
        engine::Log::Info("text set: Polite");
    } else {
        engine::Log::Info("text set: Normal");
    }
    m_DictTextWin.clear();
    m_DictTextLose.clear();
    for (const GameOverText& row : *set) {
        // NaN has no place in the map's ordering and would upset its lookups.
        if (std::isnan(row.condition)) continue;
        (row.isWin ? m_DictTextWin : m_DictTextLose)[row.condition].push_back(row.content);
    }
}

// Takes a fraction, while the band edges are in percent. With edges 0, 30 and 70, 0.5 becomes 50:
// upper_bound finds 70 and the step back gives 30. With no bands the text is empty.
std::string GroupGameOver::GetTextByPercentage(bool isWin, float percentage) const {
    const auto& bands = isWin ? m_DictTextWin : m_DictTextLose;
    if (bands.empty()) return "";
    const float p = percentage * 100.0f;
    // The last band whose lower edge is at or below p; the lowest when there is none (or p is NaN).
    auto band = bands.begin();
    if (!std::isnan(p)) {
        auto above = bands.upper_bound(p);
        if (above != bands.begin()) band = std::prev(above);
    }
    return Draw(band->second);
}
