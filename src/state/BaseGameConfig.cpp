/*
 * Loads the main game configuration from an asset node, checks it, writes it back as JSON and
 * serves a few values derived from it. ReadValue fills the target member by member and tests a
 * group once the values it depends on are in, so its order matters; ToJson writes the same keys.
 * Slot prices and the boss lookup are built on first request and kept in optionals, until
 * ClearScriptableSave drops the prices or InitBossDataMultiply rebuilds the lookup. Nothing here
 * locks these caches, so calls that may build one must not run at the same time.
 */
#include "state/BaseGameConfig.h"
#include "state/StoredJson.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <set>

#include "core/Pool.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "state/ClassSetReading.h"
#include "state/Game.h"
#include "state/NumberConvert.h"
#include "state/PlayerSecret.h"

// Computes price i as 70 x growth^i from the base price, not from the previous rounded price, so
// rounding errors do not add up along the table. With growth 1.16 the list starts 70, 81 (from
// 81.2), 94 (from 94.19); with 1.14 it starts 70, 80 (from 79.8), 91 (from 90.97).
std::vector<int> BaseGameConfig::FixedSlotPrices(float growth) {
    std::vector<int> prices;
    prices.reserve(kFixedSlotPriceCount);
    prices.push_back(70);
    for (int i = 1; i < kFixedSlotPriceCount; ++i) {
        // The power is taken in double and stored as a float, the product is a float.
        const float power = static_cast<float>(std::pow(static_cast<double>(growth), static_cast<double>(i)));
        prices.push_back(RoundToInt(70.0f * power));
    }
    return prices;
}

const std::vector<int>& BaseGameConfig::slotPriceFixedV1() {
    // The returned reference points into the optional, so it ends when ClearScriptableSave resets
    // it or the config is destroyed; copy the list to keep it longer.
    if (!m_SlotPriceFixedV1) m_SlotPriceFixedV1 = FixedSlotPrices(1.16f);
    return *m_SlotPriceFixedV1;
}

const std::vector<int>& BaseGameConfig::slotPriceFixedV2() {
    if (!m_SlotPriceFixedV2) m_SlotPriceFixedV2 = FixedSlotPrices(1.14f);
    return *m_SlotPriceFixedV2;
}

void BaseGameConfig::ClearScriptableSave() {
    m_SlotPriceFixedV1.reset();
    m_SlotPriceFixedV2.reset();
}

void BaseGameConfig::InitBossDataMultiply() {
    // Calling emplace discards any earlier lookup and starts empty, so entries removed from
    // bossDataMultiply do not linger. Changes to that list show up in GetBossDataMultiply only
    // after another call of this method.
    m_BossMultiplyDict.emplace();
    for (const auto& entry : bossDataMultiply)
        if (entry) m_BossMultiplyDict->Set(entry->bossClass, entry);
}

// Finds the band table of the class and lets it work out the factor for the level. An unknown
// class is not fatal: the neutral factor 1 leaves whatever it multiplies unchanged, and the log
// entry is the only sign.
float BaseGameConfig::GetBossDataMultiply(CharacterClass bossClass, int level) {
    if (!m_BossMultiplyDict) InitBossDataMultiply();
    const auto* entry = m_BossMultiplyDict->Find(bossClass);
    // Find gives a pointer to the stored shared pointer, so there are two things to test: that the
    // class has an entry, and that the entry holds a table.
    if (!entry || !*entry) {
        engine::Log::Error("invalid boss class");
        return 1.0f;
    }
    return (*entry)->GetMultiply(level);
}

void BaseGameConfig::ResetPlayerPrefsData() {
    // The store is emptied before Init runs; in the other order, anything Init saved there would
    // be deleted again.
    engine::PreferenceStore::Default().DeleteAll();
    Quenzo::Pool::Get<Quenzo::PlayerSecret>()->Init();
}

void BaseGameConfig::TestTalentPrice() const {
    const int version = Quenzo::Pool::Get<Quenzo::Game>()->fixedMoneyVer;
    for (int level = 1; level < 200; ++level) {
        int price = 0;
        if (version == 0)
            price = formulaData.TalentPrice(level);
        else if (version == 1)
            price = FormulaData::TalentPriceFixedV1(level);
        else
            price = FormulaData::TalentPriceFixedV2(level);
        engine::Log::Info(std::to_string(level) + " : " + std::to_string(price));
    }
}

