// The battle controller's end of a battle: the revive offer, the game over with its effect
// routine, the payout after the wheel, the x3 ad, the rating prompt, and the next and replay buttons.
#include <algorithm>

#include "balance/BattleRules.h"
#include "battle/BaseCharacter.h"
#include "battle/BattleStatusBarNew.h"
#include "battle/FakePvpController.h"
#include "battle/GameController.h"
#include "battle/GroupGameOver.h"
#include "battle/GroupPopupRating.h"
#include "battle/GroupReviveUnit.h"
#include "battle/StrengthBar.h"
#include "battle/WarningController.h"
#include "core/Confetti.h"
#include "core/Controllers.h"
#include "core/GameEvents.h"
#include "core/Pool.h"
#include "core/RandomUtils.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "services/IDataService.h"
#include "services/ServicesController.h"
#include "state/Game.h"
#include "state/NumberConvert.h"
#include "state/PlayerSecret.h"
#include "state/ResurrectConfig.h"

using engine::Handle;

namespace {
// Stored levels count from 0, but events and the user property carry them from 1, so stored level
// 0 goes out as 1.
int32_t Shown(int level) { return static_cast<int32_t>(level + 1); }
}  // namespace

// ---- revive ---------------------------------------------------------------------------------------

void GameController::CheckShowRevivePopup() {
    if (currentGameState != GameState::Fighting) return;
    GroupReviveUnit* popup = groupReviveUnit.Get();
    // Deaths and the end of the clock can both lead here while the offer is open. Deciding again
    // would run with m_HaveAlreadyRevive already set by that same offer.
    if (popup && popup->IsShow()) return;
    std::shared_ptr<BaseGameConfig> config = baseGameConfig ? baseGameConfig : Quenzo::Pool::GetShared<BaseGameConfig>();
    // A config without a resurrectConfig falls back on the default-constructed values.
    const ResurrectConfig revive = config->resurrectConfig ? *config->resurrectConfig : ResurrectConfig{};
    BattleRules::ReviveInputs in;
    // ShowRevivePopup dereferences the popup without a check, so a missing popup has to count here
    // as having no revive.
    in.isHaveReviveUnit = game().isHaveReviveUnit && popup;
    in.haveAlreadyRevive = m_HaveAlreadyRevive;
    in.isFightPvp = IsFightPvp();
    // OnUnitDead leaves allies killed by a train out of listDeadAlly, so they neither count
    // towards the minimum nor come back.
    in.deadAllyCount = static_cast<int>(listDeadAlly.size());
    in.minAllyUnitNeedToRevive = revive.minAllyUnitNeedToRevive;
    in.enemyCount = static_cast<int>(listEnemy.size());
    in.enemyCountAtStart = numberEnemyBeginMatch;
    in.revivePercentEnemyUnitRemain = revive.revivePercentEnemyUnitRemain;
    if (BattleRules::ShouldOfferRevive(in))
        ShowRevivePopup();
    else
        GameOver(false);
}

void GameController::ShowRevivePopup() {
    engine::Log::Info("ShowRevivePopup");
    // Set when the offer is made, not when it is accepted, so a skipped offer uses up the revive
    // as well.
    m_HaveAlreadyRevive = true;
    std::shared_ptr<BaseGameConfig> config = baseGameConfig ? baseGameConfig : Quenzo::Pool::GetShared<BaseGameConfig>();
    const ResurrectConfig revive = config->resurrectConfig ? *config->resurrectConfig : ResurrectConfig{};
    GroupReviveUnit& popup = *groupReviveUnit.Get();
    if (engine::Text* price = popup.textBuyGemPrice.Get()) price->text = engine::NumberText::ToString(int32_t{revive.reviveUnitGemCost});
    // The number is fixed here from the army size at the start of the match. The popup text, both
    // analytics events and ReviveUnit all read this one value.
    numberUnitRevive = BattleRules::UnitsToRevive(numberAllyBeginMatch, revive.reviveUnitPercentage);
    popup.Show();
    popup.StartCountDown(static_cast<float>(revive.reviveUnitCountDownTime));
    popup.SetTextNumberUnitRevive(numberUnitRevive);
    // The popup and its countdown belong to this battle: a new set-up closes them unfinished.
    Handle<GroupReviveUnit> shown(&popup);
    m_Session.OnEnd([shown] {
        if (GroupReviveUnit* p = shown.Get()) p->Hide();
    });
    // The state stays Fighting under the popup, because the ad button and GameOver both refuse any
    // other state. ReviveUnit later undoes what the celebration did to the units.
    CelebrateEveryone();
    PushEvent("show_resurrect", 1.0f,
              Quenzo::MakeAnalyticParams({{"amount", int32_t{numberUnitRevive}},
                                          {"level", Shown(playerSecret->level)},
                                          {"level_offset", playerSecret->levelOffset}}));
}

