/*
 * Supplies the current time and local offsets either from the system or from a manual clock held
 * in one mutex-guarded state. Each reader checks the manual flag under the lock and, when it is
 * off, releases the lock before asking the system. Instants are UTC ticks of 100 ns, clamped to
 * DateTime's range, and a local time is formed by adding an offset in whole minutes to such an
 * instant.
 */
#include "engine/WallClock.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <mutex>

namespace engine {
namespace {

constexpr int64_t kMaxOffsetTicks = 14 * TimeSpan::TicksPerHour;

struct ClockState {
    std::mutex mutex;
    bool manual = false;
    int64_t manualUtcTicks = 0;
    TimeSpan manualOffset;
};

// Built on first use, so other static initialisers can ask for the time already.
ClockState& State() {
    static ClockState state;
    return state;
}

// Rounds toward minus infinity, where plain division rounds toward zero. Instants before 1970 need
// this: FloorDiv(-1, 100) is -1, not 0. The divisor must not be zero.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

int64_t ClampTicks(int64_t ticks) { return std::clamp(ticks, DateTime::MinTicks, DateTime::MaxTicks); }

TimeSpan NormalizeOffset(TimeSpan offset) {
    // Clamping comes first, so 14:00:30 ends as 14:00; cutting the seconds then turns -3:30:45
    // into -3:30.
    int64_t ticks = std::clamp(offset.Ticks(), -kMaxOffsetTicks, kMaxOffsetTicks);
    ticks -= ticks % TimeSpan::TicksPerMinute;  // toward zero
    return TimeSpan(ticks);
}

int64_t SystemUtcTicks() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const int64_t ns = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count();
    return ClampTicks(DateTime::UnixEpochTicks + FloorDiv(ns, 100));
}

TimeSpan SystemOffsetAtUtc(int64_t utcTicks) {
    const int64_t unixSeconds = FloorDiv(ClampTicks(utcTicks) - DateTime::UnixEpochTicks, TimeSpan::TicksPerSecond);
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // An instant that the system cannot convert counts as UTC, with offset zero.
    if (localtime_r(&t, &local) == nullptr) return TimeSpan();
    return NormalizeOffset(TimeSpan(static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond));
}

// The offset o for which local - o is an instant whose offset is o. In a gap or an overlap
// (daylight-saving changes) this settles on one of the two candidates.
TimeSpan SystemOffsetAtLocal(int64_t localTicks) {
    // The local ticks are first read as if they were UTC. With a fixed offset of +2 hours, local
    // 12:00 gives the guess +2, and the second lookup at 10:00 UTC confirms it.
    const TimeSpan guess = SystemOffsetAtUtc(localTicks);
    return SystemOffsetAtUtc(localTicks - guess.Ticks());
}

}  // namespace

DateTime WallClock::UtcNow() {
    ClockState& s = State();
    {
        std::lock_guard lock(s.mutex);
        if (s.manual) return DateTime(s.manualUtcTicks, DateTimeKind::Utc);
    }
    return DateTime(SystemUtcTicks(), DateTimeKind::Utc);
}

DateTime WallClock::Now() {
    ClockState& s = State();
    int64_t utc = 0;
    TimeSpan offset;
    bool manual;
    {
        // Copies the three fields under one lock, so that time and offset belong to the same
        // manual setting.
        std::lock_guard lock(s.mutex);
        manual = s.manual;
        utc = s.manualUtcTicks;
        offset = s.manualOffset;
    }
    if (!manual) {
        utc = SystemUtcTicks();
        // Uses the instant just read rather than reading the clock again, so the offset fits it
        // even around a daylight-saving change.
        offset = SystemOffsetAtUtc(utc);
    }
    return DateTime::FromLocalTicks(ClampTicks(utc + offset.Ticks()), offset);
}

TimeSpan WallClock::LocalOffset() { return Now().UtcOffset(); }

TimeSpan WallClock::LocalOffsetAtUtc(int64_t utcTicks) {
    ClockState& s = State();
    {
        std::lock_guard lock(s.mutex);
        if (s.manual) return s.manualOffset;
    }
    return SystemOffsetAtUtc(utcTicks);
}

TimeSpan WallClock::LocalOffsetAtLocal(int64_t localTicks) {
    ClockState& s = State();
    {
        std::lock_guard lock(s.mutex);
        if (s.manual) return s.manualOffset;
    }
    return SystemOffsetAtLocal(localTicks);
}

void WallClock::SetManual(DateTime utcNow, TimeSpan localOffset) {
    // The state holds UTC, so a Local value is converted before it is stored.
    const int64_t utc = utcNow.Kind() == DateTimeKind::Local ? utcNow.ToUniversalTime().Ticks() : utcNow.Ticks();
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    s.manual = true;
    s.manualUtcTicks = ClampTicks(utc);
    s.manualOffset = NormalizeOffset(localOffset);
}

void WallClock::Advance(TimeSpan delta) {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    // The flag is tested under the lock, so a concurrent UseSystem cannot slip in before the
    // write.
    if (!s.manual) return;
    // Both terms are in range, so clamping the sum cannot overflow first.
    const int64_t step = std::clamp(delta.Ticks(), -DateTime::MaxTicks, DateTime::MaxTicks);
    s.manualUtcTicks = ClampTicks(s.manualUtcTicks + step);
}

void WallClock::SetManualLocalOffset(TimeSpan localOffset) {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.manual) s.manualOffset = NormalizeOffset(localOffset);
}

void WallClock::UseSystem() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    s.manual = false;
    s.manualUtcTicks = 0;
    s.manualOffset = TimeSpan();
}

bool WallClock::IsManual() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    return s.manual;
}

void WallClock::ResetForTests() { UseSystem(); }

}  // namespace engine
