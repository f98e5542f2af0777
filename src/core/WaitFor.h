#pragma once
// Shared wait objects for routines, one per distinct duration.
#include <functional>
#include <unordered_map>

#include "engine/Routine.h"

class WaitFor {
public:
    // The wait for `seconds` of scaled game time, created on the first request for that value.
    static const engine::WaitForSeconds& Seconds(float seconds) {
        auto& m = TimeInterval();
        auto it = m.find(seconds);
        if (it == m.end()) it = m.emplace(seconds, engine::WaitForSeconds{seconds}).first;
        return it->second;
    }
    static const engine::WaitForEndOfFrame& EndOfFrame() {
        static const engine::WaitForEndOfFrame endOfFrame{};
        return endOfFrame;
    }
    static const engine::WaitForFixedUpdate& FixedUpdate() {
        static const engine::WaitForFixedUpdate fixedUpdate{};
        return fixedUpdate;
    }
    // A routine that waits `seconds` and then calls `callback` once.
    static engine::Routine Seconds(float seconds, std::function<void()> callback) {
        co_await Seconds(seconds);
        if (callback) callback();
    }
    static size_t CachedCount() { return TimeInterval().size(); }

private:
    static std::unordered_map<float, engine::WaitForSeconds>& TimeInterval() {
        static std::unordered_map<float, engine::WaitForSeconds> m = [] {
            std::unordered_map<float, engine::WaitForSeconds> x;
            x.reserve(100);
            return x;
        }();
        return m;
    }
};
