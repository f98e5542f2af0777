/*
 * Ties each name to a pointer to the matching bool or int member of Game, so that text can pick
 * the field to read or change. The accessors look the name up through Find, which walks the table
 * from Fields, check the kind of the row, and then apply its member pointer to the Game the caller
 * passes in. The table holds no values and no reference to an instance, so the same rows serve any
 * Game object. It is filled on first use and never changes afterwards, so no call has to come
 * before another.
 */
#include "state/GameFieldRegistry.h"

namespace Quenzo {

// Returns the same vector on every call, so pointers to its rows stay valid until static
// destruction at exit. Members that are neither bool nor int, such as the float battleTime and the
// enum neutralUnitType, have no row, because Field has no pointer type for them.
const std::vector<GameFieldRegistry::Field>& GameFieldRegistry::Fields() {
    // A row gives the name, the kind, the bool pointer and the int pointer, with nullptr in the
    // slot its kind does not use. The compiler rejects an int member in the bool slot, but it does
    // not notice a kind that disagrees with the filled slot, a misspelt name or a forgotten row,
    // so check these by hand when adding a field. As a local static the table is built once, at
    // the first call, even if several threads arrive together, and it is ready for callers that
    // run during static initialisation.
    static const std::vector<Field> fields = {
        {"levelStartShowInter", Kind::Int, nullptr, &Game::levelStartShowInter},
        {"isAutoPlay", Kind::Bool, &Game::isAutoPlay, nullptr},
        {"isPlayFakePvp", Kind::Bool, &Game::isPlayFakePvp, nullptr},
        {"isCollectFakePvpData", Kind::Bool, &Game::isCollectFakePvpData, nullptr},
        {"isCheatEnemyUnits", Kind::Bool, &Game::isCheatEnemyUnits, nullptr},
        {"isDragUnit", Kind::Bool, &Game::isDragUnit, nullptr},
        {"isDebugReset", Kind::Bool, &Game::isDebugReset, nullptr},
        {"isTutShow", Kind::Bool, &Game::isTutShow, nullptr},
        {"isCardPriceCountAds", Kind::Bool, &Game::isCardPriceCountAds, nullptr},
        {"lastSlotMachineMultiply", Kind::Int, nullptr, &Game::lastSlotMachineMultiply},
        {"isBuyUnitInThisFight", Kind::Bool, &Game::isBuyUnitInThisFight, nullptr},
        {"isBuyUnitAdsInThisFight", Kind::Bool, &Game::isBuyUnitAdsInThisFight, nullptr},
        {"cheatCodeShowPlayLevelCount", Kind::Bool, &Game::cheatCodeShowPlayLevelCount, nullptr},
        {"isBossScaleByHP", Kind::Bool, &Game::isBossScaleByHP, nullptr},
        {"isHasLevelBoss", Kind::Bool, &Game::isHasLevelBoss, nullptr},
        {"isHasBossMoneySplash", Kind::Bool, &Game::isHasBossMoneySplash, nullptr},
        {"isLimitAdsToBuyUnit", Kind::Bool, &Game::isLimitAdsToBuyUnit, nullptr},
        {"skipLevelOffset", Kind::Bool, &Game::skipLevelOffset, nullptr},
        {"cameraAllyOnly", Kind::Bool, &Game::cameraAllyOnly, nullptr},
        {"isHaveBombUnit", Kind::Bool, &Game::isHaveBombUnit, nullptr},
        {"isHaveUnlockTutorialScreen", Kind::Bool, &Game::isHaveUnlockTutorialScreen, nullptr},
        {"removeInterOnUnlockLevel", Kind::Bool, &Game::removeInterOnUnlockLevel, nullptr},
        {"bouncyActiveButton", Kind::Bool, &Game::bouncyActiveButton, nullptr},
        {"haveLowChanceToBuy2StarUnit", Kind::Bool, &Game::haveLowChanceToBuy2StarUnit, nullptr},
        {"isOpenVipPanel", Kind::Bool, &Game::isOpenVipPanel, nullptr},
        {"levelUnlockArena", Kind::Int, nullptr, &Game::levelUnlockArena},
        {"isHaveNotification", Kind::Bool, &Game::isHaveNotification, nullptr},
        {"isHaveBonusBossLevel", Kind::Bool, &Game::isHaveBonusBossLevel, nullptr},
        {"isAllyAlwaysLiveInBonusBoss", Kind::Bool, &Game::isAllyAlwaysLiveInBonusBoss, nullptr},
        {"isHaveLevelProgressBar", Kind::Bool, &Game::isHaveLevelProgressBar, nullptr},
        {"isHaveNoThank", Kind::Bool, &Game::isHaveNoThank, nullptr},
        {"isHaveUnitTakeDamageEffect", Kind::Bool, &Game::isHaveUnitTakeDamageEffect, nullptr},
        {"isHoldFight", Kind::Bool, &Game::isHoldFight, nullptr},
        {"isEffectCoinBurst", Kind::Bool, &Game::isEffectCoinBurst, nullptr},
        {"isItemDropInFight", Kind::Bool, &Game::isItemDropInFight, nullptr},
        {"isRandomMultiplierButtonAdsGameOver", Kind::Bool, &Game::isRandomMultiplierButtonAdsGameOver, nullptr},
        {"isSimpleBombEffect", Kind::Bool, &Game::isSimpleBombEffect, nullptr},
        {"isRandomDailyGift", Kind::Bool, &Game::isRandomDailyGift, nullptr},
        {"isPushOverUnit", Kind::Bool, &Game::isPushOverUnit, nullptr},
        {"isHaveAdditionalStrengthBar", Kind::Bool, &Game::isHaveAdditionalStrengthBar, nullptr},
        {"isUseEasierLevelBoss", Kind::Bool, &Game::isUseEasierLevelBoss, nullptr},
        {"gameOverTextVersion", Kind::Int, nullptr, &Game::gameOverTextVersion},
        {"isOldHighTierMaterials", Kind::Bool, &Game::isOldHighTierMaterials, nullptr},
        {"isBouncyButtonShowAdsBuyUnit", Kind::Bool, &Game::isBouncyButtonShowAdsBuyUnit, nullptr},
        {"isUnitCount", Kind::Bool, &Game::isUnitCount, nullptr},
        {"isBoomBounceImpact", Kind::Bool, &Game::isBoomBounceImpact, nullptr},
        {"isEffectCoinByUnitKilled", Kind::Bool, &Game::isEffectCoinByUnitKilled, nullptr},
        {"isCameraPerspective", Kind::Bool, &Game::isCameraPerspective, nullptr},
        {"isHaveTalents", Kind::Bool, &Game::isHaveTalents, nullptr},
        {"isHaveNoAdSubscribe", Kind::Bool, &Game::isHaveNoAdSubscribe, nullptr},
        {"isUnitPooling", Kind::Bool, &Game::isUnitPooling, nullptr},
        {"isCharacterEffectLevel", Kind::Bool, &Game::isCharacterEffectLevel, nullptr},
        {"isNewMultiplyGameOver", Kind::Bool, &Game::isNewMultiplyGameOver, nullptr},
        {"isVipDailyGift", Kind::Bool, &Game::isVipDailyGift, nullptr},
        {"isGameOverTextByHpPercentage", Kind::Bool, &Game::isGameOverTextByHpPercentage, nullptr},
        {"isHaveWatchAdTalents", Kind::Bool, &Game::isHaveWatchAdTalents, nullptr},
        {"isHaveFakePvpForABTest", Kind::Bool, &Game::isHaveFakePvpForABTest, nullptr},
        {"isAutoOpenSubscriptionPopup", Kind::Bool, &Game::isAutoOpenSubscriptionPopup, nullptr},
        {"enemyMergeVersion", Kind::Int, nullptr, &Game::enemyMergeVersion},
        {"pvpBalanceVersion", Kind::Int, nullptr, &Game::pvpBalanceVersion},
        {"isHaveSecretVendor", Kind::Bool, &Game::isHaveSecretVendor, nullptr},
        {"isNewPvpEnemyBalance", Kind::Bool, &Game::isNewPvpEnemyBalance, nullptr},
        {"isCheckOnlinePvp", Kind::Bool, &Game::isCheckOnlinePvp, nullptr},
        {"isInterFallbackForReward", Kind::Bool, &Game::isInterFallbackForReward, nullptr},
        {"isEnemyDeadByTrainEarnMoney", Kind::Bool, &Game::isEnemyDeadByTrainEarnMoney, nullptr},
        {"isHaveWarningTrain", Kind::Bool, &Game::isHaveWarningTrain, nullptr},
        {"isHaveDailyGift", Kind::Bool, &Game::isHaveDailyGift, nullptr},
        {"isHaveMiniShop", Kind::Bool, &Game::isHaveMiniShop, nullptr},
        {"isDynamicInter", Kind::Bool, &Game::isDynamicInter, nullptr},
        {"popupRateUsType", Kind::Int, nullptr, &Game::popupRateUsType},
        {"deadByCarAnim", Kind::Int, nullptr, &Game::deadByCarAnim},
        {"isHaveReviveUnit", Kind::Bool, &Game::isHaveReviveUnit, nullptr},
        {"isHaveFullShop", Kind::Bool, &Game::isHaveFullShop, nullptr},
        {"isVendorDelayBtnClose", Kind::Bool, &Game::isVendorDelayBtnClose, nullptr},
        {"isVendorTextV2", Kind::Bool, &Game::isVendorTextV2, nullptr},
        {"isVendorUpgradeStar", Kind::Bool, &Game::isVendorUpgradeStar, nullptr},
        {"isEnemyAI", Kind::Bool, &Game::isEnemyAI, nullptr},
        {"isEnemyPerfectMove", Kind::Bool, &Game::isEnemyPerfectMove, nullptr},
        {"isEnemyPerfectDead", Kind::Bool, &Game::isEnemyPerfectDead, nullptr},
        {"isHavePerfectRun", Kind::Bool, &Game::isHavePerfectRun, nullptr},
        {"isHaveVipPack", Kind::Bool, &Game::isHaveVipPack, nullptr},
        {"isEnemyMergeFixedAmount", Kind::Bool, &Game::isEnemyMergeFixedAmount, nullptr},
        {"enemyMergeFixedAmount", Kind::Int, nullptr, &Game::enemyMergeFixedAmount},
        {"isHaveNeutralUnit", Kind::Bool, &Game::isHaveNeutralUnit, nullptr},
        {"levelUnlockNeutral", Kind::Int, nullptr, &Game::levelUnlockNeutral},
        {"isSwapColor", Kind::Bool, &Game::isSwapColor, nullptr},
        {"isHaveNewMap", Kind::Bool, &Game::isHaveNewMap, nullptr},
        {"isAutoMergeAlwaysShow", Kind::Bool, &Game::isAutoMergeAlwaysShow, nullptr},
        {"is6GoldPack", Kind::Bool, &Game::is6GoldPack, nullptr},
        {"isHaveTutTrain", Kind::Bool, &Game::isHaveTutTrain, nullptr},
        {"battlePassRewardVersion", Kind::Int, nullptr, &Game::battlePassRewardVersion},
        {"isHaveBattlePass", Kind::Bool, &Game::isHaveBattlePass, nullptr},
        {"battlePassUnlockLevel", Kind::Int, nullptr, &Game::battlePassUnlockLevel},
        {"isBattlePassHaveConfirmPurchase", Kind::Bool, &Game::isBattlePassHaveConfirmPurchase, nullptr},
        {"isPopupShow", Kind::Bool, &Game::isPopupShow, nullptr},
        {"fixedMoneyVer", Kind::Int, nullptr, &Game::fixedMoneyVer},
        {"goldPerLevelWin", Kind::Int, nullptr, &Game::goldPerLevelWin},
        {"isFixedMoneyLose", Kind::Bool, &Game::isFixedMoneyLose, nullptr},
        {"goldPerCard", Kind::Int, nullptr, &Game::goldPerCard},
        {"isHaveDailyMission", Kind::Bool, &Game::isHaveDailyMission, nullptr},
        {"levelUnlockDailyMission", Kind::Int, nullptr, &Game::levelUnlockDailyMission},
        {"isHaveTimeCard", Kind::Bool, &Game::isHaveTimeCard, nullptr},
        {"isHaveSpecialOffer", Kind::Bool, &Game::isHaveSpecialOffer, nullptr},
        {"isHaveDailyCalendar", Kind::Bool, &Game::isHaveDailyCalendar, nullptr},
        {"isHaveDispatchTalent", Kind::Bool, &Game::isHaveDispatchTalent, nullptr},
        {"isHaveUserClassification", Kind::Bool, &Game::isHaveUserClassification, nullptr},
        {"randomUnitSeed", Kind::Int, nullptr, &Game::randomUnitSeed},
    };
    return fields;
}

// Linear search with an exact, case-sensitive comparison: "isautoplay" does not find isAutoPlay.
// The first match wins, so a second row with the same name would never be reached. Every read or
// write by name pays for this walk; code that runs often should use the member directly.
const GameFieldRegistry::Field* GameFieldRegistry::Find(std::string_view name) {
    // The loop variable must stay a reference: the address returned has to be that of the row in
    // the static table, not of a copy that ends with the iteration.
    for (const auto& f : Fields())
        if (f.name == name) return &f;
    // An empty name ends here too, as does the name of a Game member without a row, so callers
    // must test the result before using it.
    return nullptr;
}

// An empty optional means there is no such bool, while a flag that is off comes back as an
// optional holding false. On a fresh Game isAutoPlay gives a held false, which still counts as
// true in a plain if on the optional, so callers must look at the value itself.
std::optional<bool> GameFieldRegistry::GetBool(const Game& game, std::string_view name) {
    const Field* f = Find(name);
    // The null test comes first, so the kind is read only from a real row. The kind test then
    // stops an int name such as goldPerCard, whose boolField is null; applying a null member
    // pointer is undefined behaviour.
    if (!f || f->kind != Kind::Bool) return std::nullopt;
    return game.*(f->boolField);
}

// The result tells whether the write took place, not what was stored: setting isHoldFight to false
// returns true.
bool GameFieldRegistry::SetBool(Game& game, std::string_view name, bool value) {
    const Field* f = Find(name);
    if (!f || f->kind != Kind::Bool) return false;
    // Changes this one member and nothing else. SetEnemyPerfectMove and SetEnemyPerfectDead switch
    // two flags together, so making the same change by name takes two writes.
    game.*(f->boolField) = value;
    return true;
}

// A bool is not converted to a number: on a fresh Game goldPerLevelWin gives 150, while
// isHaveTalents gives an empty optional rather than 0.
std::optional<int> GameFieldRegistry::GetInt(const Game& game, std::string_view name) {
    const Field* f = Find(name);
    if (!f || f->kind != Kind::Int) return std::nullopt;
    return game.*(f->intField);
}

// Stores the value as given, with no range check, so negative numbers go in as well. Getters
// computed from the field follow at their next call: 200 in goldPerLevelWin makes goldPerLevelLose
// return 200 / 3 = 66, and 2 in enemyMergeVersion makes lessEnemyAfterLevel100 true.
bool GameFieldRegistry::SetInt(Game& game, std::string_view name, int value) {
    const Field* f = Find(name);
    // A bool name is refused even for the values 0 and 1, and the game is left unchanged.
    if (!f || f->kind != Kind::Int) return false;
    game.*(f->intField) = value;
    return true;
}

}  // namespace Quenzo
