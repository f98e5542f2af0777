#pragma once
// Placeholder of the game-over multiplier wheel: no strip and no scroll. On "GamePlay.GAME_OVER"
// of a battle that earned gold and was not PvP it draws the multiplier m (1 to 3, from its own
// seeded generator), stores it in Game.lastSlotMachineMultiply and, 3.5 s of game time later (the
// wheel's wait and scroll), calls AddSlotMachineMoney(currentLevelMoney x (m - 1)) on the battle
// controller. Otherwise it skips as the wheel does: the multiplier panel hidden, the background
// cleared, the buttons shown without a label and the multiplier button hidden.
// "GamePlay.SPAWN_UNITS" cancels a pending payout (the next set-up stops the wheel).
#include <cstdint>
#include <string_view>

#include "core/EventInterfaces.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Random.h"

class SlotMachineMock : public engine::Component,
                        public Quenzo::IController,
                        public Quenzo::IEventListener,
                        public Quenzo::IEventBehaviour {
public:
    static constexpr float kPayoutDelay = 3.5f;

    void SetSeed(int32_t seed) { m_Rng.InitState(seed); }
    int lastMultiplier() const { return m_LastMultiplier; }

    void LocateController() override;
    bool IsActive() override { return gameObject().activeSelf(); }
    void OnEventRaise(std::string_view gameEvent, const Quenzo::EventParam& param) override;

private:
    void SetData(bool isWin);
    void Skip();

    engine::RandomGenerator m_Rng{0};
    uint64_t m_PendingPayout = 0;
    int m_LastMultiplier = 0;
};
