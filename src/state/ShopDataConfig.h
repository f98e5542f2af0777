#pragma once
// A catalogue of items: the shop, and the calendar reward sets.
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "state/OrderedDictionary.h"
#include "state/ShopItemConfig.h"

namespace engine {
class AssetNode;
}

class ShopDataConfig {
public:
    std::vector<std::shared_ptr<ShopItemConfig>> datas;

    // Creates the dictionary when missing, clears it and stores every item of `datas` under its id
    // in array order (a later item with the same id replaces the earlier one).
    void ReloadDictItem();
    // The id dictionary; built by ReloadDictItem, built here on first use when it never ran.
    Quenzo::OrderedDictionary<std::string, std::shared_ptr<ShopItemConfig>>& DictShopItem();

    // Asset form, members in declaration order (shared records written inline).
    nlohmann::ordered_json ToJson() const;

private:
    std::optional<Quenzo::OrderedDictionary<std::string, std::shared_ptr<ShopItemConfig>>> m_DictShopItem;
};

// Asset form: {"datas": [items by asset name or inline]}.
void ReadValue(const engine::AssetNode& node, ShopDataConfig& target);
