#pragma once
// Placeholder of the coin burst toward the money counter: it only sets the counter's text to the
// balance (the real burst counts it up as the coins land) and counts its bursts.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

class EffectCoinClaim : public engine::Component {
public:
    engine::Handle<engine::Text> counter;  // the money counter the coins fly to
    int burstCount = 0;
    int64_t lastAmount = 0;

    // `money` coins burst; the counter shows the balance after them.
    void SpawnEffect(int64_t money);
};
