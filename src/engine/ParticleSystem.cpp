/*
 * Tracks a play state and a clock. While playing, Update feeds frame time multiplied by
 * simulationSpeed into Advance, which wraps or ends the run at duration. Simulate calls Advance
 * directly, so it moves the clock even when paused or stopped.
 */
#include "engine/ParticleSystem.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

void ParticleSystem::Play() {
    // Resuming from pause counts as another play; calling Play while already playing does not.
    if (!m_Playing) ++m_PlayCount;
    m_Playing = true;
    m_Paused = false;
}

void ParticleSystem::Pause() {
    if (m_Playing) {
        m_Playing = false;
        m_Paused = true;
    }
}

void ParticleSystem::Stop(bool) {
    m_Playing = false;
    m_Paused = false;
}

void ParticleSystem::Simulate(float seconds, bool restart) {
    if (restart) m_Time = 0.0f;
    Advance(seconds);
}

namespace {
bool AnyAliveBelow(const Transform& t) {
    for (const Transform* child : t.children()) {
        for (const auto& c : child->gameObject().components())
            if (auto* ps = dynamic_cast<const ParticleSystem*>(c.get()))
                if (!ps->IsDestroyRequested() && ps->IsAlive(false)) return true;
        if (AnyAliveBelow(*child)) return true;
    }
    return false;
}
}  // namespace

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (m_Playing || m_Paused) return true;
    return withChildren && AnyAliveBelow(transform());
}

void ParticleSystem::SetTime(float t) {
    if (std::isnan(t) || t < 0.0f) t = 0.0f;
    if (t > duration) t = duration;
    m_Time = t;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) {
        m_Time = 0.0f;
        Play();
    }
}

void ParticleSystem::Update() {
    if (!m_Playing) return;
    Advance((useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * simulationSpeed);
}

void ParticleSystem::Advance(float seconds) {
    // Zero, negative and non-finite steps leave the time and state unchanged.
    if (!std::isfinite(seconds) || seconds <= 0.0f) return;
    m_Time += seconds;
    if (duration > 0.0f && m_Time >= duration) {
        if (loop) {
            // Keeps the overshoot: with duration 5, a time of 5.7 wraps to 0.7.
            m_Time = std::fmod(m_Time, duration);
        } else {
            m_Time = duration;
            m_Playing = false;
        }
    }
}

}  // namespace engine