int BaseGameConfig::RoundToInt(float value) { return Quenzo::NumberConvert::RoundHalfUpToInt(value); }

// Cuts the text at commas, trims blanks around each part and converts it, so "1, 2,3" gives 1, 2,
// 3. An empty text or a trailing comma yields an empty part and fails. On failure `out` is left
// empty, never half filled. Range and duplicates are not judged here; ReadPositions does that.
bool BaseGameConfig::TryParsePositions(std::string_view text, std::vector<int>& out, std::string* error) {
    out.clear();
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(',', start);
        // After a trailing comma `start` equals the text length, which substr accepts and answers
        // with an empty part.
        std::string_view part = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        while (!part.empty() && std::isspace(static_cast<unsigned char>(part.front()))) part.remove_prefix(1);
        while (!part.empty() && std::isspace(static_cast<unsigned char>(part.back()))) part.remove_suffix(1);
        int value = 0;
        const char* first = part.data();
        const char* last = first + part.size();
        // std::from_chars does not accept a leading plus sign, so it is stepped over first; a lone
        // "+" then leaves nothing to parse and is caught by first == last below.
        if (!part.empty() && *first == '+') ++first;
        auto [ptr, ec] = std::from_chars(first, last, value);
        // The error code catches non-numbers and values beyond int, such as 99999999999; ptr !=
        // last catches leftovers, such as the "x" in "3x".
        if (part.empty() || first == last || ec != std::errc() || ptr != last) {
            if (error) *error = "\"" + std::string(part) + "\" is not an int position";
            out.clear();
            return false;
        }
        out.push_back(value);
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

namespace {

// Keeps the raw text in `target`, since that is the form the config stores and writes back, and
// returns the parsed positions for the caller's own checks.
std::vector<int> ReadPositions(const engine::AssetNode& node, std::string& target) {
    node.ReadTo(target);
    std::vector<int> positions;
    std::string error;
    if (!BaseGameConfig::TryParsePositions(target, positions, &error)) node.Fail(error);
    std::set<int> seen;
    for (int p : positions) {
        node.Check(p >= 0 && p < Quenzo::Game::MAX_SLOT_UNLOCK,
                   "position " + std::to_string(p) + " is outside the board (0 to 39)");
        node.Check(seen.insert(p).second, "position " + std::to_string(p) + " is listed twice");
    }
    return positions;
}

// Element i of `target` matches element i of the node's list, so a negative weight is reported at
// its own place. An optional list that is absent skips the checks, and one that is present may be
// empty.
void ReadWeights(const engine::AssetNode& node, const char* key, std::vector<int>& target, bool required) {
    if (required)
        node.Require(key, target);
    else
        node.Read(key, target);
    if (auto list = node.Find(key)) {
        for (std::size_t i = 0; i < target.size(); ++i)
            if (target[i] < 0) list->At(i).Fail("a draw weight must not be negative");
        if (required) list->Check(!target.empty(), "needs at least one weight");
    }
}

template <class T>
void RequireRef(const engine::AssetNode& node, const char* key, std::shared_ptr<T>& target) {
    // Failing on the member node rather than on its parent lets the error point at the key that
    // lacks its record.
    const engine::AssetNode member = node[key];
    target = member.template Ref<T>();
    if (!target) member.Fail("is required");
}

}  // namespace

// Writes straight into `target`, so a read that fails part way leaves the earlier members already
// changed; discard the object in that case.
void ReadValue(const engine::AssetNode& node, BaseGameConfig& target) {
    node.Read("startGold", target.startGold);
    Quenzo::ReadClassList(node["classTierData"], target.classTierData);
    // New players start at level 0, so at least one class needs a positive weight and an unlock
    // level of 0 or less. The loop dereferences each entry and relies on ReadClassList leaving no
    // null among them.
    bool drawableAtZero = false;
    for (const auto& c : target.classTierData)
        if (c->weight > 0 && c->unlockLevel <= 0) drawableAtZero = true;
    node["classTierData"].Check(drawableAtZero, "needs a class that can be drawn at level 0 (weight above 0, unlockLevel 0)");
    RequireRef(node, "classDataDefault", target.classDataDefault);
    RequireRef(node, "classDatav4", target.classDatav4);

    node.Require("defaultGroups", target.defaultGroups);
    {
        const engine::AssetNode list = node["defaultGroups"];
        std::set<int> seen;
        for (std::size_t i = 0; i < target.defaultGroups.size(); ++i) {
            const int p = target.defaultGroups[i].position;
            const engine::AssetNode at = list.At(i)["position"];
            at.Check(p >= 0 && p < Quenzo::Game::MAX_SLOT_UNLOCK, "position outside the board (0 to 39)");
            at.Check(seen.insert(p).second, "position " + std::to_string(p) + " is listed twice");
        }
    }
    node.Read("startNumberAlly", target.startNumberAlly);
    node.Read("startNumberEnemy", target.startNumberEnemy);
    node.Read("hurtColorTime", target.hurtColorTime);
    ReadWeights(node, "slotMachineWinRatio", target.slotMachineWinRatio, true);
    ReadWeights(node, "slotMachineWinRatioFixedV1", target.slotMachineWinRatioFixedV1, false);
    ReadWeights(node, "slotMachineWinRatioFixedV2", target.slotMachineWinRatioFixedV2, false);
    ReadWeights(node, "slotMachineLoseRatio", target.slotMachineLoseRatio, true);
    ReadWeights(node, "slotMachineLoseRatioFixedV1", target.slotMachineLoseRatioFixedV1, false);
    ReadWeights(node, "slotMachineLoseRatioFixedV2", target.slotMachineLoseRatioFixedV2, false);
    node.Require("formulaData", target.formulaData);
    RequireRef(node, "fakeNameData", target.fakeNameData);

    // These positions are kept for the slot count below, while the unlockGroupOrder result is
    // dropped because that call only loads and validates the text.
    const std::vector<int> defaultUnlock = ReadPositions(node["defaultUnlockGroups"], target.defaultUnlockGroups);
    ReadPositions(node["unlockGroupOrder"], target.unlockGroupOrder);
    node.Require("firstSlotBuy", target.firstSlotBuy);
    {
        // Counts the distinct slots a new player has, from both the unlock list and the default
        // board, so defaultGroups and defaultUnlockGroups must be read before this. With unlock
        // positions 0, 1, 2 and board positions 2 and 5, the set is 0, 1, 2, 5: four slots, and
        // firstSlotBuy may be 1 to 5.
        std::set<int> owned(defaultUnlock.begin(), defaultUnlock.end());
        for (const auto& g : target.defaultGroups) owned.insert(g.position);
        const int slots = static_cast<int>(owned.size());
        node["firstSlotBuy"].Check(target.firstSlotBuy >= 1 && target.firstSlotBuy <= slots + 1,
                                   "must be within 1 and the new player's slot count plus one (" +
                                       std::to_string(slots + 1) + ")");
    }
    node.Require("slotPrice", target.slotPrice);
    {
        const engine::AssetNode list = node["slotPrice"];
        list.Check(!target.slotPrice.empty(), "needs at least one price");
        for (std::size_t i = 0; i < target.slotPrice.size(); ++i)
            if (target.slotPrice[i] < 0) list.At(i).Fail("a price must not be negative");
    }
    node.Require("cheatData", target.cheatData);
    node.Read("vipStrengthBarConfig", target.vipStrengthBarConfig);
    node.Read("watchAdTalentTimeCooldown", target.watchAdTalentTimeCooldown);
    RequireRef(node, "shopData", target.shopData);
    RequireRef(node, "interConfigV2", target.interConfigV2);
    RequireRef(node, "resurrectConfig", target.resurrectConfig);
    {
        const engine::AssetNode list = node["bossDataMultiply"];
        // Clearing first makes a repeated read replace the tables instead of appending to them.
        target.bossDataMultiply.clear();
        std::set<int> bosses;
        for (std::size_t i = 0; i < list.Size(); ++i) {
            auto entry = list.At(i).Ref<BossDataMultiply>();
            // The null test has to come before the duplicate test, which dereferences the entry.
            // Duplicates are refused because InitBossDataMultiply would silently keep just the
            // last table of a class.
            if (!entry) list.At(i).Fail("a boss table must not be null");
            if (!bosses.insert(static_cast<int>(entry->bossClass)).second)
                list.At(i).Fail("a second table for " + CharacterClasses::Name(entry->bossClass));
            target.bossDataMultiply.push_back(std::move(entry));
        }
    }
    RequireRef(node, "botConfig", target.botConfig);
    RequireRef(node, "botConfigV1", target.botConfigV1);
    RequireRef(node, "botConfigV2", target.botConfigV2);
    RequireRef(node, "neutralUnitsV1", target.neutralUnitsV1);
    RequireRef(node, "groupNeutralUnitsV1", target.groupNeutralUnitsV1);
    RequireRef(node, "groupNeutralUnitsV2", target.groupNeutralUnitsV2);
    RequireRef(node, "dailyMissions", target.dailyMissions);
    RequireRef(node, "dailyCalendarDataV1", target.dailyCalendarDataV1);
    RequireRef(node, "dailyCalendarDataV2", target.dailyCalendarDataV2);
    RequireRef(node, "dailyCalendarDataV3", target.dailyCalendarDataV3);
    RequireRef(node, "dailyCalendarDataV4", target.dailyCalendarDataV4);
}

namespace {

// An unset record becomes JSON null, which keeps the key in the output; ReadValue refuses such a
// null for the records it requires.
template <class T>
nlohmann::ordered_json RefJson(const std::shared_ptr<T>& value) {
    return value ? value->ToJson() : nlohmann::ordered_json(nullptr);
}

}  // namespace

// The ordered JSON type keeps insertion order, so the order of these assignments is the order in
// the output. The sets chosen through setNeutralUnits and setDailyCalendarData and the built
// caches are left out, as they are runtime state.
nlohmann::ordered_json BaseGameConfig::ToJson() const {
    using Json = nlohmann::ordered_json;
    Json j = Json::object();
    j["startGold"] = startGold;
    j["classTierData"] = Quenzo::ClassListJson(classTierData);
    j["classDataDefault"] = RefJson(classDataDefault);
    j["classDatav4"] = RefJson(classDatav4);
    Json board = Json::array();
    for (const auto& g : defaultGroups) {
        Json slot = Json::object();
        slot["unitClass"] = CharacterClasses::Name(g.unitClass);
        slot["unitTier"] = CharacterGroupTiers::Name(g.unitTier);
        slot["position"] = g.position;
        board.push_back(std::move(slot));
    }
    j["defaultGroups"] = std::move(board);
    j["startNumberAlly"] = startNumberAlly;
    j["startNumberEnemy"] = startNumberEnemy;
    j["hurtColorTime"] = Quenzo::StoredJson::Float(hurtColorTime);
    j["slotMachineWinRatio"] = slotMachineWinRatio;
    j["slotMachineWinRatioFixedV1"] = slotMachineWinRatioFixedV1;
    j["slotMachineWinRatioFixedV2"] = slotMachineWinRatioFixedV2;
    j["slotMachineLoseRatio"] = slotMachineLoseRatio;
    j["slotMachineLoseRatioFixedV1"] = slotMachineLoseRatioFixedV1;
    j["slotMachineLoseRatioFixedV2"] = slotMachineLoseRatioFixedV2;
    j["formulaData"] = formulaData.ToJson();
    j["fakeNameData"] = RefJson(fakeNameData);
    j["defaultUnlockGroups"] = defaultUnlockGroups;
    j["unlockGroupOrder"] = unlockGroupOrder;
    j["firstSlotBuy"] = firstSlotBuy;
    j["slotPrice"] = slotPrice;
    j["cheatData"] = cheatData.ToJson();
    j["vipStrengthBarConfig"] = vipStrengthBarConfig.ToJson();
    j["watchAdTalentTimeCooldown"] = watchAdTalentTimeCooldown;
    j["shopData"] = RefJson(shopData);
    j["interConfigV2"] = RefJson(interConfigV2);
    j["resurrectConfig"] = RefJson(resurrectConfig);
    Json bosses = Json::array();
    for (const auto& b : bossDataMultiply) bosses.push_back(RefJson(b));
    j["bossDataMultiply"] = std::move(bosses);
    j["botConfig"] = RefJson(botConfig);
    j["botConfigV1"] = RefJson(botConfigV1);
    j["botConfigV2"] = RefJson(botConfigV2);
    j["neutralUnitsV1"] = RefJson(neutralUnitsV1);
    j["groupNeutralUnitsV1"] = RefJson(groupNeutralUnitsV1);
    j["groupNeutralUnitsV2"] = RefJson(groupNeutralUnitsV2);
    j["dailyMissions"] = RefJson(dailyMissions);
    j["dailyCalendarDataV1"] = RefJson(dailyCalendarDataV1);
    j["dailyCalendarDataV2"] = RefJson(dailyCalendarDataV2);
    j["dailyCalendarDataV3"] = RefJson(dailyCalendarDataV3);
    j["dailyCalendarDataV4"] = RefJson(dailyCalendarDataV4);
    return j;
}
