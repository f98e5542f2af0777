/*
 * Stores and restores the pending claims of the player record. Each source's array goes through
 * the ClaimsJson and ReadClaims pair, which keeps null, meaning nothing pending, apart from an
 * array. The claim-reward sequences follow their own rule and leave no key behind when there are
 * none. A new source needs a line in ClearAll, ToJson and FromStored alike.
 */
#include "state/SaveClaimData.h"

#include "engine/Resources.h"
#include "state/StoredJson.h"

namespace Quenzo {
namespace {

using Json = nlohmann::ordered_json;

Json ClaimsJson(const SaveClaimData::Claims& claims) {
    if (!claims) return Json(nullptr);
    Json list = Json::array();
    for (const auto& c : *claims) list.push_back(c.ToJson());
    return list;
}

// Has three outcomes: an absent key leaves target as it was, null unsets it, and an array replaces
// it. The claims are gathered in a local vector, so target changes only after the last one has
// been read.
void ReadClaims(const engine::AssetNode& node, const char* key, SaveClaimData::Claims& target) {
    auto child = node.Find(key);
    if (!child) return;
    if (child->IsNull()) {
        target.reset();
        return;
    }
    std::vector<ClaimData> claims;
    for (std::size_t i = 0; i < child->Size(); ++i) claims.push_back(ClaimData::FromStored(child->At(i)));
    target = std::move(claims);
}

}  // namespace

Json ClaimData::ToJson() const {
    Json j = Json::object();
    j["claimType"] = claimType;
    j["claimValue"] = claimValue;
    j["multiply"] = StoredJson::Float(multiply);
    return j;
}

ClaimData ClaimData::FromStored(const engine::AssetNode& node) {
    ClaimData c;
    node.Read("claimType", c.claimType);
    node.Read("claimValue", c.claimValue);
    StoredJson::ReadFloat(node, "multiply", c.multiply);
    return c;
}

// Leaves claimReward alone, so sequences still queued survive the call.
void SaveClaimData::ClearAll() {
    purchaseUnit.reset();
    dailyReward.reset();
    dailyRewardVip.reset();
    talentUpgrade.reset();
    pvpBattleWon.reset();
    pvpTreasure.reset();
    vendorTrade.reset();
}

Json SaveClaimData::ToJson() const {
    Json j = Json::object();
    j["purchaseUnit"] = ClaimsJson(purchaseUnit);
    j["dailyReward"] = ClaimsJson(dailyReward);
    j["dailyRewardVip"] = ClaimsJson(dailyRewardVip);
    j["talentUpgrade"] = ClaimsJson(talentUpgrade);
    j["pvpBattleWon"] = ClaimsJson(pvpBattleWon);
    j["pvpTreasure"] = ClaimsJson(pvpTreasure);
    j["vendorTrade"] = ClaimsJson(vendorTrade);
    // Unset and empty are treated alike here, unlike the arrays above, which write null or [].
    if (claimReward && !claimReward->empty()) {
        Json sequences = Json::array();
        for (const auto& sequence : *claimReward) sequences.push_back(sequence.ToJson());
        j["claimReward"] = std::move(sequences);
    }
    return j;
}

SaveClaimData SaveClaimData::FromStored(const engine::AssetNode& node) {
    SaveClaimData s;
    ReadClaims(node, "purchaseUnit", s.purchaseUnit);
    ReadClaims(node, "dailyReward", s.dailyReward);
    ReadClaims(node, "dailyRewardVip", s.dailyRewardVip);
    ReadClaims(node, "talentUpgrade", s.talentUpgrade);
    ReadClaims(node, "pvpBattleWon", s.pvpBattleWon);
    ReadClaims(node, "pvpTreasure", s.pvpTreasure);
    ReadClaims(node, "vendorTrade", s.vendorTrade);
    // The counterpart of that rule: an absent key, a null and an empty array all leave claimReward
    // unset, so a set value read from a record holds at least one sequence.
    if (auto sequences = node.Find("claimReward"); sequences && !sequences->IsNull()) {
        std::vector<ClaimRewardData> read;
        // Array order is kept, because the open sequence must stay first.
        for (std::size_t i = 0; i < sequences->Size(); ++i) read.push_back(ClaimRewardData::FromStored(sequences->At(i)));
        if (!read.empty()) s.claimReward = std::move(read);
    }
    return s;
}

}  // namespace Quenzo
