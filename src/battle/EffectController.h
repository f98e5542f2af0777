#pragma once
// Interface coin texts at a place. The texts ready for reuse (effectCoinList) come from the scene:
// the first of them is shown again as it is (it stays in that list). Without one, a text is taken
// from the object pool of effectCoinTemplate under the controller, shows the money (empty when
// 0 or less) and goes back to the pool when its rise ends. A text shown is listed in
// effectCoinListActive until it goes back.
#include <vector>

#include "battle/EffectCoinUI.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

class EffectController : public engine::Component {
public:
    static constexpr float kRiseOffset = 100.0f;  // the text starts this far above the place

    engine::Handle<EffectCoinUI> effectCoinTemplate;
    std::vector<engine::Handle<EffectCoinUI>> effectCoinList;
    std::vector<engine::Handle<EffectCoinUI>> effectCoinListActive;

    void StartEffectCoin(engine::Vector3 position, int money);

private:
    EffectCoinUI* TakePooled(int money);
    void ReturnPooled(EffectCoinUI* effect);
};
