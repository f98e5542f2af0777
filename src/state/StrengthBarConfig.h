#pragma once
// Zone edges of the strength bar, lower edges on the closeness scale v = 1 - P (P the arrow's
// distance from the centre as a fraction of the half-length).
#include <nlohmann/json.hpp>

namespace engine {
class AssetNode;
}

struct StrengthBarConfig {
    float oopsValue = 0.5f;
    float goodValue = 0.7f;
    float greatValue = 0.9f;
    float awesomeValue = 0.95f;
    float perfectValue = 1.0f;

    // Asset form, members in declaration order (shared records written inline).
    nlohmann::ordered_json ToJson() const;
};

// Asset form: the five edges (absent ones keep the defaults); each within 0 to 1 and in
// non-decreasing order.
void ReadValue(const engine::AssetNode& node, StrengthBarConfig& target);
