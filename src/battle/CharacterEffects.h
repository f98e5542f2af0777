#pragma once
// Placeholder of the shared effects played by index (0 a hit on its victim, 3 a projectile hit, 6 a
// grenade blast): it only counts the plays and, while `keepLog` is set, writes each one into `log`.
// The pooled particle systems come with the unit presentation.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class CharacterEffects : public engine::Cloneable<CharacterEffects> {
public:
    struct PlayRecord {
        int index;
        engine::Vector3 position;
        engine::Vector3 scale;
    };

    bool keepLog = false;
    std::vector<PlayRecord> log;

    // Plays effect `particleSystemIndex` at the world position, with scale 0.5 on every axis.
    void Play(int particleSystemIndex, engine::Vector3 position) {
        Play(particleSystemIndex, position, {0.5f, 0.5f, 0.5f});
    }
    void Play(int particleSystemIndex, engine::Vector3 position, engine::Vector3 scale);
    int64_t playCount() const { return m_PlayCount; }

private:
    int64_t m_PlayCount = 0;
};
