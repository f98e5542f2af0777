#pragma once
// The talent rules over the two talent tables and the player's talent levels: the active table's
// view by talent, the values and texts of a talent, the upgrade count and its maximum, and the
// weighted draw of the next talent to raise. Pure rules: the controller that sells upgrades owns
// one and passes the records in.
//
// The view (talent -> row, in table order, None rows left out) and the list of available talents
// (rows of weight above 0) are cached when first used after ClearCaches(); the active table is
// talentItemEntityV2 when the dispatch talent is on at that moment (V1 when V2 is not set).
//
// Values are single precision. A level is clamped to 0 ... maxLevel of its row. A talent without a
// row in the active table is a configuration fault: it reads 0 (multiplier 1), with an error once
// per talent and cache.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "state/OrderedDictionary.h"
#include "state/TalentItemEntity.h"
#include "state/TalentType.h"

namespace Quenzo {
class PlayerSecret;
}

class TalentTable {
public:
    using Row = TalentItemEntity::Param;

    // Display names and description formats by talent number; {0} is the value rounded down.
    static constexpr std::string_view TalentName[10] = {
        "Melee Health",        "Melee Attack",      "Melee Attack Speed",  "Range Health",        "Range Attack",
        "Range Attack Speed",  "Kill Gold Bonus",   "Unit Price Discount", "Slower Strength Bar", "Dispatch More Units",
    };
    static constexpr std::string_view TalentDescription[10] = {
        "All melee unit HP +{0}%",
        "All melee unit Attack +{0}%",
        "All melee unit Attack Speed +{0}%",
        "All range unit HP +{0}%",
        "All range unit Attack +{0}%",
        "All range unit Attack Speed +{0}%",
        "Bonus Gold for each kill +{0}%",
        "Unit Price Discount {0}%",
        "Strength Bar {0}% Slower",
        "Send out {0} slot(s)",
    };

    std::shared_ptr<TalentItemEntity> talentItemEntityV1;  // used normally
    std::shared_ptr<TalentItemEntity> talentItemEntityV2;  // used while the dispatch talent is on

    TalentTable() = default;
    TalentTable(std::shared_ptr<TalentItemEntity> v1, std::shared_ptr<TalentItemEntity> v2)
        : talentItemEntityV1(std::move(v1)), talentItemEntityV2(std::move(v2)) {}

    void ClearCaches();
    // The active table's rows by talent (built on first use with the given dispatch flag).
    const Quenzo::OrderedDictionary<TalentType, std::size_t>& TalentDictionary(bool isHaveDispatchTalent);
    // The talents of weight above 0, in table order.
    const std::vector<TalentType>& ListAvailableTalent(bool isHaveDispatchTalent);
    // The row of a talent in the active view, or null.
    const Row* FindRow(TalentType talentType, bool isHaveDispatchTalent);

    // The value at `level` (clamped to 0 ... maxLevel).
    float GetTalentValue(TalentType talentType, int level, bool isHaveDispatchTalent);
    // The value at the player's level (a talent without a level gets level 0 stored first), and at
    // that level minus 1: the value before the last upgrade.
    float GetTalentValue(TalentType talentType, Quenzo::PlayerSecret& player, bool isHaveDispatchTalent);
    float GetTalentValueLastLevel(TalentType talentType, Quenzo::PlayerSecret& player, bool isHaveDispatchTalent);

    // The name, and the description filled with the value rounded down ("" for Random and None).
    static std::string GetTalentName(TalentType talentType);
    static std::string GetTalentDescription(TalentType talentType, float value);

    // The sum of every level of the player's talent dictionary (saturated to the int range).
    static int UpgradeTalentCount(const Quenzo::PlayerSecret& player);
    // The sum of maxLevel over the rows of the active view.
    int MaxUpgradeCount(bool isHaveDispatchTalent);
    bool IsUpgradeMax(const Quenzo::PlayerSecret& player, bool isHaveDispatchTalent);

    // The draw weight of each row of the view, in table order, into `weights`. Per row: read the
    // player's level (storing 0 for a talent without one); 0 at or above maxLevel; else the row's
    // weight (0 for a weight below 0) when level - 4 is below the lowest level among the player's
    // entries of available talents at that moment, and 0 when it is not or there are none. Rows are
    // taken in order, so a row met before another talent's entry exists does not see that entry.
    void ComputeWeights(Quenzo::PlayerSecret& player, bool isHaveDispatchTalent, std::vector<int>& weights);
    // The weighted draw (MathHelper::GetRandomIndexByRatioList, the engine's global generator):
    // logs the weights and the table's own weights as JSON, then gives the talent drawn, or None
    // when the weights add up to 0 or less.
    TalentType DrawTalent(Quenzo::PlayerSecret& player, bool isHaveDispatchTalent);
    // Built from the entity sets (at the first read after construction or ClearCaches).
    bool built() const { return m_Built; }

private:
    void Build(bool isHaveDispatchTalent);
    const Row* RowAt(std::size_t index) const;
    void ReportMissing(TalentType talentType);

    bool m_Built = false;
    std::shared_ptr<TalentItemEntity> m_Active;  // kept alive while the view refers into it
    Quenzo::OrderedDictionary<TalentType, std::size_t> m_Dictionary;
    std::vector<TalentType> m_Available;
    std::vector<TalentType> m_ReportedMissing;
    std::vector<int> m_Weights;  // scratch of DrawTalent
};
