#include "battle/EffectCoinClaim.h"

#include "core/Pool.h"
#include "engine/NumberText.h"
#include "state/PlayerSecret.h"

void EffectCoinClaim::SpawnEffect(int64_t money) {
    ++burstCount;
    lastAmount = money;
    const Quenzo::PlayerSecret& player = *Quenzo::Pool::Get<Quenzo::PlayerSecret>();
    const int64_t balance = player.safeMoney ? player.safeMoney->GetValue() : 0;
    if (engine::Text* text = counter.Get()) text->text = engine::NumberText::ToString(balance);
}
