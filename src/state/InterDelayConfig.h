#pragma once
// Interstitial counts of the day from which the gap between interstitials grows to 45, 60, 90 and
// 120 seconds (0 switches a step off; inter30CountRequire is not consulted).
#include <nlohmann/json.hpp>

namespace engine {
class AssetNode;
}

class InterDelayConfig {
public:
    int inter30CountRequire = 0;
    int inter45CountRequire = 0;
    int inter60CountRequire = 0;
    int inter90CountRequire = 0;
    int inter120CountRequire = 0;

    // Asset form, members in declaration order (shared records written inline).
    nlohmann::ordered_json ToJson() const;
};

// Asset form: the five counts; negative counts are rejected.
void ReadValue(const engine::AssetNode& node, InterDelayConfig& target);