void GameController::ClickShowAdReviveUnit() {
    GroupReviveUnit* popup = groupReviveUnit.Get();
    if (!popup || !popup->IsShow() || currentGameState != GameState::Fighting || m_IsReviveAdShowing) return;
    // Checked before the flag is set and the countdown paused. Returning after that point would
    // leave the popup paused with no callback to resume it.
    Quenzo::ServicesController* hub = servicesController();
    if (!hub) return;
    // The countdown waits while the ad shows, and goes on when it fails.
    m_IsReviveAdShowing = true;
    popup->PauseCountDown();
    Handle<GameController> self(this);
    auto granted = m_Session.Bind([self] {
        GameController* gc = self.Get();
        if (!gc) return;
        // Cleared before the checks below, so that an early return does not leave the button
        // blocked.
        gc->m_IsReviveAdShowing = false;
        GroupReviveUnit* p = gc->groupReviveUnit.Get();
        // The popup may have closed or the battle may have ended while the ad ran, so the
        // conditions of the click are tested again before any unit comes back.
        if (!p || !p->IsShow() || gc->currentGameState != GameState::Fighting) return;
        gc->ReviveUnit();
        gc->PushEvent("show_reward_resurrect_units", 1.0f,
                      Quenzo::MakeAnalyticParams({{"amount", int32_t{gc->numberUnitRevive}},
                                                  {"level", Shown(gc->playerSecret->level)},
                                                  {"level_offset", gc->playerSecret->levelOffset}}));
    });
    auto failed = m_Session.Bind([self] {
        GameController* gc = self.Get();
        if (!gc) return;
        gc->m_IsReviveAdShowing = false;
        // The countdown goes on from its pause only if the popup is still open.
        if (GroupReviveUnit* p = gc->groupReviveUnit.Get(); p && p->IsShow()) p->ResumeCountDown();
    });
    hub->ShowRewardAds(granted, failed);
}

void GameController::ClickSkipRevive() {
    engine::Log::Info("ClickSkipRevive");
    // GameOver ignores the call unless the state is Fighting, so a skip that arrives after the end
    // changes nothing.
    GameOver(false);
}

// Brings back a random part of the dead allies and restarts the fight. The lists are completed
// first, then the units resume, and the postponed clock check comes last so that it counts the
// revived units.
void GameController::ReviveUnit() {
    if (GroupReviveUnit* popup = groupReviveUnit.Get()) popup->Hide();
    // Works on a copy of the handles, because the list itself is emptied and partly refilled
    // below.
    std::vector<Handle<BaseCharacter>> pool(listDeadAlly.items().begin(), listDeadAlly.items().end());
    RandomUtils::Shuffle(pool);
    // Negative numbers are raised to 0 before the cast, which would otherwise turn them into a
    // huge count. With 8 dead and numberUnitRevive 3, entries 0 to 2 of the shuffled pool revive
    // and 3 to 7 return to the dead list; with 2 dead, both revive.
    const std::size_t k = std::min(pool.size(), static_cast<std::size_t>(std::max(0, numberUnitRevive)));
    listDeadAlly.Clear();
    for (std::size_t i = 0; i < pool.size(); ++i) {
        BaseCharacter* unit = pool[i].Get();
        if (!unit) continue;
        if (i >= k) {
            listDeadAlly.Add(unit);
            continue;
        }
        unit->Revive();
        listAlly.Add(unit);
        listUnit.Add(unit);
    }
    SetState(GameState::Fighting);
    // The celebration took the bonus boss out of the unit pass; the fight goes on with it.
    for (const auto& h : listEnemy.items())
        if (BaseCharacter* u = h.Get(); u && u->IsBonusBossUnit) listUnit.Add(u);
    // Runs after the revived allies and the bonus boss are back in listUnit, so they get the call
    // too.
    for (const auto& h : listUnit.items())
        if (BaseCharacter* u = h.Get()) u->ContinueFight();
    // The celebration killed the walk-in of every unit still on the road; they walk on.
    for (const auto& h : listUnit.items())
        if (BaseCharacter* u = h.Get(); u && u->isActive && u->IsAlive() && !u->isCanTarget) u->MoveToBattleArea();
    UpdateUnitCountText();
    // The clock that ran out under the popup stopped before its end check: it runs now.
    if (m_IsBattleClockOver) RunClockEndCheck();
}

