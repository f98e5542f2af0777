/*
 * Picks a text to show, either the first one of the scene list or one from the pool, places it and
 * starts its rise. A pooled text carries a callback that takes it off the active list and returns
 * it to the pool when the rise ends.
 */
#include "battle/EffectController.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/ObjectPool.h"

EffectCoinUI* EffectController::TakePooled(int money) {
    EffectCoinUI* original = effectCoinTemplate.Get();
    if (!original) return nullptr;
    engine::GameObject* taken = engine::ObjectPool::Instance().Take(&original->gameObject(), &gameObject());
    EffectCoinUI* effect = taken ? taken->GetComponent<EffectCoinUI>() : nullptr;
    if (!effect) return nullptr;
    if (engine::Text* text = effect->text()) text->text = money > 0 ? std::to_string(money) : std::string();
    engine::Handle<EffectController> self(this);
    engine::Handle<EffectCoinUI> shown(effect);
    // Set anew at each take, because a pooled text may last have been used by another owner.
    // Handles let either object be destroyed before the rise ends.
    effect->onComplete = [self, shown] {
        if (EffectController* controller = self.Get()) controller->ReturnPooled(shown.Get());
    };
    return effect;
}

void EffectController::ReturnPooled(EffectCoinUI* effect) {
    if (!effect) return;
    // Taken off the active list before the return, so that a text waiting in the pool is not
    // listed as shown.
    std::erase_if(effectCoinListActive, [effect](const engine::Handle<EffectCoinUI>& h) { return h.Get() == effect; });
    engine::ObjectPool::Instance().Return(&effect->gameObject());
}

void EffectController::StartEffectCoin(engine::Vector3 position, int money) {
    EffectCoinUI* effect = nullptr;
    const bool pooled = effectCoinList.empty() || !effectCoinList.front();
    if (!pooled)
        effect = effectCoinList.front().Get();
    else
        effect = TakePooled(money);
    if (!effect) return;
    effect->transform().SetPosition(position + engine::Vector3::Up() * kRiseOffset);
    // A pooled text rises from where it is placed now, not from where it stood the time before.
    if (pooled) effect->CapturePosition();
    effect->ShowEffect();
    // The scene text is used again for each call and may be listed already, so it is added only
    // once.
    const bool listed = std::any_of(effectCoinListActive.begin(), effectCoinListActive.end(),
                                    [effect](const engine::Handle<EffectCoinUI>& h) { return h.Get() == effect; });
    if (!listed) effectCoinListActive.push_back(effect);
}
