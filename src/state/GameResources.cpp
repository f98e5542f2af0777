/*
 * Converts GameResources between its asset node and JSON under the same member names. Loading
 * stops at a missing reward table before the icon and sprite names are read.
 */
#include "state/GameResources.h"

#include "engine/Resources.h"

void ReadValue(const engine::AssetNode& node, GameResources& target) {
    target.rewardBattlePassV1 = node["rewardBattlePassV1"].Ref<RewardItemEntity>();
    // RewardBattlePass() hands this pointer out unchecked, so an unresolved reference is reported
    // here at load.
    if (!target.rewardBattlePassV1) node["rewardBattlePassV1"].Fail("the battle-pass table is required");
    node.Read("listIconGold", target.listIconGold);
    node.Read("listIconGem", target.listIconGem);
    node.Read("listCardCharacterStar", target.listCardCharacterStar);
    node.Read("archerSpr", target.archerSpr);
    node.Read("battlePassFree", target.battlePassFree);
    node.Read("battlePassPremium", target.battlePassPremium);
}

nlohmann::ordered_json GameResources::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    // A record built without loading has no table and writes null instead of dereferencing the
    // pointer.
    j["rewardBattlePassV1"] = rewardBattlePassV1 ? rewardBattlePassV1->ToJson() : nlohmann::ordered_json(nullptr);
    j["listIconGold"] = listIconGold;
    j["listIconGem"] = listIconGem;
    j["listCardCharacterStar"] = listCardCharacterStar;
    j["archerSpr"] = archerSpr;
    j["battlePassFree"] = battlePassFree;
    j["battlePassPremium"] = battlePassPremium;
    return j;
}
