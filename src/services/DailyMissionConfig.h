#pragma once
// One daily mission of DailyMissionModule: its key, the value that completes it, whether it may be
// skipped and for what, and the reward it earns.
#include <string>

namespace Root {

struct DailyMissionConfig {
    std::string KeyName;
    int ConditionValue = 0;
    bool IsCanSkip = false;
    int RewardEarn = 0;
    int SkipCost = 0;
};

}  // namespace Root
