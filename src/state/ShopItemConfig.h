#pragma once
// One catalogue item: its key, its rewards and its price.
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "state/Price.h"
#include "state/RewardConfigExtend.h"

namespace engine {
class AssetNode;
}

class ShopItemConfig {
public:
    std::string id;
    std::vector<RewardConfigExtend> rewards;
    Price price;

    // Asset form, members in declaration order (shared records written inline).
    nlohmann::ordered_json ToJson() const;
};

// Asset form: {"id", "rewards", "price"}; the id must not be empty.
void ReadValue(const engine::AssetNode& node, ShopItemConfig& target);
