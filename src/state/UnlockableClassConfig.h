#pragma once
// The classes shown by the unlock-card tutorial.
#include <memory>
#include <vector>
#include <nlohmann/json.hpp>

#include "state/ClassTierData.h"

namespace engine {
class AssetNode;
}

class UnlockableClassConfig {
public:
    std::vector<std::shared_ptr<Quenzo::ClassTierData>> unlockableClassList;

    // Asset form, members in declaration order (shared records written inline).
    nlohmann::ordered_json ToJson() const;
};

// Asset form: {"unlockableClassList": [class assets]}; a class listed twice is an error.
void ReadValue(const engine::AssetNode& node, UnlockableClassConfig& target);
