/*
 * Runs the arena mode: it keeps the list of generated opponents and its reset countdown, starts
 * and leaves arena battles, and pays the win and chest rewards. Game events come in through
 * OnEventRaise and clicks through the listeners of BindButtons, and both work on one shared
 * PvpData, whose isFightPvp tells an arena battle from a normal one. A reward is decided and saved
 * first, then shown while its claim actions are stored, and a button later takes an action out and
 * runs it once. BehaviourAwake settles which PvpData is in use.
 */
#include "battle/FakePvpController.h"

#include <cstdio>
#include <utility>

#include "battle/CameraController.h"
#include "battle/CardDailyGift.h"
#include "battle/DailyGift.h"
#include "battle/GameController.h"
#include "battle/GroupInit.h"
#include "battle/GroupPvp.h"
#include "battle/GroupUnitScene.h"
#include "battle/PvpRewardChestBar.h"
#include "battle/PvpTuskelInfo.h"
#include "battle/SpawnArea.h"
#include "battle/SceneUi.h"
#include "core/Controllers.h"
#include "core/GameEvents.h"
#include "core/Pool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NetworkReachability.h"
#include "engine/Resources.h"
#include "services/DataController.h"
#include "services/ServicesController.h"
#include "state/BaseGameConfig.h"
#include "state/ConfigAssets.h"
#include "state/Game.h"
#include "state/NumberConvert.h"
#include "state/PlayerSecret.h"
#include "state/RewardConfig.h"

using SceneUi::SetShown;

using Quenzo::Game;
using Quenzo::PlayerSecret;
using Quenzo::Pool;

namespace {
PlayerSecret& Player() { return *Pool::Get<PlayerSecret>(); }
Game& TheGame() { return *Pool::Get<Game>(); }
constexpr double kSecondsPerDay = 86400.0;
}  // namespace

void FakePvpController::LocateController() { Controllers::Add<FakePvpController>(this); }

PvpData& FakePvpController::Data() {
    // Covers calls made before BehaviourAwake has chosen the record.
    if (!m_PvpData) m_PvpData = Pool::GetShared<PvpData>();
    return *m_PvpData;
}

GameController* FakePvpController::Battle() { return Controllers::Get<GameController>(); }

Quenzo::ServicesController* FakePvpController::Hub() { return Quenzo::ServicesController::s_Instance; }

void FakePvpController::SaveRecord() {
    if (auto* data = Controllers::Get<Quenzo::DataController>()) data->SaveData();
}

// The level and its offset go with each event, and the flags add the other values. The level is
// stored from 0 and sent from 1, and count is 0 when there is no current opponent.
Quenzo::AnalyticParamsPtr FakePvpController::Params(bool enemyIndex, bool rewardBar, bool count) {
    const PlayerSecret& player = Player();
    auto params = Quenzo::MakeAnalyticParams({{"level", static_cast<int32_t>(player.level + 1)},
                                              {"level_offset", Quenzo::NumberConvert::FloorToInt(player.levelOffset)}});
    PvpData& data = Data();
    if (enemyIndex) params->Set("enemy_index", int32_t{data.enemyIndex});
    if (rewardBar) params->Set("reward_bar", int32_t{data.treasureBattleCount});
    if (count) {
        auto enemy = data.GetCurrentEnemy();
        params->Set("count", int32_t{enemy ? enemy->countFight : 0});
    }
    return params;
}

void FakePvpController::Push(std::string_view name, Quenzo::AnalyticParamsPtr params) {
    if (Quenzo::ServicesController* hub = Hub()) hub->PushEvent(name, 1.0f, std::move(params));
}

// ---- set-up -------------------------------------------------------------------------------------

