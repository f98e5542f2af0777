/*
 * Turns a game-over event into either a delayed payout (SetData) or an immediate Skip. The drawn
 * multiplier is stored in Game at once, while the money follows through an Invoke whose id stays
 * in m_PendingPayout, so that a new set-up or a new draw can cancel it.
 */
#include "battle/SlotMachineMock.h"

#include "battle/GameController.h"
#include "battle/GroupGameOver.h"
#include "core/Controllers.h"
#include "core/GameEvents.h"
#include "core/Pool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "state/Game.h"
#include "state/PlayerSecret.h"

void SlotMachineMock::LocateController() { Controllers::Add<SlotMachineMock>(this); }

void SlotMachineMock::OnEventRaise(std::string_view gameEvent, const Quenzo::EventParam& param) {
    if (gameEvent == Quenzo::GameEvent::SPAWN_UNITS) {
        CancelInvoke(m_PendingPayout);
        m_PendingPayout = 0;
        return;
    }
    if (gameEvent != Quenzo::GameEvent::GAME_OVER) return;
    GameController* gc = Controllers::Get<GameController>();
    if (!gc) return;
    const auto& pvp = Quenzo::Pool::Get<Quenzo::PlayerSecret>()->pvpData;
    if ((pvp && pvp->isFightPvp) || gc->currentLevelMoney() == 0)
        Skip();
    else
        SetData(Quenzo::Events::GameOverIsWin(param));
}

void SlotMachineMock::SetData(bool isWin) {
    const int m = m_Rng.Range(1, 4);
    m_LastMultiplier = m;
    Quenzo::Pool::Get<Quenzo::Game>()->lastSlotMachineMultiply = m;
    engine::Log::Info("multiply : " + std::to_string(m) + (isWin ? " (win)" : " (loss)"));
    // Drops a payout still waiting, so a second draw does not pay on top of the first.
    CancelInvoke(m_PendingPayout);
    // The multiplier is copied into the callback, but the controller and its level money are read
    // when the delay ends. With 200 gold, m = 3 adds 400 and m = 1 adds 0.
    m_PendingPayout = Invoke(kPayoutDelay, [m] {
        if (GameController* gc = Controllers::Get<GameController>()) gc->AddSlotMachineMoney(gc->currentLevelMoney() * (m - 1));
    });
}

void SlotMachineMock::Skip() {
    GameController* gc = Controllers::Get<GameController>();
    GroupGameOver* screen = gc ? gc->groupGameOver.Get() : nullptr;
    if (!screen) return;
    if (engine::GameObject* panel = screen->multiplierObj.Get()) panel->SetActive(false);
    screen->ClearBG();
    screen->ShowAfterSlotMachine(false, 0);
    screen->HideButtonShowAdX3(true);
}
