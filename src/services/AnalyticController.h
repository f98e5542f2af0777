#pragma once
// Reports the start of every level to analytics, through the service hub:
//   "play_level"            value n, {"level": n, "strength_value": s, "level_offset": floor(offset)}
//   "play_level_<n>"        value 1, no parameters, on milestone levels (IsMilestoneLevel)
//   "play_level_first_time" value n, the same parameters, the first time a level index is played
// where n is the shown level (the player's stored level index + 1) and s the strength-bar value
// of the battle being set up.
#include <functional>

#include "core/BaseBehaviour.h"

namespace Quenzo {

class ServicesController;

class AnalyticController : public BaseBehaviour {
public:
    // Called by the battle set-up just before it raises "GamePlay.INIT_LEVEL". Reads and updates
    // the player record (levelFirstTime).
    void PushPlayLevelEvent();

    // Every level up to 50, then every level that is a multiple of floor(10^(d - 1) * 0.5), d being
    // the number of decimal digits: every 5th to 99, every 50th to 999, every 500th to 9999, ...
    static bool IsMilestoneLevel(int shownLevel);

    // Developer check: logs every milestone level from 0 to 99999.
    static void TestPushEvent();

    // The current strength-bar value of the battle controller (the battle layer sets it; 0 when
    // unset).
    std::function<int()> strengthValueSource;

private:
    ServicesController* Hub();
};

}  // namespace Quenzo
