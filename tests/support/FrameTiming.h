#pragma once
// Timing checks on the manual clock: frames of 1/60 s are stepped until a condition holds, and the
// frame it first holds at must be the first frame at or after the expected time (on the unscaled
// clock, counted from when the watch started).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "engine/Runtime.h"
#include "engine/Time.h"

class FrameWatch {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit FrameWatch(engine::Runtime& runtime) : m_Runtime(runtime), m_StartNs(engine::Time::State().unscaledNs) {}

    // Seconds since the watch started.
    double Now() const { return static_cast<double>(engine::Time::State().unscaledNs - m_StartNs) * 1e-9; }

    // Steps frames until `holds` (checked after each frame); the seconds at that frame, or -1 when
    // it did not hold within `limit` seconds.
    double Until(const std::function<bool()>& holds, double limit = 10.0) {
        while (Now() <= limit) {
            m_Runtime.Step(kFrame);
            if (holds()) return Now();
        }
        return -1.0;
    }
    // Steps frames while the next one still comes before `seconds`.
    void RunTo(double seconds) {
        while (Now() + FrameSeconds() < seconds) m_Runtime.Step(kFrame);
    }
    // Steps frames until the first frame at or after `seconds`.
    void RunPast(double seconds) {
        while (Now() < seconds) m_Runtime.Step(kFrame);
    }

    // The length of one frame as the clock counts it.
    static double FrameSeconds() { return static_cast<double>(engine::Time::SecondsToNanoseconds(kFrame)) * 1e-9; }

private:
    engine::Runtime& m_Runtime;
    int64_t m_StartNs;
};

// `when` (from FrameWatch::Until) is the first frame at or after `expected` seconds.
inline void ExpectFirstFrameAtOrAfter(double when, double expected) {
    EXPECT_GE(when, expected) << "held before " << expected << " s";
    EXPECT_LT(when - FrameWatch::FrameSeconds(), expected) << "held only at " << when << " s, not at " << expected << " s";
}
