#pragma once
// The main configuration asset: holds or names every other configuration record.
//
// Load it with ConfigAssets::LoadBaseGameConfig() (state/ConfigAssets.h), which reads
// assets/config/BaseGameConfig.json and every asset it names (class tables, sets, catalogues, AI
// tables...) and checks them; a bad value is an engine::AssetError naming the file and field.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <nlohmann/json.hpp>

#include "state/AIBotConfig.h"
#include "state/BossDataMultiply.h"
#include "state/CheatData.h"
#include "state/ClassTierData.h"
#include "state/DailyMissionSet.h"
#include "state/FakeNameData.h"
#include "state/FormulaData.h"
#include "state/GroupUnit.h"
#include "state/InterDelayConfig.h"
#include "state/OrderedDictionary.h"
#include "state/ResurrectConfig.h"
#include "state/SetClassData.h"
#include "state/ShopDataConfig.h"
#include "state/StrengthBarConfig.h"

namespace engine {
class AssetNode;
}

class BaseGameConfig {
public:
    static constexpr int kFixedSlotPriceCount = 40;

    int startGold = 30;  // gold of a new player, and the balance restored for a negative one
    std::vector<std::shared_ptr<Quenzo::ClassTierData>> classTierData;  // installed into Game
    std::shared_ptr<SetClassData> classDataDefault;
    std::shared_ptr<SetClassData> classDatav4;
    std::vector<Quenzo::GroupUnit> defaultGroups;  // the board of a new player
    int startNumberAlly = 3;                       // unit count of a new player
    int startNumberEnemy = 4;                      // read by nothing
    float hurtColorTime = 0.1f;                    // seconds a hit unit is tinted
    std::vector<int> slotMachineWinRatio;          // game-over wheel weights after a win
    std::vector<int> slotMachineWinRatioFixedV1;   // read by nothing
    std::vector<int> slotMachineWinRatioFixedV2;   // read by nothing
    std::vector<int> slotMachineLoseRatio;         // ... after a loss
    std::vector<int> slotMachineLoseRatioFixedV1;  // read by nothing
    std::vector<int> slotMachineLoseRatioFixedV2;  // read by nothing
    FormulaData formulaData;
    std::shared_ptr<FakeNameData> fakeNameData;
    std::string defaultUnlockGroups;  // comma-separated slot positions owned by a new player
    std::string unlockGroupOrder;     // comma-separated order in which further slots unlock
    int firstSlotBuy = 0;             // land price parameter
    std::vector<int> slotPrice;       // land prices of the formula money version
    Quenzo::CheatData cheatData;
    StrengthBarConfig vipStrengthBarConfig;
    int watchAdTalentTimeCooldown = 900;  // seconds between two talent upgrades by rewarded ad
    std::shared_ptr<ShopDataConfig> shopData;
    std::shared_ptr<InterDelayConfig> interConfigV2;
    std::shared_ptr<ResurrectConfig> resurrectConfig;
    std::vector<std::shared_ptr<BossDataMultiply>> bossDataMultiply;
    std::shared_ptr<AIBotConfig> botConfig;  // in use
    std::shared_ptr<AIBotConfig> botConfigV1;
    std::shared_ptr<AIBotConfig> botConfigV2;
    std::shared_ptr<SetClassData> neutralUnitsV1;
    std::shared_ptr<SetClassData> groupNeutralUnitsV1;
    std::shared_ptr<SetClassData> groupNeutralUnitsV2;
    std::shared_ptr<DailyMissionSet> dailyMissions;
    std::shared_ptr<ShopDataConfig> dailyCalendarDataV1;
    std::shared_ptr<ShopDataConfig> dailyCalendarDataV2;
    std::shared_ptr<ShopDataConfig> dailyCalendarDataV3;
    std::shared_ptr<ShopDataConfig> dailyCalendarDataV4;

    // Asset form, members in declaration order (shared records written inline).
    nlohmann::ordered_json ToJson() const;

    // The 40 land prices of money table version 1 (70 x 1.16^i) and version 2 (70 x 1.14^i),
    // single precision, rounded half up; built on first use and cached.
    const std::vector<int>& slotPriceFixedV1();
    const std::vector<int>& slotPriceFixedV2();
    // Drops both cached tables.
    void ClearScriptableSave();

    // The neutral-unit set chosen by the A/B application, or neutralUnitsV1 while none was set.
    std::shared_ptr<SetClassData> neutralUnits() const { return m_NeutralUnits ? m_NeutralUnits : neutralUnitsV1; }
    void setNeutralUnits(std::shared_ptr<SetClassData> value) { m_NeutralUnits = std::move(value); }
    // The calendar reward set chosen by the A/B application, or dailyCalendarDataV1.
    std::shared_ptr<ShopDataConfig> dailyCalendarData() const {
        return m_DailyCalendarData ? m_DailyCalendarData : dailyCalendarDataV1;
    }
    void setDailyCalendarData(std::shared_ptr<ShopDataConfig> value) { m_DailyCalendarData = std::move(value); }

    // Rebuilds the boss lookup from bossDataMultiply (a later entry of a class replaces an earlier).
    void InitBossDataMultiply();
    // The band product of a boss class at `level`; logs "invalid boss class" and gives 1 for a
    // class without bands. Builds the lookup first when InitBossDataMultiply never ran.
    float GetBossDataMultiply(CharacterClass bossClass, int level);

    // Authoring aids, not called while the game runs. ResetPlayerPrefsData deletes every key of the
    // plain preference store and resets the shared player record to a new player
    // (PlayerSecret::Init). TestTalentPrice logs "{level} : {price}" for levels 1 to 199 with the
    // talent price of the current money table version (Game::fixedMoneyVer: 0 the formula, 1 the
    // first fixed table, any other the second).
    void ResetPlayerPrefsData();
    void TestTalentPrice() const;

    // Rounds half up: fraction (value - trunc(value)) >= 0.5 gives the ceiling, else the floor.
    // NaN gives 0; values beyond the int range give the nearest bound.
    static int RoundToInt(float value);

    // Parses a comma-separated list of slot positions ("1, 2,3"); false (with `error` set) when a
    // part is not an int.
    static bool TryParsePositions(std::string_view text, std::vector<int>& out, std::string* error = nullptr);

private:
    static std::vector<int> FixedSlotPrices(float growth);

    std::optional<std::vector<int>> m_SlotPriceFixedV1;
    std::optional<std::vector<int>> m_SlotPriceFixedV2;
    std::optional<Quenzo::OrderedDictionary<CharacterClass, std::shared_ptr<BossDataMultiply>>> m_BossMultiplyDict;
    std::shared_ptr<SetClassData> m_NeutralUnits;
    std::shared_ptr<ShopDataConfig> m_DailyCalendarData;
};

// Asset form: the members above by name; shared records are asset names (or inline objects).
// Besides the checks of each record it rejects: a class table without a class that can be drawn
// at level 0 (weight above 0, unlockLevel 0), a class listed twice, negative wheel weights, a
// default board outside the 40 positions or with a position twice, position strings that are
// not comma-separated ints within 0 to 39 (or repeat a position), a firstSlotBuy below 1 or above
// the new player's slot count plus one, negative land prices, and two band tables of one boss.
void ReadValue(const engine::AssetNode& node, BaseGameConfig& target);
