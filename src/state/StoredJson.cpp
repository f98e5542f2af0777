/*
 * Converts single values between their C++ form and the stored JSON: floats, dates, integer keys
 * and guarded longs. The writers return a JSON value or text, and the readers take an asset node
 * and report bad input on it. Date wraps DateText, and the ReadDate with a key passes a member it
 * finds to the one without. No state is kept between calls.
 */
#include "state/StoredJson.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/Resources.h"
#include "engine/TimeSpan.h"

namespace Quenzo::StoredJson {
namespace {

// Pads on the left with zeros and never cuts: 7 at width 2 gives "07", 123 gives "123". A minus
// sign would count as a digit and end up behind the zeros, so values are expected to be
// non-negative.
void AppendPadded(std::string& text, int64_t value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) text.append(static_cast<std::size_t>(width) - digits.size(), '0');
    text += digits;
}

}  // namespace

Json Float(float value) {
    if (!std::isfinite(value)) return Json(nullptr);
    // The shortest text of the float, read back as a double, prints as that same text.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    double asDouble = static_cast<double>(value);
    // Replaces the plain cast above, which would carry the float's rounding error into the printed
    // double.
    std::from_chars(buffer, result.ptr, asDouble);
    return Json(asDouble);
}

Json Double(double value) {
    if (!std::isfinite(value)) return Json(nullptr);
    return Json(value);
}

Json NullableString(const std::optional<std::string>& value) { return value ? Json(*value) : Json(nullptr); }

std::string DateText(const engine::DateTime& value) {
    std::string text;
    text.reserve(33);
    AppendPadded(text, value.Year(), 4);
    text += '-';
    AppendPadded(text, value.Month(), 2);
    text += '-';
    AppendPadded(text, value.Day(), 2);
    text += 'T';
    AppendPadded(text, value.Hour(), 2);
    text += ':';
    AppendPadded(text, value.Minute(), 2);
    text += ':';
    AppendPadded(text, value.Second(), 2);
    int64_t fraction = value.Ticks() % engine::TimeSpan::TicksPerSecond;
    // A zero fraction must not enter the loop, which would never end as 0 % 10 stays 0.
    if (fraction != 0) {
        int digits = 7;
        // Drops trailing zeros and counts the places left, and the padding then restores the
        // leading ones: 0012300 becomes 123 with 5 digits, written ".00123".
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        text += '.';
        AppendPadded(text, fraction, digits);
    }
    if (value.Kind() == engine::DateTimeKind::Utc) {
        text += 'Z';
    } else if (value.Kind() == engine::DateTimeKind::Local) {
        const int64_t minutes = value.UtcOffset().Ticks() / engine::TimeSpan::TicksPerMinute;
        // The sign is taken from the whole offset, since the hour part can be zero: -30 minutes
        // gives "-00:30" and -210 gives "-03:30".
        text += minutes < 0 ? '-' : '+';
        const int64_t magnitude = minutes < 0 ? -minutes : minutes;
        AppendPadded(text, magnitude / 60, 2);
        text += ':';
        AppendPadded(text, magnitude % 60, 2);
    }
    return text;
}

Json Date(const engine::DateTime& value) { return Json(DateText(value)); }

engine::DateTime ReadDate(const engine::AssetNode& node) {
    const std::string text = node.AsString();
    engine::DateTime value;
    if (!engine::DateTime::TryParseIso(text, value)) node.Fail("\"" + text + "\" is not an ISO 8601 date and time");
    return value;
}

void ReadDate(const engine::AssetNode& object, const char* key, engine::DateTime& target) {
    if (auto child = object.Find(key)) target = ReadDate(*child);
}

void ReadFloat(const engine::AssetNode& object, const char* key, float& target) {
    auto child = object.Find(key);
    if (!child) return;
    // Has to come before AsFloat, so that a stored null never reaches the conversion.
    if (child->IsNull()) {
        child->Warn("not a number; the default is kept");
        return;
    }
    target = child->AsFloat();
}

int ReadIntKey(const engine::AssetNode& member, const std::string& key) {
    int value = 0;
    const char* begin = key.data();
    const char* end = begin + key.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // from_chars stops at the first character it cannot use, so the end must be compared too:
    // "12a" parses 12 but leaves the "a". A leading space or plus sign and a number outside int
    // are refused as well.
    if (key.empty() || ec != std::errc() || ptr != end) member.Fail("the key \"" + key + "\" is not an int");
    return value;
}

std::string IntKey(int key) { return std::to_string(key); }

Json SafeLongJson(const SafeLong& value) {
    Json j = Json::object();
    j["offset"] = value.Offset();
    j["trueValue"] = value.TrueValue();
    return j;
}

SafeLong ReadSafeLong(const engine::AssetNode& node) {
    int64_t offset = 0;
    int64_t trueValue = 0;
    node.Read("offset", offset);
    node.Read("trueValue", trueValue);
    return SafeLong::FromStored(offset, trueValue);
}

}  // namespace Quenzo::StoredJson
