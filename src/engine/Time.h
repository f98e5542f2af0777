#pragma once
// Frame time of the current runtime: scaled and unscaled steps and totals, time scale, fixed step.
// Totals are kept as integer nanoseconds, so that adding many frames does not drift.
#include <cstdint>

namespace engine {

struct TimeState {
    int64_t scaledNs = 0;       // total scaled game time
    int64_t unscaledNs = 0;     // total unscaled frame time
    int64_t realNs = 0;         // time since start-up, not clamped
    int64_t fixedNs = 0;        // scaled time consumed by fixed steps
    int64_t deltaNs = 0;        // this frame's scaled step
    int64_t unscaledDeltaNs = 0;
    float timeScale = 1.0f;
    float fixedDeltaTime = 1.0f / 60.0f;  // one step per frame at 60 frames a second
    float maximumDeltaTime = 1.0f / 3.0f;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
    static float realtimeSinceStartup();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float timeScale();
    // Clamped to [0, 100]; NaN reads as 0.
    static void SetTimeScale(float scale);
    static int64_t frameCount();
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);

    static const TimeState& State();

    static int64_t SecondsToNanoseconds(double seconds);
};

}  // namespace engine
