#pragma once
// A confetti burst: the particle emitters on the object's direct children are played one after
// another, every delayEachConfetti seconds of game time, each at a random place within
// ±maxPosition and a random scale in [0.5, 1.5], and each returns to the pool 3 seconds later.
// When the pool is empty the spawner waits for an emitter to return. An emitter is never in the
// pool twice, and never in the pool while it plays.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ParticleSystem.h"
#include "engine/Routine.h"

class Confetti : public engine::Component {
public:
    static constexpr float kBurstSeconds = 3.0f;

    engine::Vector2 maxPosition{};
    std::vector<engine::Handle<engine::ParticleSystem>> confettiList;         // ready to use
    std::vector<engine::Handle<engine::ParticleSystem>> confettiListRunning;  // playing
    float delayEachConfetti = 0.5f;
    bool isShowingConfetti = false;

    // Collects the emitters of the direct children, in child order, and deactivates them.
    void Awake() override;

    // Starts (or restarts) the bursts from a full pool.
    void StartEffect();
    // Stops new bursts; with stopImmediately the running ones end now too.
    void StopEffect(bool stopImmediately);
    void StopEffectImmediately() { StopEffect(true); }
    void StopEffectNormally() { isShowingConfetti = false; }
    // Every emitter back to the pool, all deactivated.
    void ResetAll();

private:
    engine::Routine Spawn(float delay);
    engine::Routine ReturnAfter(engine::Handle<engine::ParticleSystem> emitter, float seconds);
    void AddToPool(engine::ParticleSystem* emitter);
    void RemoveFromRunning(engine::ParticleSystem* emitter);
    bool IsRunning(engine::ParticleSystem* emitter) const;
};
