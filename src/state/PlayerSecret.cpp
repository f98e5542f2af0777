/*
 * Keeps the player's progress rules and turns the whole record into JSON and back. Text passes
 * through FromJsonText and FromJson to FromStored, which fills a fresh record member by member;
 * ToJson writes the same names, so a new field must be added to both. FromStored does not call
 * AfterInit, which has to follow a load to set a missing first-open date. Several getters also
 * write: reading a talent can add an entry, and reading the interstitial count can reset it.
 */
#include "state/PlayerSecret.h"

#include <cmath>

#include "core/Pool.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "state/Game.h"
#include "state/NumberConvert.h"
#include "state/StoredJson.h"

namespace Quenzo {
namespace {

using Json = nlohmann::ordered_json;

}  // namespace

PlayerSecret::PlayerSecret() {
    // Set here and not in Init, so resetting an existing player keeps the first-open date.
    firstOpenApp = engine::DateTime::MinValue;
    Init();
}

void PlayerSecret::Init() {
    lastTimeCheckDaily = 0;
    isNoAds = false;
    highScore = 0;
    currentUnitCount = 0;
    currentPriceUnitCount = 0;
    matchVendorCount = 0;
    money = -1;
    isVibrate = true;
    isDoneTutStrengthBar = false;
    groups.clear();
    talentLevelDictionary.Clear();
    level = 0;
    countEndLevel = 0;
}

void PlayerSecret::AfterInit() {
    if (!battlePassData) battlePassData = std::make_shared<BattlePassData>();
    // MinValue marks a date never set; once filled, later calls leave it alone.
    if (firstOpenApp == engine::DateTime::MinValue) firstOpenApp = engine::DateTime::Now();
}

// Tier values 0, 0 and 3 give 1 + 1 + 8 = 10. Tiers are kept as stored, so an odd value can make
// the sum fractional or huge; summing in double and converting with FloorToInt floors the first
// and caps the second at the int maximum.
int PlayerSecret::TotalUnitCount() const {
    double sum = 0.0;
    for (const auto& g : groups) {
        if (!g || g->unitClass == CharacterClass::None) continue;
        sum += std::ldexp(1.0, static_cast<int>(g->unitTier));
    }
    return NumberConvert::FloorToInt(sum);
}

// A first lookup stores the 0, so the talent takes its place in the insertion order and appears in
// the next save.
int PlayerSecret::GetTalentLevel(TalentType talent) {
    if (const int* v = talentLevelDictionary.Find(talent)) return *v;
    talentLevelDictionary.Add(talent, 0);
    return 0;
}

void PlayerSecret::UpgradeTalent(TalentType talent) {
    const int current = GetTalentLevel(talent);
    // Set replaces the value in place, so an upgrade does not move the talent in the saved order.
    // GetTalentLevel has already made sure there is an entry, so a new talent goes from 0 to 1.
    talentLevelDictionary.Set(talent, current + 1);
}

// The offset is floored, not truncated: level 5 with offset -1.5 gives 5 - 2 = 3. Adding in 64
// bits avoids int overflow, and the result is then clamped to the int range. Game must be
// obtainable from Pool, as the pointer is used unchecked.
int PlayerSecret::GetLevelPlusOffset(int atLevel) const {
    if (!Pool::Get<Game>()->skipLevelOffset) return atLevel;
    const int64_t sum = static_cast<int64_t>(atLevel) + NumberConvert::FloorToInt(levelOffset);
    return NumberConvert::SaturateToInt(static_cast<double>(sum));
}

// The returned pointer shares the board's own record, so filling it changes the board directly.
std::shared_ptr<GroupUnit> PlayerSecret::GetSlotNextBuyUnit() const {
    for (const auto& g : groups)
        if (g && g->unitClass == CharacterClass::None) return g;
    return nullptr;
}

void PlayerSecret::CheckResetNumberInterShow() {
    const engine::DateTime today = engine::DateTime::Today();
    // Any differing date resets the count, including an earlier one after the device clock is set
    // back.
    if (currentInterShowDate.Date() != today) {
        currentInterShowDate = today;
        numberInterShow = 0;
    }
}

int PlayerSecret::GetNumberInterShow() {
    CheckResetNumberInterShow();
    return numberInterShow;
}

void PlayerSecret::IncreaseNumberInterShow(int value) {
    // The date check must come first: with 7 counted yesterday, adding 1 today has to give 1, not
    // 8.
    CheckResetNumberInterShow();
    numberInterShow += value;
}

Json PlayerSecret::ToJson() const {
    Json j = Json::object();
    j["version"] = version;
    j["isNoAds"] = isNoAds;
    j["highScore"] = highScore;
    j["currentUnitCount"] = currentUnitCount;
    j["currentPriceUnitCount"] = currentPriceUnitCount;
    j["numberCardBuy"] = numberCardBuy;
    j["numberCardBuyWithAds"] = numberCardBuyWithAds;
    j["countMerge"] = countMerge;
    j["level"] = level;
    j["levelFirstTime"] = levelFirstTime;
    j["levelOffset"] = StoredJson::Float(levelOffset);
    j["money"] = money;
    // Null records that the balance is unset, which keeps `money` in use after a reload.
    j["safeMoney"] = safeMoney ? StoredJson::SafeLongJson(*safeMoney) : Json(nullptr);
    j["totalMoney"] = totalMoney;
    j["isVibrate"] = isVibrate;
    j["isDoneTutStrengthBar"] = isDoneTutStrengthBar;
    j["countEndLevel"] = countEndLevel;
    j["lastClassUnlock"] = static_cast<int>(lastClassUnlock);
    j["isFirstUnitBuyByUnlock"] = isFirstUnitBuyByUnlock;
    Json board = Json::array();
    // A null record is written as null, and FromStored drops it on the next load.
    for (const auto& g : groups) board.push_back(g ? g->ToJson() : Json(nullptr));
    j["groups"] = std::move(board);
    j["lastTimeCheckDaily"] = lastTimeCheckDaily;
    j["dayDailyClaimed"] = dayDailyClaimed;
    j["lastDailySetIndex"] = lastDailySetIndex;
    j["haveUnlockTalent"] = haveUnlockTalent;
    j["userIDFA"] = StoredJson::NullableString(userIDFA);
    j["isShowTutTrain"] = isShowTutTrain;
    j["nextWatchAdTalentTime"] = StoredJson::Date(nextWatchAdTalentTime);
    j["lastOfflineTime"] = StoredJson::Date(lastOfflineTime);
    // An unset dictionary is written as null and an empty one as {}, and loading keeps the two
    // apart.
    if (playLevelData) {
        Json levels = Json::object();
        for (const auto& [key, data] : *playLevelData) levels[StoredJson::IntKey(key)] = data.ToJson();
        j["playLevelData"] = std::move(levels);
    } else {
        j["playLevelData"] = nullptr;
    }
    Json talents = Json::object();
    // Talents are keyed by name while classes and tiers are stored as numbers. An entry whose name
    // TalentTypes::Parse does not know is lost at the next load, so renaming a talent affects
    // existing saves.
    for (const auto& [talent, talentLevel] : talentLevelDictionary) talents[TalentTypes::Name(talent)] = talentLevel;
    j["talentLevelDictionary"] = std::move(talents);
    j["pvpData"] = pvpData ? pvpData->ToJson() : Json(nullptr);
    j["openAppCount"] = openAppCount;
    j["playerPvpName"] = StoredJson::NullableString(playerPvpName);
    j["saveClaimData"] = saveClaimData ? saveClaimData->ToJson() : Json(nullptr);
    j["matchVendorCount"] = matchVendorCount;
    j["isBoughtStarter"] = isBoughtStarter;
    j["battlePassData"] = battlePassData ? battlePassData->ToJson() : Json(nullptr);
    j["openShopCount"] = openShopCount;
    j["totalIapBought"] = StoredJson::Float(totalIapBought);
    j["firstOpenApp"] = StoredJson::Date(firstOpenApp);
    j["numberInterShow"] = numberInterShow;
    j["currentInterShowDate"] = StoredJson::Date(currentInterShowDate);
    return j;
}

// The text is compact, without indentation. With its default settings dump throws if a string
// holds invalid UTF-8.
std::string PlayerSecret::ToJsonText() const { return ToJson().dump(); }

PlayerSecret PlayerSecret::FromStored(const engine::AssetNode& node) {
    if (!node.IsObject()) node.Fail("a player record must be a JSON object");
    PlayerSecret p;
    node.Read("version", p.version);
    node.Read("isNoAds", p.isNoAds);
    node.Read("highScore", p.highScore);
    node.Read("currentUnitCount", p.currentUnitCount);
    node.Read("currentPriceUnitCount", p.currentPriceUnitCount);
    node.Read("numberCardBuy", p.numberCardBuy);
    node.Read("numberCardBuyWithAds", p.numberCardBuyWithAds);
    node.Read("countMerge", p.countMerge);
    node.Read("level", p.level);
    node.Read("levelFirstTime", p.levelFirstTime);
    StoredJson::ReadFloat(node, "levelOffset", p.levelOffset);
    node.Read("money", p.money);
    // An absent member leaves safeMoney unset, as null does, so a record that has only `money`
    // still supplies its balance.
    if (auto safe = node.Find("safeMoney")) {
        if (safe->IsNull())
            p.safeMoney.reset();
        else
            p.safeMoney = StoredJson::ReadSafeLong(*safe);
    }
    node.Read("totalMoney", p.totalMoney);
    node.Read("isVibrate", p.isVibrate);
    node.Read("isDoneTutStrengthBar", p.isDoneTutStrengthBar);
    node.Read("countEndLevel", p.countEndLevel);
    StoredJson::ReadEnumInt(node, "lastClassUnlock", p.lastClassUnlock);
    node.Read("isFirstUnitBuyByUnlock", p.isFirstUnitBuyByUnlock);
    if (auto board = node.Find("groups"); board && !board->IsNull()) {
        p.groups.clear();
        for (std::size_t i = 0; i < board->Size(); ++i) {
            const engine::AssetNode slot = board->At(i);
            // A null slot would break every reader of the board; it is left out.
            if (slot.IsNull()) {
                slot.Warn("empty board entry skipped");
                // Dropping an entry shifts list indexes but not board places, since each slot
                // carries its own position.
                continue;
            }
            p.groups.push_back(std::make_shared<GroupUnit>(GroupUnit::FromStored(slot)));
        }
    }
    node.Read("lastTimeCheckDaily", p.lastTimeCheckDaily);
    node.Read("dayDailyClaimed", p.dayDailyClaimed);
    node.Read("lastDailySetIndex", p.lastDailySetIndex);
    node.Read("haveUnlockTalent", p.haveUnlockTalent);
    node.Read("userIDFA", p.userIDFA);
    node.Read("isShowTutTrain", p.isShowTutTrain);
    StoredJson::ReadDate(node, "nextWatchAdTalentTime", p.nextWatchAdTalentTime);
    StoredJson::ReadDate(node, "lastOfflineTime", p.lastOfflineTime);
    if (auto levels = node.Find("playLevelData")) {
        if (levels->IsNull()) {
            p.playLevelData.reset();
        } else {
            auto dict = std::make_shared<OrderedDictionary<int, PlayLevelData>>();
            levels->ForEachMember([&](const std::string& key, const engine::AssetNode& value) {
                // Set is used because Add throws on a repeated key: if two key texts convert to
                // the same number, the later value wins. A null value still keeps its level, with
                // zeroed statistics.
                dict->Set(StoredJson::ReadIntKey(value, key),
                          value.IsNull() ? PlayLevelData{} : PlayLevelData::FromStored(value));
            });
            p.playLevelData = std::move(dict);
        }
    }
    if (auto talents = node.Find("talentLevelDictionary"); talents && !talents->IsNull()) {
        p.talentLevelDictionary.Clear();
        talents->ForEachMember([&](const std::string& key, const engine::AssetNode& value) {
            auto talent = TalentTypes::Parse(key);
            if (!talent) {
                value.Warn("unknown talent \"" + key + "\" skipped");
                // This leaves only the callback for the current member; the remaining talents are
                // still read.
                return;
            }
            p.talentLevelDictionary.Set(*talent, value.AsInt());
        });
    }
    if (auto pvp = node.Find("pvpData")) {
        // Unlike the claims and the battle pass, a missing PvP record is not created here, so
        // pvpData can stay null after loading.
        p.pvpData = pvp->IsNull() ? nullptr : std::make_shared<PvpData>(PvpData::FromStored(*pvp));
    }
    node.Read("openAppCount", p.openAppCount);
    node.Read("playerPvpName", p.playerPvpName);
    if (auto claims = node.Find("saveClaimData"); claims && !claims->IsNull())
        p.saveClaimData = std::make_shared<SaveClaimData>(SaveClaimData::FromStored(*claims));
    node.Read("matchVendorCount", p.matchVendorCount);
    node.Read("isBoughtStarter", p.isBoughtStarter);
    if (auto pass = node.Find("battlePassData"); pass && !pass->IsNull())
        p.battlePassData = std::make_shared<BattlePassData>(BattlePassData::FromStored(*pass));
    node.Read("openShopCount", p.openShopCount);
    StoredJson::ReadFloat(node, "totalIapBought", p.totalIapBought);
    StoredJson::ReadDate(node, "firstOpenApp", p.firstOpenApp);
    node.Read("numberInterShow", p.numberInterShow);
    StoredJson::ReadDate(node, "currentInterShowDate", p.currentInterShowDate);

    // Sub-records that an older record lacks are created at load.
    if (!p.saveClaimData) p.saveClaimData = std::make_shared<SaveClaimData>();
    // AfterInit makes the same check because a newly constructed player does not pass through
    // here.
    if (!p.battlePassData) p.battlePassData = std::make_shared<BattlePassData>();
    return p;
}

PlayerSecret PlayerSecret::FromJson(const nlohmann::ordered_json& json, std::string_view source) {
    return FromStored(engine::AssetNode(std::string(source), json));
}

// The same source name goes to the parser and to the node, so syntax errors and wrongly typed
// members are reported against one record name.
PlayerSecret PlayerSecret::FromJsonText(std::string_view text, std::string_view source) {
    const nlohmann::ordered_json json = engine::Resources::ParseJson(text, source);
    return FromJson(json, source);
}

}  // namespace Quenzo