void GameController::CelebrateEveryone() {
    // The bonus boss must still be listed during this loop to get OnGameOver, so it is removed
    // afterwards. It stays in listEnemy, which is where ReviveUnit finds it again.
    for (const auto& h : listUnit.items())
        if (BaseCharacter* u = h.Get()) u->OnGameOver();
    listUnit.RemoveIf([](BaseCharacter* u) { return u->IsBonusBossUnit; });
}

// ---- game over ------------------------------------------------------------------------------------

void GameController::GameOver() {
    // Sets a random level money in steps of 10 and then ends the battle with a random result. The
    // money comes first because GameOver(bool) reads it for its event.
    setCurrentLevelMoney(10 * engine::Random::Range(1, 10));
    GameOver(engine::Random::Range(0, 2) == 0);
}

// Ends the running battle at once, while the slower part (celebration, result screen, level
// progress) is left to the GameOverEffect routine started here. Deaths, the clock and the skip
// button all end up in this method.
void GameController::GameOver(bool isWin) {
    // Only a running battle ends: not twice, and not before it started.
    if (currentGameState != GameState::Fighting) return;
    StopRoutineHandle(m_CountDownBattle);
    // With both dispatch routines stopped, no further wave or group leaves after the result is
    // decided.
    StopRoutineHandle(m_SendEnemyArmyCorou);
    StopRoutineHandle(m_SendAllyArmyCorou);
    // From here on PayKill pays nothing and CheckBattleEnd does nothing, so units that die later
    // cannot alter the result.
    SetState(GameState::GameOver);
    if (GroupGameOver* screen = groupGameOver.Get()) screen->HideGameOverEffect(isWin);
    if (GroupPopupRating* rating = groupPopupRating.Get()) rating->gameObject().SetActive(false);
    // Read before the payouts below, so the event reports the money as it stood before the
    // end-of-battle amount.
    const int64_t money = currentLevelMoney();
    // Kept for PayoutAfterWheel and the rating prompt, which run later and are not given the
    // result.
    m_IsWin = isWin;
    Quenzo::Game& g = game();
    const bool pvp = IsFightPvp();
    if (isWin) {
        // With isFixedMoneyLose set, PayKill gives nothing for ordinary enemies, and the level
        // pays here instead: the full amount for a win, a third for a loss. An amount of 300 gives
        // 300 or 100.
        if (g.isFixedMoneyLose) AddTempMoney(g.goldPerLevelWin);
        if (BattleStatusBarNew* bar = battleBarNew.Get()) bar->BounceNextLevel(playerSecret->level);
        RaiseDailyMission(pvp ? &DailyMissionSet::winArena3 : &DailyMissionSet::win5, 1);
    } else {
        if (g.isFixedMoneyLose) AddTempMoney(g.goldPerLevelWin / 3);
        // A lost bonus boss level still advances the player in GameOverEffect, so the bar does not
        // step back for it.
        if (levelType != LevelType::BonusBoss)
            if (BattleStatusBarNew* bar = battleBarNew.Get()) bar->DecreaseBarAfterLose();
    }
    m_Session.StartRoutine(GameOverEffect(isWin));
    // PvP battles have their effect routine running by now but skip the level analytics, the
    // warning reset and the train mission below.
    if (pvp) return;
    // The event carries the bar inverted, in percent: a Percentage of 0.25 is sent as 75. A
    // missing bar counts as 0 and is sent as 100.
    const StrengthBar* bar = strengthBar.Get();
    // The level is still the one just played, because GameOverEffect raises it about a second
    // later.
    Quenzo::AnalyticParamsPtr param = Quenzo::MakeAnalyticParams({
        {"time", engine::Time::time() - m_TimeStartFight},
        {"level", Shown(playerSecret->level)},
        {"level_offset", Quenzo::NumberConvert::FloorToInt(playerSecret->levelOffset)},
        {"strength_bar_value", Quenzo::NumberConvert::TruncToInt((1.0f - (bar ? bar->Percentage() : 0.0f)) * 100.0f)},
        {"slot-multiplier", int32_t{g.lastSlotMachineMultiply}},
        {"money", money},
    });
    PushEvent("game_over_win", 1.0f, param);
    param->Set("result", int32_t{isWin ? 1 : 0});
    PushEvent("game_over", 1.0f, param);
    if (auto* warning = Controllers::Get<Quenzo::WarningController>()) warning->ShowWarning(false);
    RaiseDailyMission(&DailyMissionSet::trainCrash5, tempKillByTrain);
}

