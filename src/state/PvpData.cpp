/*
 * Converts the PvP state to and from the JSON of the player record, and hands out the chosen
 * opponent and the next gold reward. PvpData writes and reads its opponents through PvpTuskelData,
 * which in turn passes each group of an army to GroupUnit. The keys in a ToJson must match those
 * in its FromStored, or a saved value is not read back.
 */
#include "state/PvpData.h"

#include "engine/Resources.h"
#include "state/StoredJson.h"

using Json = nlohmann::ordered_json;
using Quenzo::StoredJson::NullableString;
using Quenzo::StoredJson::ReadEnumInt;

Json PvpTuskelData::ToJson() const {
    Json j = Json::object();
    j["name"] = NullableString(name);
    j["level"] = level;
    j["totalUnitCount"] = totalUnitCount;
    // Null and an empty array are different states: null means the army is still to be generated,
    // while an empty array is a list that is set but holds nothing. FromStored keeps the two
    // apart.
    if (listTotalUnit) {
        Json list = Json::array();
        for (const auto& g : *listTotalUnit) list.push_back(g ? g->ToJson() : Json(nullptr));
        j["listTotalUnit"] = std::move(list);
    } else {
        j["listTotalUnit"] = nullptr;
    }
    // Stored as its number, so renumbering PvpRewardType would change the meaning of records
    // already saved.
    j["reward"] = static_cast<int>(reward);
    j["isCanFight"] = isCanFight;
    j["countFight"] = countFight;
    j["codeCountry"] = NullableString(codeCountry);
    return j;
}

PvpTuskelData PvpTuskelData::FromStored(const engine::AssetNode& node) {
    PvpTuskelData t;
    node.Read("name", t.name);
    node.Read("level", t.level);
    node.Read("totalUnitCount", t.totalUnitCount);
    // An absent key and a null both end as an unset list, because t starts without one.
    if (auto list = node.Find("listTotalUnit")) {
        if (list->IsNull()) {
            t.listTotalUnit.reset();
        } else {
            std::vector<std::shared_ptr<Quenzo::GroupUnit>> groups;
            for (std::size_t i = 0; i < list->Size(); ++i)
                groups.push_back(std::make_shared<Quenzo::GroupUnit>(Quenzo::GroupUnit::FromStored(list->At(i))));
            t.listTotalUnit = std::move(groups);
        }
    }
    ReadEnumInt(node, "reward", t.reward);
    node.Read("isCanFight", t.isCanFight);
    node.Read("countFight", t.countFight);
    node.Read("codeCountry", t.codeCountry);
    return t;
}

std::shared_ptr<PvpTuskelData> PvpData::GetCurrentEnemy() const {
    // The order of the tests matters: tuskels must be set before its size is asked for, and a
    // negative index is caught before the cast would turn it into a huge number. With three
    // opponents, indexes 0 to 2 pass and 3 gives nullptr.
    if (!tuskels || enemyIndex < 0 || static_cast<std::size_t>(enemyIndex) >= tuskels->size()) return nullptr;
    // The caller shares ownership with the list, so a change made through the pointer shows up in
    // the next ToJson.
    return (*tuskels)[static_cast<std::size_t>(enemyIndex)];
}

// Not const, because a read can create the value; after that, ToJson no longer writes null for it.
int64_t PvpData::nextGoldReward() {
    if (!safeNextGoldReward) safeNextGoldReward.emplace(0);
    return safeNextGoldReward->GetValue();
}

void PvpData::setNextGoldReward(int64_t value) {
    if (!safeNextGoldReward) safeNextGoldReward.emplace(0);
    safeNextGoldReward->SetValue(value);
}

Json PvpData::ToJson() const {
    Json j = Json::object();
    j["isUnlock"] = isUnlock;
    j["isFightPvp"] = isFightPvp;
    j["isHasReward"] = isHasReward;
    j["isAfterWinPvp"] = isAfterWinPvp;
    j["enemyIndex"] = enemyIndex;
    if (tuskels) {
        Json list = Json::array();
        for (const auto& t : *tuskels) list.push_back(t ? t->ToJson() : Json(nullptr));
        j["tuskels"] = std::move(list);
    } else {
        j["tuskels"] = nullptr;
    }
    j["treasureBattleCount"] = treasureBattleCount;
    j["secondsToReset"] = secondsToReset;
    j["safeNextGoldReward"] =
        safeNextGoldReward ? Quenzo::StoredJson::SafeLongJson(*safeNextGoldReward) : Json(nullptr);
    return j;
}

PvpData PvpData::FromStored(const engine::AssetNode& node) {
    PvpData p;
    node.Read("isUnlock", p.isUnlock);
    node.Read("isFightPvp", p.isFightPvp);
    node.Read("isHasReward", p.isHasReward);
    node.Read("isAfterWinPvp", p.isAfterWinPvp);
    node.Read("enemyIndex", p.enemyIndex);
    if (auto list = node.Find("tuskels")) {
        if (list->IsNull()) {
            p.tuskels.reset();
        } else {
            // Built apart and moved in whole, so the list becomes set even when the stored array
            // is empty.
            std::vector<std::shared_ptr<PvpTuskelData>> tuskels;
            for (std::size_t i = 0; i < list->Size(); ++i)
                tuskels.push_back(std::make_shared<PvpTuskelData>(PvpTuskelData::FromStored(list->At(i))));
            p.tuskels = std::move(tuskels);
        }
    }
    node.Read("treasureBattleCount", p.treasureBattleCount);
    node.Read("secondsToReset", p.secondsToReset);
    if (auto safe = node.Find("safeNextGoldReward")) {
        if (safe->IsNull())
            p.safeNextGoldReward.reset();
        else
            p.safeNextGoldReward = Quenzo::StoredJson::ReadSafeLong(*safe);
    }
    return p;
}
