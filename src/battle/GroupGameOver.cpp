#include "battle/GroupGameOver.h"

#include <cmath>
#include <iterator>

#include "core/Pool.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "state/Game.h"
#include "state/GameOverTextConfig.h"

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
    engine::Log::Info("percentageUnit:" + std::to_string(percentage));
    SetupABTestTextGameOver();
    const auto& bonusTexts = win ? TextWinBonus : TextLoseBonus;
    if (bonus && !bonusTexts.empty())
        resultText = bonusTexts[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(bonusTexts.size())))];
    else
        resultText = GetTextByPercentage(win, percentage);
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
    m_WinTexts.clear();
    m_LoseTexts.clear();
    for (const GameOverText& row : *set) {
        if (std::isnan(row.condition)) continue;
        (row.isWin ? m_WinTexts : m_LoseTexts)[row.condition].push_back(row.content);
    }
}

std::string GroupGameOver::GetTextByPercentage(bool win, float percentage) const {
    const auto& bands = win ? m_WinTexts : m_LoseTexts;
    if (bands.empty()) return "";
    const float p = percentage * 100.0f;
    // The last band whose lower edge is at or below p; the lowest when there is none (or p is NaN).
    auto band = bands.begin();
    if (!std::isnan(p)) {
        auto above = bands.upper_bound(p);
        if (above != bands.begin()) band = std::prev(above);
    }
    const auto& texts = band->second;
    return texts[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(texts.size())))];
}
