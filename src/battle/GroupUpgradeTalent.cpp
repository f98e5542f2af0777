#include "battle/GroupUpgradeTalent.h"

#include <cstdio>

void GroupUpgradeTalent::EnableButtonWatchAd(int64_t timeRemaining) {
    isWatchAdFree = timeRemaining <= 0;
    if (isWatchAdFree) {
        watchAdText = "FREE";
        return;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(timeRemaining / 60),
                  static_cast<long long>(timeRemaining % 60));
    watchAdText = text;
}
