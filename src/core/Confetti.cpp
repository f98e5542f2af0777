/*
 * Emitters rotate between two lists: Spawn takes the front of confettiList, moves it to
 * confettiListRunning and starts a ReturnAfter, which later appends it to confettiList again.
 * Awake fills the pool, so it has to run before StartEffect can show anything. Both lists hold
 * handles, so an emitter destroyed meanwhile reads as null and is dropped.
 */
#include "core/Confetti.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Random.h"

void Confetti::Awake() {
    confettiList.clear();
    confettiListRunning.clear();
    for (engine::Transform* child : transform().children()) {
        auto* emitter = child->gameObject().GetComponent<engine::ParticleSystem>();
        if (!emitter) continue;
        AddToPool(emitter);
        child->gameObject().SetActive(false);
    }
}

void Confetti::AddToPool(engine::ParticleSystem* emitter) {
    if (!emitter) return;
    for (auto& h : confettiList)
        if (h.Get() == emitter) return;
    confettiList.emplace_back(emitter);
}

void Confetti::RemoveFromRunning(engine::ParticleSystem* emitter) {
    std::erase_if(confettiListRunning, [emitter](const auto& h) { return h.Get() == emitter; });
}

bool Confetti::IsRunning(engine::ParticleSystem* emitter) const {
    return std::any_of(confettiListRunning.begin(), confettiListRunning.end(),
                       [emitter](const auto& h) { return h.Get() == emitter; });
}

void Confetti::StartEffect() {
    // Pending returns of an earlier start would cut the new bursts short.
    StopAllCoroutines();
    ResetAll();
    isShowingConfetti = true;
    StartCoroutine(Spawn(0.0f));
}

// Without stopImmediately only the flag falls: Spawn sees it at its next wake and ends, while
// pending ReturnAfter routines still bring the playing emitters back.
void Confetti::StopEffect(bool stopImmediately) {
    isShowingConfetti = false;
    if (stopImmediately) {
        StopAllCoroutines();
        ResetAll();
    }
}

void Confetti::ResetAll() {
    for (auto& h : confettiListRunning) AddToPool(h.Get());
    confettiListRunning.clear();
    // Handles of destroyed emitters must go before the loop below, which dereferences each one.
    std::erase_if(confettiList, [](const auto& h) { return !h.Get(); });
    for (auto& h : confettiList) h->gameObject().SetActive(false);
}

engine::Routine Confetti::Spawn(float delay) {
    // With the default delay of 0.5 seconds and four emitters, bursts start at about 0, 0.5, 1 and
    // 1.5 seconds; then the pool stays empty until the first emitter returns at about 3.
    while (true) {
        co_await engine::WaitForSeconds{delay};
        if (!isShowingConfetti) co_return;
        std::erase_if(confettiList, [](const auto& h) { return !h.Get(); });
        if (!confettiList.empty()) {
            engine::Handle<engine::ParticleSystem> emitter = confettiList.front();
            confettiList.erase(confettiList.begin());
            confettiListRunning.push_back(emitter);
            engine::GameObject& go = emitter->gameObject();
            go.SetActive(true);
            float scale = engine::Random::Range(0.5f, 1.5f);
            go.transform().SetLocalScale(engine::Vector3::One() * scale);
            float x = engine::Random::Range(-maxPosition.x, maxPosition.x);
            float y = engine::Random::Range(-maxPosition.y, maxPosition.y);
            go.transform().SetLocalPosition({x, y, 0.0f});
            emitter->Simulate(0.0f, true);
            emitter->Play();
            StartCoroutine(ReturnAfter(emitter, kBurstSeconds));
        }
        // The passed delay applies to the first round only; StartEffect passes 0 so that the first
        // burst does not wait.
        delay = delayEachConfetti;
    }
}

engine::Routine Confetti::ReturnAfter(engine::Handle<engine::ParticleSystem> emitter, float seconds) {
    co_await engine::WaitForSeconds{seconds};
    // Resolved only after the wait, because the emitter may have been destroyed during it.
    engine::ParticleSystem* e = emitter.Get();
    // Already taken back by ResetAll: nothing to do.
    if (!e || !IsRunning(e)) co_return;
    e->gameObject().SetActive(false);
    RemoveFromRunning(e);
    AddToPool(e);
}
