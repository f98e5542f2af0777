#pragma once
// What the claim-reward path needs of the battle controller: gold into the balance (with its coin
// burst), the refresh of the buy buttons, the toast, and whether the screen between battles is
// free for a claim (no battle, no unit card open), which a sequence saved before a restart waits for.
#include <cstdint>
#include <functional>

class EffectToast;

class IRewardHost {
public:
    virtual ~IRewardHost() = default;
    virtual void AddMoney(int64_t money, std::function<void()> action, float timeDelay) = 0;
    virtual void CheckEnableButtonBuy() = 0;
    // May be null.
    virtual EffectToast* RewardToast() = 0;
    virtual bool IsReadyForClaim() = 0;
};
