/*
 * Keeps battle-pass progress per season and converts it to and from the stored JSON. Callers
 * usually ask for the current season: its number comes from a replaceable source, and the matching
 * record is created in the dictionary on first request. Records are handed out as shared pointers,
 * so a change made through one is what ToJson later writes.
 */
#include "state/BattlePassData.h"

#include "engine/DateTime.h"
#include "engine/Resources.h"
#include "state/StoredJson.h"

using Json = nlohmann::ordered_json;

Json BattlePassSeasonData::ToJson() const {
    Json j = Json::object();
    j["isPremium"] = isPremium;
    j["killCount"] = killCount;
    j["listLevelGiftReceivedFree"] = listLevelGiftReceivedFree;
    j["listLevelGiftReceivedPremium"] = listLevelGiftReceivedPremium;
    return j;
}

// Starts from a default record, so members absent from the stored data stay at not premium, zero
// kills and empty gift lists.
BattlePassSeasonData BattlePassSeasonData::FromStored(const engine::AssetNode& node) {
    BattlePassSeasonData s;
    node.Read("isPremium", s.isPremium);
    node.Read("killCount", s.killCount);
    node.Read("listLevelGiftReceivedFree", s.listLevelGiftReceivedFree);
    node.Read("listLevelGiftReceivedPremium", s.listLevelGiftReceivedPremium);
    return s;
}

BattlePassData::Seasons& BattlePassData::GetDictionaryDictionary() {
    if (!dictionaryBattlePassSeason) dictionaryBattlePassSeason.emplace();
    return *dictionaryBattlePassSeason;
}

std::shared_ptr<BattlePassSeasonData> BattlePassData::GetSeasonData(int season) {
    Seasons& seasons = GetDictionaryDictionary();
    // `slot` is a reference into the dictionary, so assigning to it stores the new record. The
    // test covers both a season just added and one held as null.
    auto& slot = seasons[season];
    if (!slot) slot = std::make_shared<BattlePassSeasonData>();
    return slot;
}

std::shared_ptr<BattlePassSeasonData> BattlePassData::GetCurrentSeasonData() {
    return GetSeasonData(SeasonSource().CurrentSeason());
}

namespace {
std::shared_ptr<IBattlePassSeason>& InstalledSeasonSource() {
    static std::shared_ptr<IBattlePassSeason> source;
    return source;
}
}  // namespace

IBattlePassSeason& BattlePassData::SeasonSource() {
    static CalendarBattlePassSeason calendar;
    std::shared_ptr<IBattlePassSeason>& installed = InstalledSeasonSource();
    // The reference is to an object owned by the installed pointer, so do not hold it across a
    // SetSeasonSource call, which may destroy that object.
    return installed ? *installed : calendar;
}

void BattlePassData::SetSeasonSource(std::shared_ptr<IBattlePassSeason> source) {
    InstalledSeasonSource() = std::move(source);
}

int CalendarBattlePassSeason::CurrentSeason() {
    const engine::DateTime start(2020, 3, 17, engine::DateTimeKind::Local);
    // Dividing ticks by ticks per day drops the part day. Day 0 up to day kSeasonTotalDays - 1
    // give season 1, and day kSeasonTotalDays starts season 2.
    const int64_t days = (engine::DateTime::Now() - start).Ticks() / engine::TimeSpan::TicksPerDay;
    return static_cast<int>(days / kSeasonTotalDays + 1);
}

Json BattlePassData::ToJson() const {
    Json j = Json::object();
    // Null is written for a dictionary never created and {} for an empty one; FromStored keeps the
    // two apart.
    if (!dictionaryBattlePassSeason) {
        j["dictionaryBattlePassSeason"] = nullptr;
        return j;
    }
    Json seasons = Json::object();
    for (const auto& [season, data] : *dictionaryBattlePassSeason)
        seasons[Quenzo::StoredJson::IntKey(season)] = data ? data->ToJson() : Json(nullptr);
    j["dictionaryBattlePassSeason"] = std::move(seasons);
    return j;
}

BattlePassData BattlePassData::FromStored(const engine::AssetNode& node) {
    BattlePassData b;
    auto dict = node.Find("dictionaryBattlePassSeason");
    if (!dict || dict->IsNull()) return b;
    Seasons seasons;
    dict->ForEachMember([&](const std::string& key, const engine::AssetNode& value) {
        const int season = Quenzo::StoredJson::ReadIntKey(value, key);
        // A null season reads as an empty one, so that no holder meets a missing record.
        auto data = std::make_shared<BattlePassSeasonData>(
            value.IsNull() ? BattlePassSeasonData{} : BattlePassSeasonData::FromStored(value));
        seasons.Set(season, std::move(data));
    });
    b.dictionaryBattlePassSeason = std::move(seasons);
    return b;
}
