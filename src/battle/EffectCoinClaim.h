#pragma once
// The coin burst: coins fly from the middle of the screen to the money counter while the counter
// counts up to the player's gold. Called by the money operation after the gold was added.
//
// SpawnEffect(money): a burst still playing jumps to its end first (its counter reaches its last
// value). n = min(coin images, money) coins of g = money / n gold each; the counter starts at
// gold - money. Coin i spreads from the centre to a random place (x in [-400, 400], y in
// [-300, 300], the engine's global generator) in s_i = 2 x (allTimeSpawn / n) x i + 0.2 s, then
// flies to the counter in 0.1 + 0.025 x i s (both out-quad); as it lands the counter shows
// start + g x (i + 1), the last coin the player's actual gold, and the coin hides. With the
// defaults and 10 coins, coin 0 lands at 0.3 s and coin 9 at 1.065 s (scaled time). The coin
// holder hides when the burst completes.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class EffectCoinClaim : public engine::Component {
public:
    std::vector<engine::Handle<engine::RectTransform>> effectCoins;  // the coin images
    engine::Handle<engine::GameObject> coinDes;                      // the money counter
    engine::Handle<engine::GameObject> EffectCoins;                  // holds the coin images
    engine::Handle<engine::Text> mainMoney;                          // the money text
    float velocityCoinMove = 10.0f;                                  // not read
    float allTimeSpawn = 0.3f;
    engine::Sequence m_Seq;  // the running burst

    void SpawnEffect(int64_t money);
    void TestEffectCoint() { SpawnEffect(70); }

    // When coin i of n lands, in seconds after the start of its burst.
    static float LandingSeconds(float allTimeSpawn, int n, int i);

private:
    static float SpreadSeconds(float allTimeSpawn, int n, int i);
    static float FlySeconds(int i);
};
