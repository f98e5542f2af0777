#pragma once
// The process-wide wall clock behind DateTime::Now / UtcNow / Today.
//
// By default it reads the system clock, and local offsets come from the system's time zone
// (rounded toward zero to whole minutes). Tests switch it to a manual clock that stands still
// until advanced, with one fixed local offset for every instant. Safe to use from any thread.
#include <cstdint>

#include "engine/DateTime.h"
#include "engine/TimeSpan.h"

namespace engine {

class WallClock {
public:
    static DateTime UtcNow();
    static DateTime Now();

    // The local offset now, at a UTC instant, and at a local wall time (ticks of each clock).
    static TimeSpan LocalOffset();
    static TimeSpan LocalOffsetAtUtc(int64_t utcTicks);
    static TimeSpan LocalOffsetAtLocal(int64_t localTicks);

    // Manual clock at `utcNow` (a Local value counts by its offset, Unspecified as UTC) with the
    // given local offset (clamped to +-14 hours, whole minutes).
    static void SetManual(DateTime utcNow, TimeSpan localOffset);
    // Moves the manual clock (backwards for a negative span); ignored on the system clock.
    static void Advance(TimeSpan delta);
    // Changes the manual clock's local offset; ignored on the system clock.
    static void SetManualLocalOffset(TimeSpan localOffset);
    static void UseSystem();
    static bool IsManual();

    // Test-only: back to the system clock.
    static void ResetForTests();
};

}  // namespace engine
