/*
 * Plays a payout as one sequence of overlapping coin tweens, each inserted at its own time instead
 * of appended, so the coins move together. A coin gets a spread tween and then a fly tween, and
 * the end of the fly moves the counter on. The sequence is kept in m_Seq, where the next call
 * finds it.
 */
#include "battle/EffectCoinClaim.h"

#include <algorithm>
#include <string>

#include "battle/HeldTween.h"
#include "battle/SetShown.h"
#include "core/Pool.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Tweens.h"
#include "state/PlayerSecret.h"

namespace {

int64_t PlayerGold() {
    const auto& money = Quenzo::Pool::Get<Quenzo::PlayerSecret>()->safeMoney;
    return money ? money->Value() : 0;
}

}  // namespace

float EffectCoinClaim::SpreadSeconds(float allTimeSpawn, int n, int i) {
    // With 0.3 s and 10 coins, coin 9 spreads for 2 x 0.03 x 9 + 0.2 = 0.74 s. n must not be 0;
    // SpawnEffect calls this only inside its loop, where n is at least 1.
    return 2.0f * (allTimeSpawn / static_cast<float>(n)) * static_cast<float>(i) + 0.2f;
}

float EffectCoinClaim::FlySeconds(int i) { return 0.1f + 0.025f * static_cast<float>(i); }

float EffectCoinClaim::LandingSeconds(float allTimeSpawn, int n, int i) {
    return SpreadSeconds(allTimeSpawn, n, i) + FlySeconds(i);
}

void EffectCoinClaim::SpawnEffect(int64_t money) {
    // Has to come before the set-up below: the old burst's callbacks write the counter and hide
    // the coins and their holder.
    KillHeld(m_Seq, true);

    const engine::Vector3 target = coinDes ? coinDes->transform().position() : engine::Vector3{};
    // Zero or negative money gives no coins, and with less gold than images each coin stands for
    // 1, so perCoin is at least 1 whenever n is above 0.
    const int n = static_cast<int>(std::clamp<int64_t>(money, 0, static_cast<int64_t>(effectCoins.size())));
    const int64_t start = PlayerGold() - money;
    const int64_t perCoin = n > 0 ? money / n : 0;

    SetShown(EffectCoins, true);
    for (const auto& coin : effectCoins) SetShown(coin, false);
    if (engine::Text* text = mainMoney.Get()) text->text = std::to_string(start);

    engine::Sequence burst = engine::Tweens::CreateSequence();
    engine::Handle<engine::Text> counter = mainMoney;
    for (int i = 0; i < n; ++i) {
        engine::RectTransform* coin = effectCoins[static_cast<std::size_t>(i)].Get();
        if (!coin) continue;
        coin->gameObject().SetActive(true);
        coin->transform().SetLocalScale(engine::Vector3::One());
        coin->SetAnchoredPosition({0.0f, 0.0f});
        const engine::Vector2 spread{engine::Random::Range(-400.0f, 400.0f), engine::Random::Range(-300.0f, 300.0f)};
        const float spreadSeconds = SpreadSeconds(allTimeSpawn, n, i);
        engine::Handle<engine::RectTransform> held(coin);
        engine::Tween spreadTween = engine::Tweens::To(
            [held] { return held ? held->anchoredPosition() : engine::Vector2{}; },
            [held](engine::Vector2 p) {
                if (engine::RectTransform* r = held.Get()) r->SetAnchoredPosition(p);
            },
            spread, spreadSeconds);
        spreadTween.SetEase(engine::Ease::OutQuad).SetTarget(&coin->gameObject());
        burst.Insert(0.0f, spreadTween);

        const bool last = i == n - 1;
        // The division drops the remainder: 75 gold on 10 coins is 7 each, so the ninth landing
        // shows start + 63 and the last one makes up the rest.
        const int64_t shown = start + perCoin * (i + 1);
        engine::Tween fly = engine::Tweens::Move(coin->transform(), target, FlySeconds(i));
        // The gold is read again when the last coin lands, so a change made during the flight is
        // shown too.
        fly.SetEase(engine::Ease::OutQuad).OnComplete([counter, held, last, shown] {
            if (engine::Text* text = counter.Get()) text->text = std::to_string(last ? PlayerGold() : shown);
            SetShown(held, false);
        });
        burst.Insert(spreadSeconds, fly);
    }
    engine::Handle<engine::GameObject> holder = EffectCoins;
    burst.OnComplete([holder] { SetShown(holder, false); });
    ClearWhenEnded(burst, this, &EffectCoinClaim::m_Seq);
    burst.SetTarget(&gameObject());
    m_Seq = burst;
}