// Waits, celebrates, waits again, then shows the result and saves the progress. It runs in the
// battle's session, and its early returns separate three cases: an ordinary loss, a PvP win, and a
// level that advances.
engine::Routine GameController::GameOverEffect(bool isWin) {
    co_await engine::WaitForSeconds{0.5f};
    CelebrateEveryone();
    co_await engine::WaitForSeconds{0.5f};
    Quenzo::Game& g = game();
    // The share of the winning side that is left: surviving allies after a win, surviving enemies
    // after a loss, by hit points or by head count. A win with 6 of 20 allies left gives 0.3 by
    // head count.
    float ratio = 0.0f;
    if (g.isGameOverTextByHpPercentage)
        ratio = isWin ? BattleRules::Ratio(GetSumUnitHp(listAlly), totalAllyHp)
                      : BattleRules::Ratio(GetSumUnitHp(listEnemy), totalEnemyHp);
    else
        ratio = isWin ? BattleRules::Ratio(static_cast<float>(listAlly.size()), static_cast<float>(numberAllyBeginMatch))
                      : BattleRules::Ratio(static_cast<float>(listEnemy.size()), static_cast<float>(numberEnemyBeginMatch));
    const bool bonus = levelType == LevelType::BonusBoss;
    if (GroupGameOver* screen = groupGameOver.Get()) screen->ShowEffectGameOver(isWin, bonus, ratio);
    ++playerSecret->countEndLevel;
    const bool pvp = IsFightPvp();
    if (isWin && pvp) ++playerSecret->pvpData->treasureBattleCount;
    // Raised before SetLevel, so listeners that read the player's level still see the one just
    // played.
    Quenzo::Events::RaiseGameOver(this, isWin);
    // An ordinary loss stops here. A bonus boss level goes on even when lost, with confetti and
    // the next level.
    if (!isWin && !bonus) co_return;
    if (Confetti* c = confetti.Get()) c->StartEffect();
    if (pvp) {
        // A PvP win leaves the campaign level alone. It sets isHasReward, which makes
        // OnClickGameOverNext show the reward first, and closes the beaten opponent for further
        // fights.
        PvpData& data = *playerSecret->pvpData;
        data.isFightPvp = false;
        data.isHasReward = true;
        data.isAfterWinPvp = true;
        if (auto enemy = data.GetCurrentEnemy()) enemy->isCanFight = false;
        co_return;
    }
    const int newLevel = playerSecret->level + 1;
    playerSecret->SetLevel(newLevel);
    if (Quenzo::ServicesController* hub = servicesController()) hub->SetUserProperty("Level", engine::NumberText::ToString(Shown(newLevel)));
    // The offset changes only from a new stored level of 5 upwards and with skipLevelOffset set:
    // finishing stored level 3 stops here, finishing level 4 can go on.
    if (newLevel <= 4 || !g.skipLevelOffset) co_return;
    int played = 0;
    bool lastTwoOnce = false;
    if (g.playLevelData) {
        const auto& map = *g.playLevelData;
        played = static_cast<int>(map.Count());
        // Two entries are needed because the iterator steps back from the end twice.
        if (played >= 2) {
            auto it = map.end();
            const PlayLevelData& last = (--it)->second;
            const PlayLevelData& before = (--it)->second;
            // True when the last two entries of the map were each played exactly once.
            lastTwoOnce = last.playCount == 1 && before.playCount == 1;
        }
    }
    const float gain = BattleRules::LevelOffsetGain(ratio, played, lastTwoOnce);
    if (ratio < 0.5f && gain > 0.0f) engine::Log::Info("Increase Offset By Consecutive Win");
    // Added before the event is pushed, so level_offset there is the new total, rounded down: 2.7
    // is sent as 2.
    playerSecret->levelOffset += gain;
    PushEvent("gain_level_offset", 1.0f,
              Quenzo::MakeAnalyticParams({{"gained_offset", gain},
                                          {"level", Shown(newLevel)},
                                          {"level_offset", Quenzo::NumberConvert::FloorToInt(playerSecret->levelOffset)}}));
}

