#pragma once
// The pending claims of the player record, one array per source, each unset (null) while nothing
// is pending. A source records its claim and the record is saved before the claim's screen shows;
// after the grant the source unsets its array.
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "state/ClaimData.h"
#include "state/ClaimRewardData.h"

namespace engine {
class AssetNode;
}

namespace Quenzo {

class SaveClaimData {
public:
    using Claims = std::optional<std::vector<ClaimData>>;

    Claims purchaseUnit;    // a unit purchase: one claim, or two for the card-or-ad choice
    Claims dailyReward;     // daily gift and calendar
    Claims dailyRewardVip;
    Claims talentUpgrade;   // nothing writes it
    Claims pvpBattleWon;
    Claims pvpTreasure;
    Claims vendorTrade;
    // Claim-reward sequences taken and not over: the open one first, then those queued behind it.
    // Not a pending claim of one source: ClearAll keeps it.
    std::optional<std::vector<ClaimRewardData>> claimReward;

    // Unsets the seven claim arrays.
    void ClearAll();

    // Stored form: the seven members in this order, each an array of claims or null; then
    // "claimReward", written only while a sequence is pending (readers that do not know it
    // ignore it).
    nlohmann::ordered_json ToJson() const;
    static SaveClaimData FromStored(const engine::AssetNode& node);
};

}  // namespace Quenzo
