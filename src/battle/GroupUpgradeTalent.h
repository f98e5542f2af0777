#pragma once
// Placeholder of the talent panel: state only. It keeps the buy button's texts and look, whether
// the watch-ad button is free and its cooldown text, and counts the times it was opened; the real
// panel with its cards replaces it.
#include <cstdint>
#include <string>

#include "engine/Component.h"

class GroupUpgradeTalent : public engine::Component {
public:
    std::string buttonBuyText, buttonBuyTextDisable;
    bool isBuyEnough = false;
    bool isWatchAdFree = false;
    std::string watchAdText;  // "FREE" or "mm:ss"
    int showCount = 0;

    void Show() { ++showCount; }
    void EnableButtonBuy(bool isEnough) { isBuyEnough = isEnough; }
    void EnableButtonWatchAd(int64_t timeRemaining);
};
