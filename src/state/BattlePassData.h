#pragma once
// Battle-pass progress of the player record: season number to that season's progress.
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "state/BattlePassSeasonData.h"
#include "state/IBattlePassSeason.h"
#include "state/OrderedDictionary.h"

namespace engine {
class AssetNode;
}

class BattlePassData {
public:
    using Seasons = Quenzo::OrderedDictionary<int, std::shared_ptr<BattlePassSeasonData>>;

    // Unset in a new record and in stored records without it; created on first use.
    std::optional<Seasons> dictionaryBattlePassSeason;

    // The season dictionary, created empty when missing.
    Seasons& GetDictionaryDictionary();
    // The season's record, created empty and stored when missing (the same object on every call).
    std::shared_ptr<BattlePassSeasonData> GetSeasonData(int season);
    // GetSeasonData of the current season number (from SeasonSource()).
    std::shared_ptr<BattlePassSeasonData> GetCurrentSeasonData();

    // The process-wide source of the current season; the calendar one until another is set
    // (null restores it).
    static IBattlePassSeason& SeasonSource();
    static void SetSeasonSource(std::shared_ptr<IBattlePassSeason> source);
    static void ResetForTests() { SetSeasonSource(nullptr); }

    // Stored form: {"dictionaryBattlePassSeason": {"<season>": {...}, ...} or null}.
    nlohmann::ordered_json ToJson() const;
    static BattlePassData FromStored(const engine::AssetNode& node);
};
