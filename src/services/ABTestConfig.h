#pragma once
// One A/B test definition of the services configuration.
#include <string>
#include <vector>

namespace Quenzo {

struct ABTestConfig {
    std::string KeyName;
    bool IsActive = false;
    bool IsOnlyNewInstall = false;
    bool IsOverride = false;
    std::vector<std::string> ListEventsAB;
    std::vector<int> ListRandomRatio;
    int DefaultValue = 0;
    bool IsForceValue = false;
    int ForceValue = 0;
};

}  // namespace Quenzo
