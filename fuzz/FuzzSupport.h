#pragma once
// Shared by the fuzz harnesses: a property that does not hold aborts with a message, which
// libFuzzer reports as a crash with the input that caused it.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/Log.h"

namespace fuzz {

inline void Require(bool condition, const char* property) {
    if (condition) return;
    std::fprintf(stderr, "fuzz property broken: %s\n", property);
    std::abort();
}

inline std::string_view Text(const uint8_t* data, size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

// The engine log stays quiet: the harnesses feed it broken input on purpose.
inline void QuietLog() {
    static bool done = [] {
        engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)done;
}

}  // namespace fuzz
