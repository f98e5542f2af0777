// The number and date parsers: any text parses or is refused, never crashes; a parsed value
// written back and parsed again is the same value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "engine/DateTime.h"
#include "engine/NumberText.h"

namespace {
// Refused text ends the check. Otherwise the parsed values are compared, not the texts, so the
// written form may differ from the input.
template <class T>
void RoundTrip(std::string_view text) {
    T value{};
    if (!engine::NumberText::TryParse(text, value)) return;
    T again{};
    fuzz::Require(engine::NumberText::TryParse(engine::NumberText::ToString(value), again), "a written number parses");
    if constexpr (std::is_floating_point_v<T>) {
        // Comparing bytes also tells 0.0 from -0.0, which == would call equal. NaN is let through
        // on its own, since its bits need not survive the text.
        fuzz::Require((std::isnan(value) && std::isnan(again)) || std::memcmp(&value, &again, sizeof value) == 0,
                      "a written number reads back equal");
    } else {
        fuzz::Require(value == again, "a written number reads back equal");
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string_view text = fuzz::Text(data, size);
    RoundTrip<int32_t>(text);
    RoundTrip<int64_t>(text);
    RoundTrip<float>(text);
    RoundTrip<double>(text);
    engine::DateTime date;
    // The date goes through the same round trip, compared by ticks, so a fraction of a second lost
    // in writing would show.
    if (engine::DateTime::TryParseIso(text, date)) {
        engine::DateTime again;
        fuzz::Require(engine::DateTime::TryParseIso(date.ToIsoString(), again), "a written date parses");
        fuzz::Require(again.Ticks() == date.Ticks(), "a written date reads back equal");
    }
    return 0;
}