// ---- after the wheel ------------------------------------------------------------------------------

void GameController::PayoutAfterWheel() {
    Quenzo::Game& g = game();
    GroupGameOver* screen = groupGameOver.Get();
    if (g.isRandomMultiplierButtonAdsGameOver) {
        // Chosen before the screen is shown and kept in the member, so the button's label and the
        // later ad payout use the same factor.
        m_MultiplierButtonAdsGameOver = engine::Random::Range(2, 4);
        if (screen) screen->ShowAfterSlotMachine(g.isHaveNoThank, m_MultiplierButtonAdsGameOver);
    } else if (screen) {
        screen->ShowAfterSlotMachine(g.isHaveNoThank, 0);
    }
    if (m_IsWin && g.popupRateUsType != 0) CheckShowPopupRating();
}

void GameController::OnClickShowAdsX3() {
    // One ad at a time and one reward per battle, and only on the game-over screen.
    if (currentGameState != GameState::GameOver || m_IsAdX3Showing || m_IsAdX3Done) return;
    Quenzo::ServicesController* hub = servicesController();
    if (!hub) return;
    m_IsAdX3Showing = true;
    Handle<GameController> self(this);
    auto granted = m_Session.Bind([self] {
        GameController* gc = self.Get();
        if (!gc) return;
        gc->m_IsAdX3Showing = false;
        // The player may have moved on during the ad, and the reward must not land in the next
        // battle's money.
        if (gc->currentGameState != GameState::GameOver) return;
        gc->m_IsAdX3Done = true;
        if (GroupGameOver* screen = gc->groupGameOver.Get()) screen->HideButtonShowAdX3(true);
        const int64_t money = gc->currentLevelMoney();
        Quenzo::Game& g = gc->game();
        // The level money is already there once, so only the rest is added. With 100 and a factor
        // of 3, 200 is added; the fixed x3 case adds the same 200.
        gc->AddTempMoney(g.isRandomMultiplierButtonAdsGameOver ? money * (gc->m_MultiplierButtonAdsGameOver - 1) : money * 2);
        gc->PushEvent("show_reward_ads_x3_money", 1.0f,
                      Quenzo::MakeAnalyticParams({{"level", Shown(gc->playerSecret->level)},
                                                  {"level_offset", Quenzo::NumberConvert::FloorToInt(gc->playerSecret->levelOffset)},
                                                  {"strength_value", int32_t{gc->CurrentStrengthBarValue()}},
                                                  {"after-money", gc->currentLevelMoney()},
                                                  {"slot-multiplier", int32_t{g.lastSlotMachineMultiply}}}));
    });
    auto failed = m_Session.Bind([self] {
        // Clearing just the showing flag lets the player press again after a failed ad.
        if (GameController* gc = self.Get()) gc->m_IsAdX3Showing = false;
    });
    hub->ShowRewardAds(granted, failed);
}

int GameController::GetNextLevelShowRating(int currentLevel) { return BattleRules::GetNextLevelShowRating(currentLevel); }

void GameController::CheckShowPopupRating() {
    Quenzo::ServicesController* hub = servicesController();
    Root::IDataService* store = hub ? hub->DataNormal() : nullptr;
    // Without a store the show count and the next level could not be kept, so no prompt appears.
    if (!store) return;
    const int count = store->GetInt(GroupPopupRating::KEY_COUNT_SHOW, 0);
    // The defaults stand for a player who has not seen the prompt: no shows yet, not rated, and
    // the first level from BattleRules.
    const int next = store->GetInt(GroupPopupRating::KEY_NEXT_SHOW, BattleRules::kNextLevelShow);
    const bool rated = store->GetBool(GroupPopupRating::KEY_RATED, false);
    if (!BattleRules::ShouldShowRating(m_IsWin, game().popupRateUsType, count, next, rated, playerSecret->level)) return;
    if (GroupPopupRating* rating = groupPopupRating.Get()) {
        rating->gameObject().SetActive(true);
        rating->EffectShowPopup();
    }
    store->SetInt(GroupPopupRating::KEY_COUNT_SHOW, count + 1);
    store->SetInt(GroupPopupRating::KEY_NEXT_SHOW, GetNextLevelShowRating(playerSecret->level));
}