void FakePvpController::BehaviourAwake() {
    Game& game = TheGame();
    game.LoadFakePvpData();
    game.botNames.clear();
    if (auto text = engine::Resources::TryLoadText(Quenzo::ConfigAssets::BotNameText)) {
        std::size_t start = 0;
        while (start <= text->text.size()) {
            const std::size_t end = text->text.find('\n', start);
            game.botNames.push_back(text->text.substr(start, end == std::string::npos ? std::string::npos : end - start));
            // The last line needs no newline: the rest of the text is taken as a name and the loop
            // ends.
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    PlayerSecret& player = Player();
    // A saved record is used only if it has opponents. It is put into the pool as well, so code
    // that asks the pool works on the same object that is saved with the player.
    if (player.pvpData && player.pvpData->tuskels && !player.pvpData->tuskels->empty()) {
        Pool::Set<PvpData>(player.pvpData);
        m_PvpData = player.pvpData;
    } else {
        // m_PvpData must be set before the refresh, which links it to the player, and the bot
        // names must be loaded by now, because the refresh makes the opponents from them.
        m_PvpData = Pool::GetShared<PvpData>();
        RefreshListTuskels();
        Data().treasureBattleCount = 0;
    }
    PvpData& data = Data();
    // A saved record could still have these set from an earlier session, while a new session
    // starts outside any arena battle.
    data.isHasReward = false;
    data.isAfterWinPvp = false;
    data.isFightPvp = false;

    GroupPvp* panel = m_GroupPvp.Get();
    if (engine::Button* peek = panel ? panel->buttonPeek.Get() : nullptr) {
        engine::Handle<FakePvpController> self(this);
        peek->onClick.AddListener([self] {
            FakePvpController* c = self.Get();
            CameraController* camera = c ? c->m_CameraController.Get() : nullptr;
            if (!camera) return;
            // Switched first, so the event name and the button picture below both follow the new
            // state.
            camera->shouldPeekEnemies = !camera->shouldPeekEnemies;
            c->Push(camera->shouldPeekEnemies ? "player_click_peek_enemies" : "player_click_peek_allies");
            if (GroupPvp* p = c->m_GroupPvp.Get()) p->SetButtonPeekSpr(camera->shouldPeekEnemies);
        });
    }
}

void FakePvpController::BehaviourStart() {
    GroupPvp* panel = m_GroupPvp.Get();
    if (panel) {
        panel->RefreshTuskelInfo();
        panel->HidePanelSelect();
        panel->gameObject().SetActive(true);
        // The opponent's box and the player's name stand with the pre-fight bar and hide with it.
        if (GroupInit* init = m_GroupInit.Get()) {
            if (engine::GameObject* info = panel->objInitInfo.Get()) info->transform().SetParent(&init->transform());
            if (engine::InputField* name = panel->playerNameInputField.Get()) name->transform().SetParent(&init->transform());
        }
        if (PvpRewardChestBar* bar = panel->pvpRewardChestBar.Get()) {
            bar->Init(kChestStages);
            bar->SetupBattleStatus(Data().treasureBattleCount);
        }
    }
    BindButtons();
}

void FakePvpController::BindButtons() {
    engine::Handle<FakePvpController> self(this);
    // Binds an action to a button that may be missing. The action gets the controller as an
    // argument and runs only while it exists, so the actions need not capture this.
    auto on = [self](engine::Button* button, auto&& action) {
        if (!button) return;
        button->onClick.AddListener([self, action] {
            if (FakePvpController* c = self.Get()) action(*c);
        });
    };
    if (GroupInit* init = m_GroupInit.Get()) {
        // Raised as an event instead of opening the panel here, so each way of asking for it ends
        // in the same branch of OnEventRaise.
        on(init->buttonPvP.Get(), [](FakePvpController&) { Quenzo::Events::Raise(Quenzo::GameEvent::SHOW_PVP_SELECT); });
        on(init->buttonBackPvP.Get(), [](FakePvpController& c) {
            // Cleared before InitLevel, so whatever the level set-up triggers already sees a
            // normal battle.
            c.Data().isFightPvp = false;
            if (GroupPvp* p = c.m_GroupPvp.Get()) {
                p->HideInitInfo();
                p->ShowPanelSelect();
            }
            if (GameController* gc = c.Battle()) gc->InitLevel(Player().level);
            c.Push("pvp_back_to_normal", c.Params(false, false, false));
        });
    }
    GroupPvp* panel = m_GroupPvp.Get();
    if (!panel) return;
    on(panel->buttonRefresh.Get(), [](FakePvpController&) { Quenzo::Events::Raise(Quenzo::GameEvent::REFRESH_PVP_LIST); });
    // The position of a card is also the index of its opponent: the listener keeps its own copy of
    // i and stores it as enemyIndex.
    for (int i = 0; i < static_cast<int>(panel->tuskelInfoArray.size()); ++i) {
        PvpTuskelInfo* card = panel->tuskelInfoArray[static_cast<std::size_t>(i)].Get();
        on(card ? card->buttonBattle.Get() : nullptr, [i](FakePvpController& c) {
            PvpData& data = c.Data();
            // Mode and opponent are recorded before InitLevel, so the set-up finds them, and
            // before Params, which sends enemyIndex.
            data.isFightPvp = true;
            data.isHasReward = false;
            data.enemyIndex = i;
            if (GroupPvp* p = c.m_GroupPvp.Get()) {
                p->ShowInitInfo();
                p->HidePanelSelect();
            }
            if (GameController* gc = c.Battle()) gc->InitLevel(Player().level);
            c.Push("pvp_select_battle", c.Params(true, true, false));
        });
    }
    if (DailyGift* win = panel->groupReward.Get()) {
        on(win->claimBtn.Get(), [](FakePvpController& c) { c.TakeClaim(false); });
        on(win->watchVideoBtn.Get(), [](FakePvpController& c) {
            Quenzo::ServicesController* hub = c.Hub();
            if (!hub) return;
            // The ad can end after the controller is gone, so the reward callback holds a handle
            // and not the reference c.
            engine::Handle<FakePvpController> me(&c);
            hub->ShowRewardAds(
                [me] {
                    if (FakePvpController* controller = me.Get()) controller->TakeClaim(true);
                },
                nullptr);
        });
    }
    if (DailyGift* chest = panel->groupRewardTreasure.Get())
        on(chest->claimBtn.Get(), [](FakePvpController& c) {
            if (GroupPvp* p = c.m_GroupPvp.Get())
                if (DailyGift* popup = p->groupRewardTreasure.Get()) popup->Hide();
            // Taken out of the member before it runs, so a second click finds nothing to claim.
            // The chest shares these two members with the win popup, so the ad action is cleared
            // along with it.
            auto claim = std::exchange(c.m_ClaimRewardCallback, nullptr);
            c.m_ClaimRewardAdsCallback = nullptr;
            if (claim) claim();
        });
    on(panel->chestClose.Get(), [](FakePvpController& c) {
        // The chest opens first, and the reward popup follows after kOpenChestDelay.
        if (GroupPvp* p = c.m_GroupPvp.Get()) p->OnOpenChest();
        engine::Handle<FakePvpController> me(&c);
        c.Invoke(kOpenChestDelay, [me] {
            if (FakePvpController* controller = me.Get()) controller->ShowRewardTreasure();
        });
    });
}

void FakePvpController::TakeClaim(bool ad) {
    // Both actions go at once: whichever of the claim and the ad comes second finds none.
    auto claim = std::exchange(m_ClaimRewardCallback, nullptr);
    auto adClaim = std::exchange(m_ClaimRewardAdsCallback, nullptr);
    // Refers to one of the two locals, which live until the action has returned, although the
    // members are already empty.
    std::function<void()>& action = ad ? adClaim : claim;
    // Without an action nothing is touched, so a late second click neither hides the popup again
    // nor pays twice.
    if (!action) return;
    Data().isHasReward = false;
    if (GroupPvp* p = m_GroupPvp.Get()) {
        if (DailyGift* popup = p->groupReward.Get()) popup->Hide();
        p->HideInitInfo();
    }
    // Runs last, so whatever the action sets off finds the popup closed and no reward pending.
    action();
}

// ---- the opponents ------------------------------------------------------------------------------

void FakePvpController::RefreshListTuskels() {
    PvpData& data = Data();
    // The opponent being fought is about to leave the list, so a running arena battle is first
    // turned back into the normal level.
    if (data.isFightPvp) {
        data.isFightPvp = false;
        if (GroupPvp* p = m_GroupPvp.Get()) p->HideInitInfo();
        if (GameController* gc = Battle()) gc->InitLevel(Player().level);
    }
    PlayerSecret& player = Player();
    // Data() above has made sure that m_PvpData is set. Linking it here makes the new list part of
    // what is saved with the player.
    player.pvpData = m_PvpData;
    Game& game = TheGame();
    auto config = Pool::Get<BaseGameConfig>();
    data.tuskels = FakePvpOpponents::MakeTuskels(player.level, player.TotalUnitCount(), game.pvpBalanceVersion, ranges,
                                                 game.botNames, config->fakeNameData.get());
    data.secondsToReset = PvpData::TIME_RESET;
    // The same countdown as a fraction of a day. The divisor is a double, so the result is not cut
    // to whole days.
    game.timeResetPvp = PvpData::TIME_RESET / kSecondsPerDay;
    // The win gold is half of a value rolled from the first chest table: a roll of 1001 gives 500.
    data.setNextGoldReward(GetNextGoldReward() / 2);
}

int64_t FakePvpController::GetNextGoldReward() {
    Quenzo::RewardConfig* rewards = Pool::Get<Quenzo::RewardConfig>();
    // Nothing can be drawn from an empty table, so the reward is 0.
    if (rewards->pvpTreasureReward1.empty()) return 0;
    const Quenzo::RewardData row = rewards->GetRandomPvpTreasure1();
    GameController* gc = Battle();
    return FakePvpRewards::GoldOf(row.multiply, gc ? gc->CurrentPrice() : 0);
}

void FakePvpController::RenewListAndCards() {
    // The list comes first because the cards are filled from it.
    RefreshListTuskels();
    if (GroupPvp* p = m_GroupPvp.Get()) p->RefreshTuskelInfo();
}

// Returns false when there is no opponent or no army data for its level, and nothing has been
// changed then. True means the arena army was taken, even if there was no enemy board to place it
// on.
bool FakePvpController::SpawnEnemyFakePvp(Game& game, PlayerSecret& player) {
    if (!player.pvpData) return false;
    auto enemy = player.pvpData->GetCurrentEnemy();
    if (!enemy) return false;
    // The opponent's level counts from 1 and the lookup from 0, so an opponent of level 12 is
    // looked up from 11 plus the player's offset.
    const int level = player.GetLevelPlusOffset(enemy->level - 1);
    if (!game.IsHasDataFakePvp(level)) return false;
    auto& army = game.GetFakePvpData(*enemy);
    Quenzo::SpawnArea* board = game.spawnArea.Get();
    Quenzo::SpawnArea* enemyBoard = game.spawnAreaEnemy.Get();
    // The groups come by reference from the game's data and may still have units from an earlier
    // spawn, so they are cleared before they are spawned again.
    if (board)
        for (const auto& group : army)
            if (group) Quenzo::ClearUnits(*group, *board);
    if (!enemyBoard) {
        engine::Log::Warning("SpawnEnemyFakePvp: no enemy board");
        return true;
    }
    for (const auto& group : army) enemyBoard->SpawnGroup(group, false, false);
    return true;
}

// ---- events -------------------------------------------------------------------------------------

void FakePvpController::OnEventRaise(std::string_view gameEvent, const Quenzo::EventParam& param) {
    namespace GE = Quenzo::GameEvent;
    if (gameEvent == Quenzo::ServiceEvent::COUNT_ONE_SEC) {
        OnCountOneSecond();
    } else if (gameEvent == GE::UPDATE_TIME_SERVER) {
        OnTimeServer();
    } else if (gameEvent == GE::SPAWN_UNITS) {
        OnBattleSetUp();
    } else if (gameEvent == GE::START_FIGHT) {
        if (GroupInit* init = m_GroupInit.Get()) {
            // Both mode buttons stay hidden during the fight; OnBattleSetUp decides again at the
            // next SPAWN_UNITS.
            SetShown(init->buttonPvP, false);
            SetShown(init->buttonBackPvP, false);
        }
        if (Data().isFightPvp) {
            // Counted at the start, so the game-over events of an opponent's first fight already
            // send a count of 1.
            if (auto enemy = Data().GetCurrentEnemy()) ++enemy->countFight;
            Push("pvp_play_level", Params(true, true, false));
        }
    } else if (gameEvent == GE::GAME_OVER) {
        OnGameOver(Quenzo::Events::GameOverIsWin(param));
    } else if (gameEvent == GE::SHOW_PVP_SELECT) {
        if (GroupPvp* p = m_GroupPvp.Get()) {
            p->RefreshTuskelInfo();
            p->ShowPanelSelect();
        }
        Push("pvp_click_open", Params(false, false, false));
    } else if (gameEvent == GE::REFRESH_PVP_LIST) {
        Quenzo::ServicesController* hub = Hub();
        if (!hub) return;
        engine::Handle<FakePvpController> self(this);
        // The list is renewed only in the reward callback of the ad, not by the click itself.
        hub->ShowRewardAds(
            [self] {
                FakePvpController* c = self.Get();
                if (!c) return;
                c->RenewListAndCards();
                c->Push("show_reward_ads_refresh_pvp", c->Params(false, true, false));
            },
            nullptr);
    }
}

// 3725 seconds give 01:02:05. Hours are not wrapped at a day, so 90000 gives 25:00:00, and
// negative input counts as 0.
std::string FakePvpController::CountdownText(int seconds) {
    if (seconds < 0) seconds = 0;
    char text[40];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

void FakePvpController::OnCountOneSecond() {
    PvpData& data = Data();
    // The countdown stands still until the arena is unlocked.
    if (data.isUnlock && data.secondsToReset > 0) {
        --data.secondsToReset;
        TheGame().timeResetPvp = data.secondsToReset / kSecondsPerDay;
        // The renewal sets the countdown back to TIME_RESET, so the text below already shows the
        // new time. It is done only with a network connection.
        if (data.secondsToReset == 0 && engine::Network::IsReachable()) RenewListAndCards();
        GroupPvp* p = m_GroupPvp.Get();
        if (p && p->IsPanelSelectShown())
            if (engine::Text* t = p->textTimeReset.Get())
                t->text = "Reset in: <color=#2F86F1>" + CountdownText(data.secondsToReset) + "</color>";
    }
    // Outside the condition above, so the connection state is refreshed each second even while the
    // arena is locked.
    CheckConnectInternet();
}

void FakePvpController::OnTimeServer() {
    // Only the first time event counts. The time spent offline is taken off the countdown here,
    // and a second pass would take it off again.
    if (m_IsCheckTimeOffline) return;
    m_IsCheckTimeOffline = true;
    Quenzo::ServicesController* hub = Hub();
    Root::ITimeServer* time = hub ? hub->TimeServer() : nullptr;
    // Without a time server the device clock is used.
    const engine::DateTime now = time ? time->GetTimeNowToLocal() : engine::DateTime::Now();
    PvpData& data = Data();
    data.secondsToReset = FakePvpOpponents::SecondsToResetAfterOffline(data.secondsToReset, Player().lastOfflineTime, now);
    if (data.secondsToReset <= 0) RenewListAndCards();
}

void FakePvpController::CheckConnectInternet() {
    // With the online check switched off the interface is treated as connected whatever the
    // network says.
    const bool connected = !TheGame().isCheckOnlinePvp || engine::Network::IsReachable();
    if (GroupPvp* p = m_GroupPvp.Get()) p->SetInternetConnectionUI(connected);
    if (GroupInit* init = m_GroupInit.Get()) init->SetInternetConnectionUI(connected);
}

void FakePvpController::OnBattleSetUp() {
    PvpData& data = Data();
    GroupPvp* panel = m_GroupPvp.Get();
    if (panel) {
        if (data.isFightPvp)
            panel->ShowInitInfo();
        else
            panel->HideInitInfo();
    }
    const Game& game = TheGame();
    const int shown = Player().level + 1;
    // Needs both the level and the test flag. The two buttons below then depend on isFightPvp, so
    // at most one of them is shown.
    const bool visible = shown >= game.levelUnlockArena && game.isHaveFakePvpForABTest;
    if (GroupInit* init = m_GroupInit.Get()) {
        SetShown(init->buttonPvP, visible && !data.isFightPvp);
        SetShown(init->buttonBackPvP, visible && data.isFightPvp);
    }
    // Runs once per record: isUnlock starts the countdown in OnCountOneSecond, and the first list
    // the player sees is made for the current level. It does not depend on the test flag.
    if (shown >= game.levelUnlockArena && !data.isUnlock) {
        data.isUnlock = true;
        RenewListAndCards();
        Push("pvp_unlock", Params(false, false, false));
    }
    if (data.isAfterWinPvp) {
        // Cleared at once, so the selection panel opens by itself only at the first set-up after a
        // win.
        data.isAfterWinPvp = false;
        if (panel) {
            panel->RefreshTuskelInfo();
            panel->ShowPanelSelect();
        }
    }
    if (panel)
        if (CameraController* camera = m_CameraController.Get()) panel->SetButtonPeekSpr(camera->shouldPeekEnemies);
}

void FakePvpController::OnGameOver(bool isWin) {
    if (!Data().isFightPvp) return;
    // The later events build their own parameters, so the result value added here goes only with
    // pvp_game_over.
    auto over = Params(true, true, true);
    over->Set("result", int32_t{isWin ? 1 : 0});
    Push("pvp_game_over", over);
    if (isWin) {
        Push("pvp_game_win", Params(true, true, true));
        Push("pvp_progress_chest", Params(false, true, false));
    } else {
        Push("pvp_game_lost", Params(true, true, true));
    }
}

// ---- rewards ------------------------------------------------------------------------------------

void FakePvpController::ShowReward(std::function<void()> callback) {
    GameController* gc = Battle();
    PlayerSecret& player = Player();
    Game& game = TheGame();
    PvpData& data = Data();
    const int64_t price = gc ? gc->CurrentPrice() : 0;
    auto enemy = data.GetCurrentEnemy();
    const PvpRewardType r = enemy ? enemy->reward : PvpRewardType::Gold;
    const CharacterClass nextUnit = game.GetNextUnitClass(player.level + 1, player.numberCardBuy);
    const CharacterClass nextAdUnit = game.GetNextUnitClass(player.level + 1, player.numberCardBuy, nextUnit);
    const Quenzo::SpawnArea* board = game.spawnArea.Get();
    // Without a board there is no free slot either, and WinReward takes this into account when it
    // settles the reward.
    const bool slot = board && board->IsHaveSlotToBuyUnit();
    const PvpWinReward reward = FakePvpRewards::WinReward(r, data.nextGoldReward(), price, slot, nextUnit, nextAdUnit);
    // Saved before the popup opens and removed when claimed, so a session that ends in between
    // leaves the reward in the record.
    player.Claims().pvpBattleWon = reward.Claims();
    SaveRecord();
    ShowReward(reward, std::move(callback));
}

// Shows a reward that is already settled: nothing is rolled or saved here, so a reward taken from
// the record can be shown the same way.
void FakePvpController::ShowReward(const PvpWinReward& reward, std::function<void()> callback) {
    GroupPvp* panel = m_GroupPvp.Get();
    DailyGift* popup = panel ? panel->groupReward.Get() : nullptr;
    if (popup) {
        CardDailyGift* normal = popup->normalCard.Get();
        CardDailyGift* bonus = popup->bonusCard.Get();
        // Used for cards only: Card3 shows 2 stars and the other card reward 1.
        const int stars = reward.reward == PvpRewardType::Card3 ? 2 : 1;
        if (reward.IsCard()) {
            if (normal) normal->SetCharacterClass(reward.nextUnit, stars);
            if (bonus) bonus->SetCharacterClass(reward.nextAdUnit, stars);
        } else {
            if (normal) normal->SetCoin(false, reward.rewardGold);
            if (bonus) bonus->SetCoin(true, reward.rewardGoldAd);
        }
    }
    engine::Handle<FakePvpController> self(this);
    // Pays one of the two variants. The saved claim is removed first, so that it cannot be paid
    // again from the record. Cards need only the shared state, while gold also needs the
    // controller to be alive.
    auto grant = [self, reward](bool ad) {
        PlayerSecret& player = Player();
        if (player.saveClaimData) player.saveClaimData->pvpBattleWon.reset();
        if (reward.IsCard()) {
            ++player.numberCardBuy;
            // The unit and its tier are set before the event, so a listener that spawns the unit
            // finds them.
            TheGame().SetNextSpawnUnitData(ad ? reward.nextAdUnit : reward.nextUnit, reward.CardTier());
            Quenzo::Events::Raise(Quenzo::GameEvent::SPAWN_UNITS_BUY);
        } else if (FakePvpController* c = self.Get()) {
            if (GameController* gc = c->Battle()) gc->AddMoney(ad ? reward.rewardGoldAd : reward.rewardGold);
        }
    };
    // The reward is paid before the caller's callback goes on, so what follows already sees the
    // new gold or unit.
    m_ClaimRewardCallback = [grant, callback] {
        grant(false);
        if (callback) callback();
    };
    // Taken now and kept, because the price may have changed by the time the ad action has paid
    // the reward.
    const int64_t price = Battle() ? Battle()->CurrentPrice() : 0;
    m_ClaimRewardAdsCallback = [self, grant, callback, reward, price] {
        grant(true);
        if (callback) callback();
        // Looked up only here, because the payment or the callback may have ended the controller;
        // the event is then left out.
        FakePvpController* c = self.Get();
        if (!c) return;
        auto params = c->Params(false, true, false);
        params->Set("enemy_index", int32_t{c->Data().enemyIndex});
        params->Set("unit", int32_t{reward.IsCard() ? static_cast<int32_t>(reward.nextAdUnit) : -1});
        // A card reports the price from when the popup was shown, and gold reports three times the
        // normal reward, so 500 is sent as 1500.
        const int64_t shownPrice = reward.IsCard() ? price
                                                   : FakePvpRewards::SaturatingTimes(reward.rewardGold, 3);
        params->Set("price", shownPrice);
        c->Push("show_reward_ads_win_pvp", params);
    };
    // Opened after both actions are stored, so a click always finds them.
    if (popup) popup->Show(false, false);
}

void FakePvpController::ShowRewardTreasure() {
    Quenzo::RewardConfig& rewards = *Pool::Get<Quenzo::RewardConfig>();
    const Quenzo::SpawnArea* board = TheGame().spawnArea.Get();
    const bool slot = board && board->IsHaveSlotToBuyUnit();
    // Checks the tables that the draws below will use: the first one in either case, and for the
    // second card the one that fits whether the board has a free slot. On failure nothing has been
    // saved or shown.
    if (rewards.pvpTreasureReward1.empty() || (slot ? rewards.pvpTreasureReward2 : rewards.pvpTreasureRewardNoSlot).empty()) {
        engine::Log::Error("ShowRewardTreasure: an empty chest reward table");
        return;
    }
    const Quenzo::RewardData first = rewards.GetRandomPvpTreasure1();
    const Quenzo::RewardData second = slot ? rewards.GetRandomPvpTreasure2() : rewards.GetRandomPvpTreasureNoSlot();
    PlayerSecret& player = Player();
    // Both draws are saved before they are shown, so a claim that is interrupted keeps its result
    // instead of being drawn again.
    player.Claims().pvpTreasure = FakePvpRewards::TreasureClaims(first, second);
    SaveRecord();
    ShowRewardTreasure(first, second);
}

void FakePvpController::ShowRewardTreasure(const Quenzo::RewardData& first, const Quenzo::RewardData& second) {
    // One price serves both the cards and the claim, so the gold paid is the gold shown, even if
    // the price changes while the popup is open.
    const int64_t price = Battle() ? Battle()->CurrentPrice() : 0;
    GroupPvp* panel = m_GroupPvp.Get();
    DailyGift* popup = panel ? panel->groupRewardTreasure.Get() : nullptr;
    if (popup) {
        if (CardDailyGift* card = popup->normalCard.Get()) SetCardReward(first, *card, price);
        if (CardDailyGift* card = popup->bonusCard.Get()) SetCardReward(second, *card, price);
        popup->Show(false, true);
    }
    Push("pvp_receive_reward", Params(false, false, false));
    engine::Handle<FakePvpController> self(this);
    // The chest has no ad variant, so an action left from a win popup must not stay behind.
    m_ClaimRewardAdsCallback = nullptr;
    m_ClaimRewardCallback = [self, first, second, price] {
        FakePvpController* c = self.Get();
        if (!c) return;
        PlayerSecret& player = Player();
        // Removed before the payout, so that the chest cannot be paid a second time from the
        // record.
        if (player.saveClaimData) player.saveClaimData->pvpTreasure.reset();
        // Starts the next chest from 0, and has to come before UpdateTreasureBar, which redraws
        // the bar.
        c->Data().treasureBattleCount = 0;
        c->ClaimReward(first, price);
        c->ClaimReward(second, price);
        if (GroupPvp* p = c->m_GroupPvp.Get()) p->UpdateTreasureBar();
    };
}

// multiply has two meanings: a factor on the price for gold, and the number of stars for a unit,
// cut to a whole number, so 2.9 shows 2.
void FakePvpController::SetCardReward(const Quenzo::RewardData& reward, CardDailyGift& card, int64_t currentPrice) {
    if (reward.IsGold())
        card.SetCoin(false, FakePvpRewards::GoldOf(reward.multiply, currentPrice));
    else
        card.SetCharacterClass(reward.character, Quenzo::NumberConvert::TruncToInt(reward.multiply));
}

void FakePvpController::ClaimReward(const Quenzo::RewardData& reward, int64_t currentPrice) {
    if (reward.IsGold()) {
        // The same formula as in SetCardReward, so the amount matches the card.
        if (GameController* gc = Battle()) gc->AddMoney(FakePvpRewards::GoldOf(reward.multiply, currentPrice));
        return;
    }
    // A unit from a chest counts as a bought card, just as one from a won battle does.
    ++Player().numberCardBuy;
    TheGame().SetNextSpawnUnitData(reward.character, FakePvpRewards::TreasureTier(reward.multiply));
    Quenzo::Events::Raise(Quenzo::GameEvent::SPAWN_UNITS_BUY);
}
