/*
 * Reads prices, items and whole catalogues from asset nodes, writes them back as JSON, and offers
 * a lookup of the items by id. The lookup is a separate dictionary filled from `datas`, sharing
 * the item objects with it. Reading a catalogue refills `datas` but leaves an existing dictionary
 * alone, so ReloadDictItem has to run after such a change.
 */
#include "state/ShopDataConfig.h"
#include "state/StoredJson.h"

#include "engine/Resources.h"

void ShopDataConfig::ReloadDictItem() {
    if (!m_DictShopItem) m_DictShopItem.emplace();
    m_DictShopItem->Clear();
    for (const auto& item : datas) {
        // A null item has no id to be stored under, so it is skipped here, while ToJson still
        // writes it as null.
        if (item) m_DictShopItem->Set(item->id, item);
    }
}

Quenzo::OrderedDictionary<std::string, std::shared_ptr<ShopItemConfig>>& ShopDataConfig::DictShopItem() {
    // Only a missing dictionary triggers the build; an existing one is returned as it stands, even
    // if it is empty. The caller gets the member itself, so a later reload changes what it sees.
    if (!m_DictShopItem) ReloadDictItem();
    return *m_DictShopItem;
}

void ReadValue(const engine::AssetNode& node, Price& target) {
    node.Require("priceType", target.priceType);
    node.Require("value", target.value);
    // Zero passes, so an item may be free; a NaN fails the comparison.
    node["value"].Check(target.value >= 0.0f, "a price must not be negative");
}

void ReadValue(const engine::AssetNode& node, ShopItemConfig& target) {
    node.Require("id", target.id);
    node["id"].Check(!target.id.empty(), "an item needs an id");
    node.Require("rewards", target.rewards);
    node.Require("price", target.price);
}

void ReadValue(const engine::AssetNode& node, ShopDataConfig& target) {
    const engine::AssetNode list = node["datas"];
    // Emptied before the items are read, so a null item in third place leaves the first two in the
    // target.
    target.datas.clear();
    for (std::size_t i = 0; i < list.Size(); ++i) {
        auto item = list.At(i).Ref<ShopItemConfig>();
        if (!item) list.At(i).Fail("an item must not be null");
        target.datas.push_back(std::move(item));
    }
}

nlohmann::ordered_json Price::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["priceType"] = Quenzo::ResourceTypes::Name(priceType);
    j["value"] = Quenzo::StoredJson::Float(value);
    return j;
}

nlohmann::ordered_json ShopItemConfig::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["id"] = id;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& r : rewards) list.push_back(r.ToJson());
    j["rewards"] = std::move(list);
    j["price"] = price.ToJson();
    return j;
}

nlohmann::ordered_json ShopDataConfig::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& item : datas) list.push_back(item ? item->ToJson() : nlohmann::ordered_json(nullptr));
    j["datas"] = std::move(list);
    return j;
}
