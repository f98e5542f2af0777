#pragma once
// Pieces shared by the train and car controllers: the spawn clock of one track, the start marks of
// the two tracks, and the draws in a timing range.
#include "core/Vector2Class.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Random.h"

namespace RoadTrack {
// A uniform draw in [range.x, range.y] from the engine's global generator.
inline float RandomIn(const Vector2Class& range) { return engine::Random::Range(range.x, range.y); }

// The world position of the mark's first child (which marks the track's end); zero when the mark
// or its child is missing.
inline engine::Vector3 StartMark(const engine::Handle<engine::GameObject>& mark) {
    const engine::GameObject* g = mark.Get();
    if (!g || g->transform().childCount() == 0) return engine::Vector3::Zero();
    return g->transform().GetChild(0)->position();
}
}  // namespace RoadTrack

// The spawn clock of one track.
struct RoadTrackTimer {
    float timeNextSpawn = 0.0f;   // seconds until the next spawn
    float timeCountSpawn = 0.0f;  // seconds counted since the last spawn

    // Adds the frame time; true when the counter has reached the next-spawn time, which sets the
    // counter back to 0.
    bool Tick(float deltaTime) {
        timeCountSpawn += deltaTime;
        if (timeCountSpawn < timeNextSpawn) return false;
        timeCountSpawn = 0.0f;
        return true;
    }
    // The next-spawn time drawn from `interval`, the counter back to 0.
    void Reset(const Vector2Class& interval) {
        timeNextSpawn = RoadTrack::RandomIn(interval);
        timeCountSpawn = 0.0f;
    }
};
