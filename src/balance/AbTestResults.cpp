/*
 * Replays the outcome of finished A/B tests as a fixed table of small functions, which ApplyAll
 * calls from top to bottom on one shared context. The functions write to the same game record,
 * configuration and battle target, so a field's final value is the one from the last row that sets
 * it. Some steps also read a flag that an earlier row left behind. Moving a row can therefore
 * change the starting rules even if no function is edited.
 */
#include "balance/AbTestResults.h"

#include "services/RunningPlatform.h"

namespace {

using Quenzo::Game;

// Several of these values are replaced further down: the 60 s ad delay ends at 30 in 20191108, and
// the bomb unit is switched off again in 20191227.
void ResultAbValue20191007(AbTestContext& c) {
    Game& g = c.game;
    c.SetRules20191007();
    c.SetupUnlockLevelABTest(c.assets.classUnlockAbTest2.get());
    g.cameraAllyOnly = true;
    g.haveLowChanceToBuy2StarUnit = true;
    c.target.SetupCameraABTest();
}

// The button set-up receives isHaveNoThank as an argument, so the flag has to be assigned before
// that call.
void ResultAbValue20191014(AbTestContext& c) {
    Game& g = c.game;
    g.isHaveBonusBossLevel = true;
    g.isAllyAlwaysLiveInBonusBoss = true;
    g.isHaveLevelProgressBar = false;
    g.isHaveNoThank = false;
    g.isHaveUnitTakeDamageEffect = true;
    c.target.SetBonusBossConfigAllyCantLose();
    c.target.SetupGameOverAbButton(g.isHaveNoThank);
}

// The progress bar call passes on isHaveLevelProgressBar, which this step does not set; it is
// false because 20191014 ran before.
void ResultAbValue20191018(AbTestContext& c) {
    Game& g = c.game;
    g.isItemDropInFight = false;
    g.isHaveAdditionalStrengthBar = false;
    g.isUseEasierLevelBoss = false;
    g.isHoldFight = false;
    g.isEffectCoinBurst = true;
    // The tier limit is a static member shared by the whole program, not part of this Game object.
    // It goes from Tier10 here to Tier20 in 20200506 and back to Tier10 in 20200603.
    Game::maxUnitTier = CharacterGroupTier::Tier10;
    c.target.ResetHoldFight();
    c.target.SetLevelProgressBar(g.isHaveLevelProgressBar);
}

void ResultAbValue20191025(AbTestContext& c) {
    Game& g = c.game;
    g.isUnitCount = true;
    g.isRandomDailyGift = true;
    // The platform choice lasts only until the next step, which sets version 1 on every platform.
    g.gameOverTextVersion = Root::RunningPlatform::IsAndroid() ? 2 : 1;
    g.setLessEnemyAfterLevel100(false);
    g.isOldHighTierMaterials = false;
}

// Reverses the take-damage effect that 20191014 turned on. Its own simple bomb effect is in turn
// switched off by 20191108.
void ResultAbValue20191101(AbTestContext& c) {
    Game& g = c.game;
    g.isHaveTalents = true;
    g.isHaveNoAdSubscribe = false;
    g.isUnitPooling = true;
    g.isCharacterEffectLevel = true;
    g.isSimpleBombEffect = true;
    c.target.SetFullAdsDelayTime(60.0f);
    c.target.ShowTalentButton(g.isHaveTalents);
    g.isHaveUnitTakeDamageEffect = false;
    g.gameOverTextVersion = 1;
}

void ResultAbValue20191108(AbTestContext& c) {
    Game& g = c.game;
    g.isAutoOpenSubscriptionPopup = false;
    g.isCameraPerspective = false;
    g.isHaveWatchAdTalents = true;
    g.isHaveFakePvpForABTest = true;
    g.isSimpleBombEffect = false;
    // The last ad delay set by the results, so 30 s is what the live variants and remote settings
    // start from.
    c.target.SetFullAdsDelayTime(30.0f);
    g.isGameOverTextByHpPercentage = true;
}

// 20191227 later copies timeConfigV3 over the same pooled table. If V3 has fewer ranges, the ones
// past its end keep the times set here.
void TimeConfig1(AbTestContext& c) { c.SetupTimeConfig(c.assets.timeConfig1.get()); }

// Takes the bomb unit out in two ways, by its flag and by a grenade thrower weight of 0. The
// battle area 0 chosen here gives way to area 1 in the next step.
void ResultAbValueBrantic20191227(AbTestContext& c) {
    Game& g = c.game;
    c.target.SetAbBattleArea(0);
    g.isHaveBombUnit = false;
    c.SetGrenadeThrowerWeight(0);
    g.archerActiveTag = "battle_area";
    c.SetupTimeConfig(c.assets.timeConfigV3.get());
}

void ResultAbValueBrantic20200114(AbTestContext& c) { c.target.SetAbBattleArea(1); }

void ResultAbValueBrantic20200131(AbTestContext& c) {
    Game& g = c.game;
    g.isDynamicInter = false;
    g.isEnemyDeadByTrainEarnMoney = true;
    g.isHaveWarningTrain = false;
    g.isHaveDailyGift = true;
    g.isHaveMiniShop = true;
    // The layout call follows the shop flags so that it can work from their new values; 20200207
    // keeps the same order.
    c.target.ShopReLayout();
}

void ResultAbValueBrantic20200207(AbTestContext& c) {
    Game& g = c.game;
    g.isHaveReviveUnit = false;
    g.isHaveFullShop = false;
    c.SwitchClassSet(c.config.classDataDefault);
    g.isHasLevelBoss = false;
    c.target.ShopReLayout();
}

// The perfect run set here is switched off by 20200318 and on again by 20200401, so it ends up on.
void ResultAbValueBrantic20200219(AbTestContext& c) {
    Game& g = c.game;
    g.isHaveSecretVendor = true;
    g.powerEnemyAI = -1.0f;
    g.isEnemyAI = true;
    c.config.botConfig = c.config.botConfigV1;
    g.isHavePerfectRun = true;
    g.isVendorUpgradeStar = true;
    g.isVendorDelayBtnClose = true;
    g.isVendorTextV2 = true;
}

void ResultAbValueBrantic20200226(AbTestContext& c) {
    Game& g = c.game;
    g.isHaveTalents = true;
    g.battleTime = 20.0f;
    g.isHaveVipPack = true;
    g.isEnemyMergeFixedAmount = true;
    g.enemyMergeFixedAmount = 90;
}

void ResultAbValueBrantic20200304(AbTestContext& c) {
    Game& g = c.game;
    g.isSwapColor = false;
    g.isHaveNewMap = false;
    g.isHaveNeutralUnit = true;
    g.enemyMergeFixedAmount = 90;
    g.battleTime = 20.0f;
}

// Two of these flags are turned round later: 20200401 brings the six-gold pack back, and 20200408
// stops the permanent merge display.
void ResultAbValueBrantic20200311(AbTestContext& c) {
    Game& g = c.game;
    g.isAutoMergeAlwaysShow = true;
    g.is6GoldPack = false;
    g.isHaveTutTrain = false;
}

void ResultAbValueBrantic20200318(AbTestContext& c) {
    c.game.isHaveBattlePass = true;
    c.SwitchNeutralSet(c.config.neutralUnitsV1);
    c.game.isHavePerfectRun = false;
}

void ResultAbValueBrantic20200325(AbTestContext& c) {
    c.game.neutralUnitType = Game::NeutralUnitType::OnTrack;
    c.SwitchNeutralSet(c.config.neutralUnitsV1);
}

// Switches to neutralUnitsV1 once more, as the two steps before did, so this step does not rely on
// them. The money version 1 and 220 gold per card are the values that the install markers may
// later replace.
void ResultAbValueBrantic20200401(AbTestContext& c) {
    Game& g = c.game;
    g.isFixedMoneyLose = false;
    g.neutralUnitType = Game::NeutralUnitType::OnTrack;
    g.fixedMoneyVer = 1;
    g.isHavePerfectRun = true;
    g.is6GoldPack = true;
    c.SwitchNeutralSet(c.config.neutralUnitsV1);
    g.goldPerCard = 220;
}

void ResultAbValueBrantic20200408(AbTestContext& c) {
    Game& g = c.game;
    g.isHaveFullShop = false;
    g.isHaveTimeCard = false;
    g.isAutoMergeAlwaysShow = false;
    g.isHaveDailyMission = true;
    g.isBattlePassHaveConfirmPurchase = true;
}

// The gift is the opposite of the calendar: with the calendar false it becomes true. 20200506 then
// turns the pair round, calendar on and gift off, and replaces the V1 reward set with V3.
void ResultAbValueBrantic20200415(AbTestContext& c) {
    Game& g = c.game;
    g.isHaveDailyCalendar = false;
    c.config.setDailyCalendarData(c.config.dailyCalendarDataV1);
    g.isHaveSpecialOffer = true;
    g.isHaveDailyMission = false;
    g.isHaveDailyGift = !g.isHaveDailyCalendar;
}

// Arguments in order: calendar on, the V3 rewards, no user classes, no full shop, dispatch talent
// on, no daily gift.
void ResultAbValueBrantic20200506(AbTestContext& c) {
    c.SetDailyRewardVariant(true, c.config.dailyCalendarDataV3, false, false, true, false);
    c.game.isHaveTimeCard = false;
    Game::maxUnitTier = CharacterGroupTier::Tier20;
}

// Needs nothing from the context, but keeps the parameter so that it fits the table's function
// pointer type.
void ResultAbValueBrantic20200603(AbTestContext&) { Game::maxUnitTier = CharacterGroupTier::Tier10; }

// Row order is the order of execution, and a function without a row here does not run. A new
// result belongs at the end so that it overrides the older ones.
constexpr AbResultStep kSteps[] = {
    {"ResultAbValue20191007", ResultAbValue20191007},
    {"ResultAbValue20191014", ResultAbValue20191014},
    {"ResultAbValue20191018", ResultAbValue20191018},
    {"ResultAbValue20191025", ResultAbValue20191025},
    {"ResultAbValue20191101", ResultAbValue20191101},
    {"ResultAbValue20191108", ResultAbValue20191108},
    {"TimeConfig1", TimeConfig1},
    {"ResultAbValueBrantic20191227", ResultAbValueBrantic20191227},
    {"ResultAbValueBrantic20200114", ResultAbValueBrantic20200114},
    {"ResultAbValueBrantic20200131", ResultAbValueBrantic20200131},
    {"ResultAbValueBrantic20200207", ResultAbValueBrantic20200207},
    {"ResultAbValueBrantic20200219", ResultAbValueBrantic20200219},
    {"ResultAbValueBrantic20200226", ResultAbValueBrantic20200226},
    {"ResultAbValueBrantic20200304", ResultAbValueBrantic20200304},
    {"ResultAbValueBrantic20200311", ResultAbValueBrantic20200311},
    {"ResultAbValueBrantic20200318", ResultAbValueBrantic20200318},
    {"ResultAbValueBrantic20200325", ResultAbValueBrantic20200325},
    {"ResultAbValueBrantic20200401", ResultAbValueBrantic20200401},
    {"ResultAbValueBrantic20200408", ResultAbValueBrantic20200408},
    {"ResultAbValueBrantic20200415", ResultAbValueBrantic20200415},
    {"ResultAbValueBrantic20200506", ResultAbValueBrantic20200506},
    {"ResultAbValueBrantic20200603", ResultAbValueBrantic20200603},
};

}  // namespace

// The span refers to a table with static lifetime, so callers may keep it.
std::span<const AbResultStep> AbTestResults::Steps() { return kSteps; }

void AbTestResults::ApplyAll(AbTestContext& context) {
    for (const AbResultStep& step : kSteps) step.apply(context);
}
