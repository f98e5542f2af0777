/*
 * Measures text through an installed measurer, or else estimates it from the longest line and the
 * line count.
 */
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {
namespace {
// A function-local static is built on first use, so a measurer can be installed even during static
// initialization.
Text::Measurer& CurrentMeasurer() {
    static Text::Measurer m;
    return m;
}

// Characters of UTF-8 text (continuation bytes do not count).
size_t CountCharacters(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

void Text::SetMeasurer(Measurer measurer) { CurrentMeasurer() = std::move(measurer); }

// "ab\nabcd" at size 20 gives 4 * 20 * 0.55 = 44 wide and 2 * 20 * 1.15 = 46 high. Empty text
// still counts as one line.
Vector2 Text::Measure(const std::string& text, const std::string& font, int fontSize) {
    if (auto& m = CurrentMeasurer()) return m(text, font, fontSize);
    float size = static_cast<float>(std::max(fontSize, 0));
    size_t lines = 1, longest = 0, start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        std::string_view line(text.data() + start, (end == std::string::npos ? text.size() : end) - start);
        longest = std::max(longest, CountCharacters(line));
        if (end == std::string::npos) break;
        ++lines;
        start = end + 1;
    }
    return {static_cast<float>(longest) * size * 0.55f, static_cast<float>(lines) * size * 1.15f};
}

float Text::preferredWidth() const { return Measure(text, font, fontSize).x; }
float Text::preferredHeight() const { return Measure(text, font, fontSize).y * lineSpacing; }

}  // namespace engine
