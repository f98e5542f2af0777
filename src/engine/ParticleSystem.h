#pragma once
// A particle emitter's play state: playing, paused or stopped, and its simulation time. Headless
// runs keep only this state; the window front end may draw particles from it. While playing the
// time advances with scaled (or, with useUnscaledTime, unscaled) frame time; a system that does not
// loop stops once its duration is over.
#include "engine/Component.h"

namespace engine {

class ParticleSystem : public Cloneable<ParticleSystem> {
public:
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    float simulationSpeed = 1.0f;

    void Play();
    void Pause();
    // Stops emitting; with clear the running particles go too (headless there is no difference).
    void Stop(bool clear = false);
    void Clear() {}
    // Restarts at time 0 when `restart`, then advances the simulation by `seconds`.
    void Simulate(float seconds, bool restart = true);

    bool isPlaying() const { return m_Playing; }
    bool isPaused() const { return m_Paused; }
    bool isStopped() const { return !m_Playing && !m_Paused; }
    // Playing or paused (headless a stopped system has no particles left); with `withChildren`,
    // also when a particle system on a descendant is.
    bool IsAlive(bool withChildren = true) const;
    float time() const { return m_Time; }
    // Clamped to [0, duration]; NaN reads as 0.
    void SetTime(float t);
    int playCount() const { return m_PlayCount; }

    void OnEnable() override;
    void Update() override;

private:
    void Advance(float seconds);

    bool m_Playing = false;
    bool m_Paused = false;
    float m_Time = 0.0f;
    int m_PlayCount = 0;
};

}  // namespace engine
