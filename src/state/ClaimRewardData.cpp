/*
 * Saves an unfinished claim-reward sequence to the player record and restores it. Enums are stored
 * as plain numbers, and the order of the rewards is kept because the first one is the current one.
 * A member added to the record has to be handled in both ToJson and FromStored to survive a
 * restart.
 */
#include "state/ClaimRewardData.h"

#include "engine/Resources.h"
#include "state/StoredJson.h"

namespace Quenzo {

nlohmann::ordered_json ClaimRewardData::ToJson() const {
    using Json = nlohmann::ordered_json;
    Json list = Json::array();
    for (const RewardConfigExtend& r : rewards) {
        Json j = Json::object();
        j["type"] = static_cast<int>(r.type);
        j["unit"] = static_cast<int>(r.unit);
        j["multiply"] = StoredJson::Float(r.multiply);
        j["minValue"] = r.minValue;
        j["count"] = r.count;
        list.push_back(std::move(j));
    }
    Json j = Json::object();
    j["rewards"] = std::move(list);
    j["count"] = count;
    j["isUnlockSlotWhenNotEnough"] = isUnlockSlotWhenNotEnough;
    j["isShown"] = isShown;
    j["unitClaim"] = static_cast<int>(unitClaim);
    j["value"] = value;
    return j;
}

ClaimRewardData ClaimRewardData::FromStored(const engine::AssetNode& node) {
    ClaimRewardData d;
    // A missing list and an explicit null both leave the rewards empty.
    if (auto list = node.Find("rewards"); list && !list->IsNull()) {
        for (std::size_t i = 0; i < list->Size(); ++i) {
            const engine::AssetNode r = list->At(i);
            // A fresh reward for each row gives absent members their defaults instead of the
            // values of the row before.
            RewardConfigExtend reward;
            r.Read("type", reward.type);
            r.Read("unit", reward.unit);
            // Reads back what StoredJson::Float wrote, so the two calls must stay a pair.
            StoredJson::ReadFloat(r, "multiply", reward.multiply);
            r.Read("minValue", reward.minValue);
            r.Read("count", reward.count);
            d.rewards.push_back(reward);
        }
    }
    node.Read("count", d.count);
    node.Read("isUnlockSlotWhenNotEnough", d.isUnlockSlotWhenNotEnough);
    node.Read("isShown", d.isShown);
    node.Read("unitClaim", d.unitClaim);
    node.Read("value", d.value);
    return d;
}

}  // namespace Quenzo