// ---- next and replay ------------------------------------------------------------------------------

void GameController::OnClickGameOverNext() {
    // The next button takes one press, and only on the game-over screen of this battle.
    if (currentGameState != GameState::GameOver || m_IsNextPressed) return;
    m_IsNextPressed = true;
    if (GroupGameOver* screen = groupGameOver.Get()) screen->ActiveButtonClick(false);
    // A won PvP reward shows first; its claim moves on to the next battle.
    const bool pvpReward = playerSecret->pvpData && playerSecret->pvpData->isHasReward;
    // With no arena controller registered the reward screen is skipped and the next battle is set
    // up directly.
    if (FakePvpController* arena = pvpReward ? Controllers::Get<FakePvpController>() : nullptr) {
        Handle<GameController> self(this);
        arena->ShowReward([self] {
            if (GameController* gc = self.Get()) gc->MoveToNextGame();
        });
        // The callback moves on after the claim; falling through would start the next game twice.
        return;
    }
    MoveToNextGame();
}

// Decides on the interstitial, then adds the level money and sets up the next battle from the
// callback of AddMoney.
void GameController::MoveToNextGame() {
    Quenzo::Game& g = game();
    const int level = playerSecret->level;
    bool interstitial = level >= g.levelStartShowInter && !IsNoAds();
    // No interstitial when a unit is about to unlock: at stored level 6, a class with unlockLevel
    // 7 and a weight above 0 suppresses it, unless it is already the last class unlocked.
    if (interstitial && g.removeInterOnUnlockLevel)
        for (const auto& [unitClass, data] : g.unitClassData)
            if (data && unitClass != playerSecret->lastClassUnlock && data->weight > 0 && data->unlockLevel == level + 1)
                interstitial = false;
    if (interstitial)
        if (Quenzo::ServicesController* hub = servicesController())
            if (hub->ShowFullAdsWithTime(g.DelayInterstitial(), nullptr, nullptr)) playerSecret->IncreaseNumberInterShow(1);
    Handle<GameController> self(this);
    AddMoney(currentLevelMoney(), m_Session.Bind([self] {
                 GameController* gc = self.Get();
                 // If another set-up has already left the game-over state, a late callback must
                 // not initialise the level again.
                 if (!gc || gc->currentGameState != GameState::GameOver) return;
                 gc->InitLevel(gc->playerSecret->level);
                 if (Confetti* c = gc->confetti.Get()) c->StopEffect(false);
             }),
             0.5f);
}

// Sets up the same level again at once; the ad logic comes after the reset and cannot hold it
// back.
void GameController::OnClickReplayFight() {
    const int level = playerSecret->level;
    InitLevel(level);
    PushEvent("replay_level", static_cast<float>(Shown(level)),
              Quenzo::MakeAnalyticParams({{"level", Shown(level)},
                                          {"strength_value", int32_t{CurrentStrengthBarValue()}},
                                          {"level_offset", Quenzo::NumberConvert::FloorToInt(playerSecret->levelOffset)}}));
    ++showFullAdsReplayCount;
    // With a constant of 3, the fourth counted replay is the first that can show an ad. The level
    // test uses level + 1, so a levelStartShowInter of 5 admits stored level 4.
    if (showFullAdsReplayCount <= SHOW_FULL_ADS_REPLAY_COUNT || level + 1 < game().levelStartShowInter || IsNoAds()) return;
    Quenzo::ServicesController* hub = servicesController();
    // When no ad is shown the counter keeps its value, so the next replay tries again instead of
    // starting a new count.
    if (!hub || !hub->ShowFullAdsWithTime(game().DelayInterstitial(), nullptr, nullptr)) return;
    showFullAdsReplayCount = 0;
    playerSecret->IncreaseNumberInterShow(1);
    PushEvent("show_full_ads_replay_level", 1.0f, Quenzo::MakeAnalyticParams({{"level", Shown(level)}}));
}
