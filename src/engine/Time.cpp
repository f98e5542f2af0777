/*
 * Reads and changes the clock of the current runtime, converting its integer nanoseconds to
 * seconds, through double, only on the way out. The setters for the fixed step and the maximum
 * step ignore values they reject, while the time scale is clamped.
 */
#include "engine/Time.h"

#include <cmath>
#include <limits>

#include "engine/Runtime.h"

namespace engine {
namespace {
TimeState& Current() {
    // Used when no runtime is current: getters then see these defaults, or whatever a setter last
    // wrote here.
    static TimeState none;
    Runtime* rt = Runtime::Current();
    return rt ? rt->time() : none;
}
constexpr double kNs = 1e-9;
}  // namespace

int64_t Time::SecondsToNanoseconds(double seconds) {
    if (std::isnan(seconds)) return 0;
    double ns = seconds * 1e9;
    // Stops just short of 2^63 (about 9.223e18), from where llround has no valid int64_t result.
    if (ns >= 9.2e18) return std::numeric_limits<int64_t>::max();
    if (ns <= -9.2e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(std::llround(ns));
}

float Time::deltaTime() {
    auto& t = Current();
    // Inside a fixed step the fixed length replaces the frame's own step.
    return t.inFixedStep ? t.fixedDeltaTime : static_cast<float>(static_cast<double>(t.deltaNs) * kNs);
}
float Time::unscaledDeltaTime() { return static_cast<float>(static_cast<double>(Current().unscaledDeltaNs) * kNs); }
float Time::time() { return static_cast<float>(timeAsDouble()); }
float Time::unscaledTime() { return static_cast<float>(unscaledTimeAsDouble()); }
double Time::timeAsDouble() { return static_cast<double>(Current().scaledNs) * kNs; }
double Time::unscaledTimeAsDouble() { return static_cast<double>(Current().unscaledNs) * kNs; }
float Time::realtimeSinceStartup() { return static_cast<float>(static_cast<double>(Current().realNs) * kNs); }
float Time::fixedDeltaTime() { return Current().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float s) {
    if (std::isfinite(s) && s > 0.0001f) Current().fixedDeltaTime = s;
}
float Time::timeScale() { return Current().timeScale; }
void Time::SetTimeScale(float s) {
    // Both comparisons below are false for NaN, so it would otherwise be stored.
    if (std::isnan(s)) s = 0;
    Current().timeScale = s < 0 ? 0 : (s > 100 ? 100 : s);
}
int64_t Time::frameCount() { return Current().frameCount; }
float Time::maximumDeltaTime() { return Current().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float s) {
    if (std::isfinite(s) && s > 0) Current().maximumDeltaTime = s;
}
const TimeState& Time::State() { return Current(); }

}  // namespace engine
