#pragma once
// The player's persisted state: level and offset, gold, the board, unit-card counters, talents,
// the PvP state, battle-pass progress, pending claims and the counters of the meta-game features.
// One instance is shared through Pool and changed in place; the data controller loads it and
// writes it as JSON text under "PlayerData".
//
// Stored form (ToJson / FromJson): a JSON object with the fields below under their names, in
// declaration order: numbers as numbers (floats by their single-precision shortest text),
// enumeration values as ints, date-times as ISO 8601 text with their offset (the unset value as
// 0001-01-01T00:00:00), unset strings and records as null, dictionaries as objects keyed by the
// key's decimal text or, for talents, by the TalentType member name. Reading starts from a new
// record and sets the members present; absent members keep their defaults, unknown members are
// ignored, an unknown talent name is skipped with a warning, and a record without saveClaimData
// or battlePassData gets new empty ones. A member of the wrong type makes the text unreadable
// (engine::AssetError naming the member).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/SafeLong.h"
#include "engine/DateTime.h"
#include "state/BattlePassData.h"
#include "state/CharacterClass.h"
#include "state/GroupUnit.h"
#include "state/OrderedDictionary.h"
#include "state/PlayLevelData.h"
#include "state/PvpData.h"
#include "state/SaveClaimData.h"
#include "state/TalentType.h"

namespace engine {
class AssetNode;
}

namespace Quenzo {

class PlayerSecret {
public:
    static constexpr int kFormatVersion = 20190927;  // stamped into `version` at every load

    int version = 0;
    bool isNoAds = false;
    int highScore = 0;
    int currentUnitCount = 0;
    int currentPriceUnitCount = 0;
    int numberCardBuy = 0;
    int numberCardBuyWithAds = 0;
    int countMerge = 0;
    int level = 0;           // index of the current level from 0 (shown as level + 1)
    int levelFirstTime = 0;
    float levelOffset = 0.0f;
    int64_t money = -1;      // the balance of old records; read only while safeMoney is unset
    std::optional<SafeLong> safeMoney;  // the gold balance
    int64_t totalMoney = 0;
    bool isVibrate = true;
    bool isDoneTutStrengthBar = false;
    int countEndLevel = 0;
    CharacterClass lastClassUnlock = CharacterClass::PunchMan;
    bool isFirstUnitBuyByUnlock = false;
    std::vector<std::shared_ptr<GroupUnit>> groups;  // the board: one record per owned slot
    int64_t lastTimeCheckDaily = 0;                  // ticks
    int dayDailyClaimed = 0;
    int lastDailySetIndex = 0;
    bool haveUnlockTalent = false;
    std::optional<std::string> userIDFA;
    bool isShowTutTrain = false;
    engine::DateTime nextWatchAdTalentTime;
    engine::DateTime lastOfflineTime;
    std::shared_ptr<OrderedDictionary<int, PlayLevelData>> playLevelData;
    OrderedDictionary<TalentType, int> talentLevelDictionary;
    std::shared_ptr<PvpData> pvpData;
    int openAppCount = 0;
    std::optional<std::string> playerPvpName;
    std::shared_ptr<SaveClaimData> saveClaimData;
    // The pending claims, created empty when the record has none yet.
    SaveClaimData& Claims() {
        if (!saveClaimData) saveClaimData = std::make_shared<SaveClaimData>();
        return *saveClaimData;
    }
    int matchVendorCount = 0;
    bool isBoughtStarter = false;
    std::shared_ptr<BattlePassData> battlePassData;
    int openShopCount = 0;
    float totalIapBought = 0.0f;
    engine::DateTime firstOpenApp;
    int numberInterShow = 0;
    engine::DateTime currentInterShowDate;

    // A new player: firstOpenApp unset, then Init().
    PlayerSecret();

    // Resets to a new player: lastTimeCheckDaily 0, isNoAds false, highScore 0, both unit counts 0,
    // matchVendorCount 0, money -1, isVibrate true, isDoneTutStrengthBar false, an empty board and
    // talent dictionary, level 0, countEndLevel 0. Other fields keep their values.
    void Init();
    // After every load: creates battlePassData when unset, and sets firstOpenApp to the device's
    // local now while it is unset.
    void AfterInit();

    void SetLevel(int newLevel) {
        level = newLevel;
        countEndLevel = 0;
    }
    // The board's worth in Tier1 units: the floor of the sum of 2^unitTier over the slots, empty
    // slots counting 0.
    int TotalUnitCount() const;
    // The talent's level, storing 0 first for a talent without an entry.
    int GetTalentLevel(TalentType talent);
    void UpgradeTalent(TalentType talent);
    // level + floor(levelOffset) while Game::skipLevelOffset is on, else the level unchanged.
    int GetLevelPlusOffset() const { return GetLevelPlusOffset(level); }
    int GetLevelPlusOffset(int atLevel) const;
    // The first slot of the board, in list order, whose class is None; nullptr when none.
    std::shared_ptr<GroupUnit> GetSlotNextBuyUnit() const;

    // The interstitial count belongs to one local calendar date: on another date it starts again
    // at 0 for today.
    void CheckResetNumberInterShow();
    int GetNumberInterShow();
    void IncreaseNumberInterShow(int value);

    void SaveRealMoneyBuyIap(float price) { totalIapBought += price; }
    int GetCurrentMaxCityLevel() const { return level; }

    // ---- stored form ----
    nlohmann::ordered_json ToJson() const;
    std::string ToJsonText() const;
    // Reads a stored record (see the header comment); `source` names it in errors.
    static PlayerSecret FromJson(const nlohmann::ordered_json& json, std::string_view source = "PlayerData");
    static PlayerSecret FromJsonText(std::string_view text, std::string_view source = "PlayerData");
    static PlayerSecret FromStored(const engine::AssetNode& node);
};

}  // namespace Quenzo
