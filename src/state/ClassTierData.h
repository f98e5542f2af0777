#pragma once
// The configuration asset of one unit class: its card draw weight, unlock levels and tier rows.
#include <memory>
#include <optional>
#include <vector>
#include <nlohmann/json.hpp>

#include "state/CharacterClass.h"
#include "state/CharacterGroupTier.h"
#include "state/OrderedDictionary.h"
#include "state/UnitValueConfig.h"

namespace engine {
class AssetNode;
}

namespace Quenzo {

class ClassTierData {
public:
    CharacterClass unitClass = CharacterClass::PunchMan;
    int weight = 0;            // draw weight for the next unit card (0 = never drawn)
    int unlockLevel = 0;       // a draw at level L excludes the class while L < unlockLevel
    int unlockLevelEnemy = 0;  // level from which enemy armies may use the class
    // The tier rows. Rows are shared objects: the tier lookup keeps the rows it was built from.
    std::vector<std::shared_ptr<UnitValueConfig>> tierConfig;

    // The row of `tier`, or nullptr when the class has none. The first call builds the lookup
    // from tierConfig (a tier that appears twice throws DuplicateKeyError); it is never rebuilt.
    UnitValueConfig* GetUnitValue(CharacterGroupTier tier);

    // True while `tier` is below Game::maxUnitTier.
    static bool IsCanUpgrade(CharacterGroupTier tier);
    // The tier after a merge: the smaller of Game::maxUnitTier and tier + 1.
    static CharacterGroupTier GetTierUpgradeFrom(CharacterGroupTier tier);

    // Authoring aid: for every row index e from 5 on, in increasing order, hitPoint and attack of
    // row e become 12 times those of row e - 5.
    void InitHighTierUnit();
    // Does nothing.
    void AutoSetHighTierUnitData() {}

    // Asset form, members in declaration order (shared records written inline).
    nlohmann::ordered_json ToJson() const;

private:
    std::optional<OrderedDictionary<CharacterGroupTier, std::shared_ptr<UnitValueConfig>>> m_DictValue;
};

// Asset form: {"unitClass", "weight", "unlockLevel", "unlockLevelEnemy", "tierConfig": [rows]}.
// Rejects negative weights and unlock levels, an empty tier table and a tier listed twice.
void ReadValue(const engine::AssetNode& node, ClassTierData& target);

}  // namespace Quenzo
