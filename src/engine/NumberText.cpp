/*
 * Turns numbers into text and parses text back, without using the locale. std::to_chars supplies
 * the digits, the Read functions reduce its output to a Number (digits plus decimal scale), and
 * rounding and the Append functions work on that form, so floating-point values and integers share
 * their layout code. Format tries ParseStandard first and hands anything else to FormatCustom,
 * which scales and rounds the Number it is given. The Append functions for whole numbers write no
 * minus sign; their callers put it first.
 */
#include "engine/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <vector>

namespace engine::NumberText {
namespace {

// Digits shown by ToString before switching to scientific notation.
constexpr int kDoubleGeneralDigits = 15;
// These general limits are raised by ShortestText when a value needs more digits to read back
// exactly. The float 10000000 prints as 1E+07, but 16777216 needs eight digits and prints in full.
constexpr int kFloatGeneralDigits = 7;
// Significant digits taken before a custom format rounds the shown digits.
constexpr int kDoubleCustomDigits = 15;
constexpr int kFloatCustomDigits = 7;
// Longer precisions are cut to this, so "F5000" gives 1000 decimals. The digit buffers below are
// sized from the precision asked for, which this keeps bounded.
constexpr int kMaxPrecision = 1000;
constexpr int kGroupSize = 3;

// A decimal number: value = 0.d1d2d3... x 10^scale. `digits` has no leading and no trailing
// zeros; it is empty for zero (then scale is 0).
struct Number {
    // 1234.5 is "12345" with scale 4, 1200 is "12" with scale 4, and 0.05 is "5" with scale -1.
    std::string digits;
    int scale = 0;
    bool negative = false;
    // Floating-point numbers keep the sign of a zero; integers never show "-0".
    bool floating = false;
};

void TrimTrailingZeros(Number& n) {
    while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
    // The scale counts from the left end, so dropping zeros on the right leaves it valid. Only an
    // empty number needs it reset, to keep a single form of zero.
    if (n.digits.empty()) n.scale = 0;
}

// Reads the scientific text of std::to_chars ("-d.ddde+XX").
void ReadScientific(const char* first, const char* last, Number& n) {
    const char* p = first;
    // The sign is skipped because callers have already taken it from the value with signbit.
    if (p != last && *p == '-') ++p;
    n.digits.clear();
    while (p != last && *p != 'e') {
        if (*p != '.') n.digits.push_back(*p);
        ++p;
    }
    int exponent = 0;
    if (p != last) {
        ++p;  // 'e'
        bool negativeExponent = false;
        if (p != last && (*p == '+' || *p == '-')) {
            negativeExponent = *p == '-';
            ++p;
        }
        // std::from_chars does not accept a plus sign, so the sign was consumed by hand above.
        std::from_chars(p, last, exponent);
        if (negativeExponent) exponent = -exponent;
    }
    // Leading zeros only occur for zero itself.
    size_t lead = 0;
    while (lead < n.digits.size() && n.digits[lead] == '0') ++lead;
    n.digits.erase(0, lead);
    // The text has one digit before the point and a Number has none, hence the 1: "1.25e+02"
    // becomes "125" with scale 3.
    n.scale = exponent + 1;
    TrimTrailingZeros(n);
}

// Reads the fixed text of std::to_chars ("-ddd.ddd").
void ReadFixed(const char* first, const char* last, Number& n) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    n.digits.clear();
    int integerDigits = 0;
    bool inFraction = false;
    for (; p != last; ++p) {
        if (*p == '.') {
            inFraction = true;
            continue;
        }
        n.digits.push_back(*p);
        if (!inFraction) ++integerDigits;
    }
    size_t lead = 0;
    while (lead < n.digits.size() && n.digits[lead] == '0') ++lead;
    n.digits.erase(0, lead);
    // Each leading zero removed moves the first digit one place to the right: "0.00125" has one
    // integer digit and three leading zeros, giving "125" with scale -2. If nothing but zeros was
    // read, the trim below resets the scale to 0.
    n.scale = integerDigits - static_cast<int>(lead);
    TrimTrailingZeros(n);
}

// Takes the fewest digits that read back as the same value, so 0.1 yields "1" with scale 0 and not
// its long binary expansion.
template <class T>
Number ShortestDigits(T value) {
    Number n;
    n.negative = std::signbit(value);
    n.floating = true;
    // Zero has no digits, but its sign is already recorded, so -0.0 can still print as "-0".
    if (value == 0) return n;
    // The longest shortest-form double takes 24 characters, as in -1.7976931348623157e+308.
    char buffer[64];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    ReadScientific(buffer, r.ptr, n);
    return n;
}

// `count` significant digits of the exact value, rounded correctly (ties to even).
template <class T>
Number SignificantDigits(T value, int count) {
    Number n;
    n.negative = std::signbit(value);
    n.floating = true;
    if (value == 0) return n;
    count = std::clamp(count, 1, kMaxPrecision + 1);
    // The extra 32 characters leave room for the sign, the point and the exponent.
    std::vector<char> buffer(static_cast<size_t>(count) + 32);
    auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                           std::chars_format::scientific, count - 1);
    ReadScientific(buffer.data(), r.ptr, n);
    return n;
}

// The exact value rounded correctly (ties to even) to `decimals` places after the point.
template <class T>
Number FixedDigits(T value, int decimals) {
    Number n;
    n.negative = std::signbit(value);
    n.floating = true;
    if (value == 0) return n;
    // The limit is two above kMaxPrecision because the percent format asks for two more decimals
    // than it shows.
    decimals = std::clamp(decimals, 0, kMaxPrecision + 2);
    // Fixed notation writes every integer digit, and the largest double has 309 of them; the rest
    // covers the sign and the point.
    std::vector<char> buffer(static_cast<size_t>(decimals) + 340);
    auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed,
                           decimals);
    ReadFixed(buffer.data(), r.ptr, n);
    return n;
}

// Negates in unsigned arithmetic, because the lowest int64_t has no positive counterpart and
// negating it as signed would overflow. It gives 9223372036854775808.
uint64_t Magnitude(int64_t value) {
    return value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

Number IntegerDigits(int64_t value) {
    Number n;
    n.negative = value < 0;
    n.floating = false;
    if (value == 0) {
        n.negative = false;
        return n;
    }
    char buffer[32];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, Magnitude(value));
    n.digits.assign(buffer, r.ptr);
    // The scale must be taken before the trim: 1200 has four digits, so the scale is 4 even though
    // only "12" is kept.
    n.scale = static_cast<int>(n.digits.size());
    TrimTrailingZeros(n);
    return n;
}

// Keeps the first `pos` digits. Digits that are already correctly rounded are cut; otherwise a
// dropped digit of 5 or more rounds the kept digits up (half away from zero).
void RoundNumber(Number& n, int pos, bool correctlyRounded) {
    const int count = static_cast<int>(n.digits.size());
    // pos may be zero or negative when the number lies below the last shown place. At 0 the first
    // digit can still round up to a new leading 1; below 0 the cut never matches and everything is
    // dropped.
    int i = 0;
    while (i < pos && i < count) ++i;
    if (i == pos && i < count && !correctlyRounded && n.digits[static_cast<size_t>(i)] >= '5') {
        while (i > 0 && n.digits[static_cast<size_t>(i - 1)] == '9') --i;
        // Nines left of the cut have been passed over, since the carry would turn them into
        // trailing zeros. "1996" cut to three digits becomes "2", still with scale 4, which is
        // 2000.
        if (i > 0) {
            ++n.digits[static_cast<size_t>(i - 1)];
        } else {
            // All kept digits were nines, or none were kept, so the carry adds a place in front:
            // "996" with scale 3 cut to two digits becomes "1" with scale 4, which is 1000.
            ++n.scale;
            n.digits[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && n.digits[static_cast<size_t>(i - 1)] == '0') --i;
    }
    if (i == 0) {
        // An integer rounded to nothing loses its minus sign; a floating-point value keeps it.
        if (!n.floating) n.negative = false;
        n.scale = 0;
    }
    n.digits.resize(static_cast<size_t>(i));
}

void AppendExponent(std::string& out, int value, char expChar, int minDigits, bool positiveSign) {
    out += expChar;
    if (value < 0) {
        out += '-';
        value = -value;
    } else if (positiveSign) {
        out += '+';
    }
    char buffer[16];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    // The padding counts digits only, not the sign: 5 with two digits and a plus sign is written
    // as E+05.
    for (int pad = minDigits - static_cast<int>(r.ptr - buffer); pad > 0; --pad) out += '0';
    out.append(buffer, r.ptr);
}

// General notation: plain while the number fits in `maxDigits` integer digits and is not too small.
void AppendGeneral(std::string& out, const Number& n, int maxDigits, char expChar) {
    int digPos = n.scale;
    bool scientific = false;
    // 0.0001 has scale -3 and stays plain, while 0.00001 has scale -4 and becomes 1E-05.
    if (digPos > maxDigits || digPos < -3) {
        digPos = 1;
        scientific = true;
    }
    size_t i = 0;
    const size_t len = n.digits.size();
    if (digPos > 0) {
        do {
            // Zeros trimmed from the end of the digits are put back here: "12" with scale 4 prints
            // as 1200.
            out += i < len ? n.digits[i++] : '0';
        } while (--digPos > 0);
    } else {
        out += '0';
    }
    // The point is written only when a fraction follows, so whole values end without one.
    if (i < len || digPos < 0) {
        out += '.';
        while (digPos < 0) {
            out += '0';
            ++digPos;
        }
        while (i < len) out += n.digits[i++];
    }
    // The scale describes 0.d form and the text shows d.ddd, so the exponent is one lower.
    if (scientific) AppendExponent(out, n.scale - 1, expChar, 2, true);
}

// totalDigits includes the digit before the point, and missing digits are filled with zeros. The
// exponent has at least three digits: 1234.5 with "E2" gives 1.23E+003.
void AppendScientific(std::string& out, const Number& n, int totalDigits, char expChar) {
    size_t i = 0;
    const size_t len = n.digits.size();
    out += i < len ? n.digits[i++] : '0';
    if (totalDigits != 1) out += '.';
    while (--totalDigits > 0) out += i < len ? n.digits[i++] : '0';
    const int exponent = n.digits.empty() ? 0 : n.scale - 1;
    AppendExponent(out, exponent, expChar, 3, true);
}

// Expects a number already rounded to the wanted decimals, because digits beyond them are simply
// not written. Zero and values below 1 get a single 0 before the point.
void AppendFixed(std::string& out, const Number& n, int decimals, bool grouped) {
    int digPos = n.scale;
    size_t i = 0;
    const size_t len = n.digits.size();
    if (digPos > 0) {
        std::string integer;
        integer.reserve(static_cast<size_t>(digPos));
        for (int k = 0; k < digPos; ++k) integer += i < len ? n.digits[i++] : '0';
        if (grouped) {
            // The first group takes what is left over after groups of three, or a full three if
            // nothing is: seven digits split as 1,234,567.
            const size_t first = integer.size() % kGroupSize == 0 ? kGroupSize : integer.size() % kGroupSize;
            out.append(integer, 0, first);
            for (size_t k = first; k < integer.size(); k += kGroupSize) {
                out += ',';
                out.append(integer, k, kGroupSize);
            }
        } else {
            out += integer;
        }
    } else {
        out += '0';
    }
    if (decimals > 0) {
        out += '.';
        if (digPos < 0) {
            // A negative scale means zeros between the point and the first digit, which count as
            // decimals: 0.05 with two decimals writes one zero, then the 5. The minimum stops a
            // very small value from exceeding the requested width.
            const int zeros = std::min(-digPos, decimals);
            out.append(static_cast<size_t>(zeros), '0');
            decimals -= zeros;
        }
        while (decimals-- > 0) out += i < len ? n.digits[i++] : '0';
    }
}

// Start of the format section to use: 0 positive, 1 negative, 2 zero. Missing or empty sections
// fall back to the first one.
size_t FindSection(std::string_view format, int section) {
    if (section == 0) return 0;
    size_t src = 0;
    while (true) {
        if (src >= format.size()) return 0;
        const char ch = format[src++];
        switch (ch) {
            case '\'':
            case '"':
                // Semicolons inside quotes or after a backslash are text and do not end a section.
                while (src < format.size() && format[src] != '\0' && format[src++] != ch) {
                }
                break;
            case '\\':
                if (src < format.size() && format[src] != '\0') ++src;
                break;
            case ';':
                // Counts down one separator at a time. In "0.0;;zero" the negative section is
                // empty and falls back to the start, while the zero section begins at the z.
                if (--section != 0) break;
                if (src < format.size() && format[src] != '\0' && format[src] != ';') return src;
                return 0;
            case '\0':
                return 0;
            default:
                break;
        }
    }
}

// Works in two passes over one section of the format. The first counts placeholders and finds the
// point, grouping and scaling, after which the number is scaled and rounded to fit; the second
// writes literals and digits. The caller's number is modified.
std::string FormatCustom(Number& number, std::string_view format) {
    // Reads past the end give a NUL, so the lookahead after an exponent letter needs no bounds
    // checks.
    const auto at = [&](size_t i) -> char { return i < format.size() ? format[i] : '\0'; };

    int digitCount = 0;
    int decimalPos = -1;
    // This value marks that no 0 placeholder has been seen yet, so that only the first one is
    // recorded.
    int firstDigit = 0x7FFFFFFF;
    int lastDigit = 0;
    bool scientific = false;
    int thousandPos = -1;
    int thousandCount = 0;
    bool thousandSeps = false;
    int scaleAdjust = 0;

    size_t section = FindSection(format, number.digits.empty() ? 2 : number.negative ? 1 : 0);

    // First pass over the section: count placeholders, find the point, groups and scaling.
    while (true) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = 0x7FFFFFFF;
        lastDigit = 0;
        scientific = false;
        thousandPos = -1;
        thousandSeps = false;
        scaleAdjust = 0;
        size_t src = section;
        char ch;
        while (src < format.size() && (ch = format[src++]) != '\0' && ch != ';') {
            switch (ch) {
                case '#':
                    ++digitCount;
                    break;
                case '0':
                    if (firstDigit == 0x7FFFFFFF) firstDigit = digitCount;
                    ++digitCount;
                    lastDigit = digitCount;
                    break;
                case '.':
                    if (decimalPos < 0) decimalPos = digitCount;
                    break;
                case ',':
                    // Commas before the first placeholder or after the point have no effect.
                    if (digitCount > 0 && decimalPos < 0) {
                        if (thousandPos >= 0) {
                            // Commas in a row at one position are counted together, since each may
                            // scale by a thousand. A comma at a later position proves that the
                            // earlier one stood between digits, so it asks for grouping.
                            if (thousandPos == digitCount) {
                                ++thousandCount;
                                break;
                            }
                            thousandSeps = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%':
                    scaleAdjust += 2;
                    break;
                case '\'':
                case '"':
                    while (src < format.size() && format[src] != '\0' && format[src++] != ch) {
                    }
                    break;
                case '\\':
                    if (src < format.size() && format[src] != '\0') ++src;
                    break;
                case 'E':
                case 'e':
                    // An E starts an exponent only when a 0, or a sign and a 0, follows it.
                    // Otherwise it is plain text.
                    if (at(src) == '0' || ((at(src) == '+' || at(src) == '-') && at(src + 1) == '0')) {
                        while (++src < format.size() && format[src] == '0') {
                        }
                        scientific = true;
                    }
                    break;
                default:
                    break;
            }
        }

        // Without a point, the position after the last placeholder serves as the point.
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            // Commas directly before the point divide by a thousand each; elsewhere they turn on
            // grouping. "0,," lowers the scale by 6, so 1234567 prints as 1.
            if (thousandPos == decimalPos)
                scaleAdjust -= thousandCount * 3;
            else
                thousandSeps = true;
        }

        if (!number.digits.empty()) {
            number.scale += scaleAdjust;
            // Digits to keep are the integer digits plus the decimal placeholders: 1234.567 with
            // "0.0" has scale 4 and one decimal, so five are kept and the result is 1234.6. In
            // scientific form each placeholder holds one digit.
            const int pos = scientific ? digitCount : number.scale + digitCount - decimalPos;
            RoundNumber(number, pos, false);
            if (number.digits.empty()) {
                // A value that rounds to zero switches to the zero section: 0.001 with
                // "0.0;-0.0;zero" prints zero. The new section has to be measured again, and as
                // the digits are now empty the second round takes the other branch and ends.
                const size_t zeroSection = FindSection(format, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            if (!number.floating) number.negative = false;
            number.scale = 0;
        }
        break;
    }

    // From here both are measured from the point: firstDigit is the least number of integer
    // digits, and lastDigit is minus the least number of decimals. "00.0#" gives 2 and -1.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos;
    int adjust;
    if (scientific) {
        digPos = decimalPos;
        adjust = 0;
    } else {
        // digPos is the number of integer positions still to write. adjust compares digits with
        // placeholders: 12345 with "0" gives 4 surplus digits, while 5 with "000" gives -2, two
        // positions with no digit.
        digPos = number.scale > decimalPos ? number.scale : decimalPos;
        adjust = number.scale - decimalPos;
    }

    // Positions (counted from the point) after which a group separator goes.
    std::vector<int> groupPositions;
    if (thousandSeps) {
        // The groups must cover the integer digits that exist or the zeros the format forces,
        // whichever is longer. For seven digits the separators go at positions 3 and 6.
        const int totalDigits = digPos + (adjust < 0 ? adjust : 0);
        const int numDigits = firstDigit > totalDigits ? firstDigit : totalDigits;
        for (int total = kGroupSize; numDigits > total; total += kGroupSize) groupPositions.push_back(total);
    }
    int groupIndex = static_cast<int>(groupPositions.size()) - 1;
    // Must run after a digit is written and before digPos is lowered: with seven integer digits
    // the first is written at digPos 7, which matches position 6 + 1. The index then walks down to
    // the next separator.
    const auto maybeGroup = [&](std::string& out) {
        if (thousandSeps && digPos > 1 && groupIndex >= 0 &&
            digPos == groupPositions[static_cast<size_t>(groupIndex)] + 1) {
            out += ',';
            --groupIndex;
        }
    };

    std::string out;
    // Only the first section gets an automatic minus sign; a section for negatives supplies its
    // own. With scale 0 the sign waits until the end, when it is known whether anything was
    // written.
    if (number.negative && section == 0 && number.scale != 0) out += '-';

    bool decimalWritten = false;
    size_t cur = 0;
    const auto digit = [&]() -> char { return cur < number.digits.size() ? number.digits[cur] : '\0'; };
    size_t src = section;
    char ch;
    while (src < format.size() && (ch = format[src++]) != '\0' && ch != ';') {
        // The point also triggers this, for formats with no integer placeholder: 12.5 with ".0"
        // still prints 12.5.
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // More integer digits than placeholders: the first placeholder shows the extra ones.
            while (adjust > 0) {
                out += digit() != '\0' ? number.digits[cur++] : '0';
                maybeGroup(out);
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
            case '#':
            case '0': {
                char shown;
                if (adjust < 0) {
                    ++adjust;
                    // This position is left of the number's first digit. It shows a 0 from the
                    // first 0 placeholder onwards, and nothing for a # before it.
                    shown = digPos <= firstDigit ? '0' : '\0';
                } else {
                    // Once the digits run out, zeros continue up to the last 0 placeholder, so 2
                    // with "0.0#" gives 2.0.
                    shown = digit() != '\0' ? number.digits[cur++] : digPos > lastDigit ? '0' : '\0';
                }
                if (shown != '\0') {
                    out += shown;
                    maybeGroup(out);
                }
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;
                // The point appears only if decimals are forced or digits remain: with "0.#", 2
                // prints as 2 and 2.5 as 2.5.
                if (lastDigit < 0 || (decimalPos < digitCount && digit() != '\0')) {
                    out += '.';
                    decimalWritten = true;
                }
                break;
            case '%':
                out += '%';
                break;
            case ',':
                break;
            case '\'':
            case '"':
                while (src < format.size() && format[src] != '\0' && format[src] != ch) out += format[src++];
                if (src < format.size() && format[src] != '\0') ++src;
                break;
            case '\\':
                if (src < format.size() && format[src] != '\0') out += format[src++];
                break;
            case 'E':
            case 'e': {
                bool positiveSign = false;
                int minDigits = 0;
                if (scientific) {
                    if (at(src) == '0') {
                        ++minDigits;
                    } else if (at(src) == '+' && at(src + 1) == '0') {
                        positiveSign = true;
                    } else if (at(src) == '-' && at(src + 1) == '0') {
                    } else {
                        out += ch;
                        break;
                    }
                    while (++src < format.size() && format[src] == '0') ++minDigits;
                    // The counted zeros set the least exponent width, held to 10 so that a long
                    // run of zeros in the format cannot widen it further.
                    minDigits = std::min(minDigits, 10);
                    // The exponent makes up for the integer placeholders: 1234 with "0.0E+0" has
                    // scale 4 and one placeholder before the point, giving 1.2E+3.
                    const int exponent = number.digits.empty() ? 0 : number.scale - decimalPos;
                    AppendExponent(out, exponent, ch, minDigits, positiveSign);
                    // Only the first exponent in the section is filled in; a later one is copied
                    // as text.
                    scientific = false;
                } else {
                    out += ch;
                    if (src < format.size()) {
                        // The sign and zeros go out with the letter, or the zeros would be taken
                        // for digit placeholders that the first pass did not count.
                        if (format[src] == '+' || format[src] == '-') out += format[src++];
                        while (src < format.size() && format[src] == '0') out += format[src++];
                    }
                }
                break;
            }
            default:
                out += ch;
                break;
        }
    }

    // The empty check prevents a lone minus: -0.4 with "#" rounds to nothing and prints an empty
    // string.
    if (number.negative && section == 0 && number.scale == 0 && !out.empty()) out.insert(out.begin(), '-');
    return out;
}

// A standard format is one letter and optional precision digits; anything else is custom.
struct StandardFormat {
    bool standard = false;
    char letter = 'G';
    int precision = -1;
};

// An empty format counts as G. "F2" is standard, while "F2x" and "0.00" are custom. A precision of
// -1 means that none was written, which lets each letter choose its own default.
StandardFormat ParseStandard(std::string_view format) {
    StandardFormat f;
    if (format.empty() || format[0] == '\0') {
        f.standard = true;
        return f;
    }
    const char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return f;
    size_t i = 1;
    int64_t precision = 0;
    bool any = false;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
        // Capping at every digit keeps a long run of digits from overflowing.
        precision = std::min<int64_t>(precision * 10 + (format[i] - '0'), kMaxPrecision);
        any = true;
        ++i;
    }
    if (i != format.size() && format[i] != '\0') return f;
    f.standard = true;
    f.letter = c;
    f.precision = any ? static_cast<int>(precision) : -1;
    return f;
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
// The exponent letter follows the case of the format letter, so "e2" writes a small e.
char ExponentChar(char letter) { return (letter >= 'a' && letter <= 'z') ? 'e' : 'E'; }

template <class T>
std::string SpecialText(T value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

template <class T>
std::string ShortestText(T value, int generalDigits, char expChar) {
    if (!std::isfinite(value)) return SpecialText(value);
    const Number n = ShortestDigits(value);
    std::string out;
    if (n.negative) out += '-';
    // Taking the larger of the two counts keeps an integer whose digits are all significant out of
    // scientific notation.
    AppendGeneral(out, n, std::max(static_cast<int>(n.digits.size()), generalDigits), expChar);
    return out;
}

template <class T>
std::string FormatFloating(T value, std::string_view format, int generalDigits, int customDigits) {
    if (!std::isfinite(value)) return SpecialText(value);
    const StandardFormat f = ParseStandard(format);
    if (!f.standard) {
        // Custom formats start from a limited number of significant digits, which hides binary
        // noise: the double sum 0.1 + 0.2 becomes 0.3 before any placeholder is filled.
        // FormatCustom then rounds again to the places shown.
        Number n = SignificantDigits(value, customDigits);
        return FormatCustom(n, format);
    }
    const char expChar = ExponentChar(f.letter);
    std::string out;
    switch (Upper(f.letter)) {
        case 'R':
            return ShortestText(value, generalDigits, expChar);
        case 'G': {
            if (f.precision <= 0) return ShortestText(value, generalDigits, expChar);
            const Number n = SignificantDigits(value, f.precision);
            if (n.negative) out += '-';
            AppendGeneral(out, n, f.precision, expChar);
            return out;
        }
        case 'E': {
            const int decimals = f.precision < 0 ? 6 : f.precision;
            // One digit more than the decimals, for the digit before the point.
            const Number n = SignificantDigits(value, decimals + 1);
            if (n.negative) out += '-';
            AppendScientific(out, n, decimals + 1, expChar);
            return out;
        }
        case 'F':
        case 'N': {
            const int decimals = f.precision < 0 ? 2 : f.precision;
            const Number n = FixedDigits(value, decimals);
            if (n.negative) out += '-';
            AppendFixed(out, n, decimals, Upper(f.letter) == 'N');
            return out;
        }
        case 'P': {
            const int decimals = f.precision < 0 ? 2 : f.precision;
            // Multiplying by 100 is done on the scale, so no floating-point error is added.
            // Rounding comes first and therefore needs two more decimals: 0.1234 with "P1" is
            // rounded to 0.123 and printed as 12.3 %.
            Number n = FixedDigits(value, decimals + 2);
            // Zero must keep scale 0, so it is not shifted.
            if (!n.digits.empty()) n.scale += 2;
            if (n.negative) out += '-';
            AppendFixed(out, n, decimals, true);
            out += " %";
            return out;
        }
        case 'D': {
            // Integer format: only for whole values that fit a 64-bit integer.
            constexpr T kLimit = static_cast<T>(9223372036854775808.0);
            // The upper bound is exclusive because 2^63 does not fit an int64_t, while -2^63 does.
            // Values with a fraction fall through to the shortest text, so 1.5 with "D3" prints
            // 1.5.
            if (value == std::trunc(value) && value >= -kLimit && value < kLimit)
                return Format(static_cast<int64_t>(value), format);
            return ShortestText(value, generalDigits, 'E');
        }
        default:
            return ShortestText(value, generalDigits, 'E');
    }
}

std::string FormatInteger(int64_t value, std::string_view format, int hexWidthBits) {
    const StandardFormat f = ParseStandard(format);
    if (!f.standard) {
        Number n = IntegerDigits(value);
        return FormatCustom(n, format);
    }
    const char expChar = ExponentChar(f.letter);
    std::string out;
    switch (Upper(f.letter)) {
        case 'G': {
            if (f.precision <= 0) return ToString(value);
            Number n = IntegerDigits(value);
            // Integer digits are exact, so ties round away from zero: the integer 25 with "G1"
            // gives 3E+01, whereas the double 25 rounds to even and gives 2E+01.
            RoundNumber(n, f.precision, false);
            if (n.negative) out += '-';
            AppendGeneral(out, n, f.precision, expChar);
            return out;
        }
        case 'D': {
            char buffer[32];
            auto r = std::to_chars(buffer, buffer + sizeof buffer, Magnitude(value));
            if (value < 0) out += '-';
            // The sign does not count towards the width, so -5 with "D3" gives -005.
            for (int pad = f.precision - static_cast<int>(r.ptr - buffer); pad > 0; --pad) out += '0';
            out.append(buffer, r.ptr);
            return out;
        }
        case 'X': {
            uint64_t bits = static_cast<uint64_t>(value);
            // A negative 32-bit value arrives widened to 64 bits. The mask drops the copied sign
            // bits, so -1 prints as eight F digits and not sixteen.
            if (hexWidthBits == 32) bits &= 0xFFFFFFFFull;
            char buffer[32];
            auto r = std::to_chars(buffer, buffer + sizeof buffer, bits, 16);
            for (int pad = f.precision - static_cast<int>(r.ptr - buffer); pad > 0; --pad) out += '0';
            for (const char* p = buffer; p != r.ptr; ++p) out += f.letter == 'X' ? Upper(*p) : *p;
            return out;
        }
        case 'E': {
            const int decimals = f.precision < 0 ? 6 : f.precision;
            Number n = IntegerDigits(value);
            RoundNumber(n, decimals + 1, false);
            if (n.negative) out += '-';
            AppendScientific(out, n, decimals + 1, expChar);
            return out;
        }
        case 'F':
        case 'N': {
            const int decimals = f.precision < 0 ? 2 : f.precision;
            const Number n = IntegerDigits(value);
            if (n.negative) out += '-';
            AppendFixed(out, n, decimals, Upper(f.letter) == 'N');
            return out;
        }
        case 'P': {
            const int decimals = f.precision < 0 ? 2 : f.precision;
            Number n = IntegerDigits(value);
            // The scale shift multiplies by 100 without integer overflow: 5 becomes 500.00 %.
            if (!n.digits.empty()) n.scale += 2;
            if (n.negative) out += '-';
            AppendFixed(out, n, decimals, true);
            out += " %";
            return out;
        }
        default:
            return ToString(value);
    }
}

// The range from tab to carriage return also covers newline, vertical tab and form feed.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Folds ASCII letters only, which is enough for the words it is compared with.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Rough decimal magnitude of an unsigned number text that std::from_chars found out of range:
// positive means too large (overflow), otherwise too small (underflow).
bool IsOverflow(std::string_view body) {
    // For "123" this ends at 3, for "0.001" at -2, the same count as Number's scale. Adding the
    // exponent tells the two cases apart: "1e400" gives 401, too large, and "1e-400" gives -399,
    // too small.
    int64_t position = 0;  // position of the first non-zero digit, relative to the point
    bool seenPoint = false;
    bool seenNonZero = false;
    size_t i = 0;
    for (; i < body.size() && (IsDigit(body[i]) || body[i] == '.'); ++i) {
        const char c = body[i];
        if (c == '.') {
            seenPoint = true;
            continue;
        }
        if (!seenNonZero) {
            if (c != '0') {
                seenNonZero = true;
                if (!seenPoint) position = 1;
            } else if (seenPoint) {
                --position;
            }
        } else if (!seenPoint) {
            ++position;
        }
    }
    int64_t exponent = 0;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) negativeExponent = body[i++] == '-';
        // The cap keeps a very long exponent from overflowing while leaving its sign and rough
        // size intact.
        for (; i < body.size() && IsDigit(body[i]); ++i) exponent = std::min<int64_t>(exponent * 10 + (body[i] - '0'), 1'000'000'000);
        if (negativeExponent) exponent = -exponent;
    }
    return seenNonZero && position + exponent > 0;
}

template <class T>
bool ParseFloating(std::string_view text, T& result) {
    // Cleared first, so a failed parse leaves 0 in the result.
    result = 0;
    text = Trim(text);
    bool negative = false;
    // std::from_chars rejects a leading plus, so the sign is taken here and applied at the end. A
    // second sign then fails the digit test below.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return false;
    if (EqualsIgnoreCase(text, "nan")) {
        result = std::numeric_limits<T>::quiet_NaN();
        return true;
    }
    if (EqualsIgnoreCase(text, "infinity")) {
        result = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return true;
    }
    // Digits first (or a point and a digit): keeps out from_chars' own "inf"/"nan" spellings.
    if (!(IsDigit(text.front()) || (text.front() == '.' && text.size() > 1 && IsDigit(text[1])))) return false;
    T value = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // The whole text must be used up, so "1.5x" and "1,000" fail.
    if (r.ptr != text.data() + text.size()) return false;
    // Out of range is not a failure: "1e400" becomes infinity and "1e-400" becomes zero, with the
    // sign applied afterwards.
    if (r.ec == std::errc::result_out_of_range) {
        value = IsOverflow(text) ? std::numeric_limits<T>::infinity() : T(0);
    } else if (r.ec != std::errc()) {
        return false;
    }
    result = negative ? -value : value;
    return true;
}

bool ParseInteger(std::string_view text, int64_t minimum, int64_t maximum, int64_t& result) {
    result = 0;
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || !IsDigit(text.front())) return false;
    // Reading the magnitude as unsigned lets the lowest int64_t be parsed, whose magnitude is one
    // above the largest positive value.
    uint64_t magnitude = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
    if (negative) {
        if (magnitude > Magnitude(minimum)) return false;
        // The subtraction wraps in unsigned arithmetic, so a magnitude of 2^63 converts to the
        // lowest value without signed overflow.
        result = magnitude == 0 ? 0 : static_cast<int64_t>(uint64_t{0} - magnitude);
    } else {
        if (magnitude > static_cast<uint64_t>(maximum)) return false;
        result = static_cast<int64_t>(magnitude);
    }
    return true;
}

}  // namespace

std::string ToString(double value) { return ShortestText(value, kDoubleGeneralDigits, 'E'); }
// Keeps the float type all the way, so 0.1f prints as 0.1; widened to double it would print
// 0.10000000149011612.
std::string ToString(float value) { return ShortestText(value, kFloatGeneralDigits, 'E'); }

std::string ToString(int64_t value) {
    char buffer[32];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

std::string ToString(int32_t value) { return ToString(static_cast<int64_t>(value)); }

bool TryParse(std::string_view text, double& result) { return ParseFloating(text, result); }
bool TryParse(std::string_view text, float& result) { return ParseFloating(text, result); }

bool TryParse(std::string_view text, int64_t& result) {
    return ParseInteger(text, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), result);
}

bool TryParse(std::string_view text, int32_t& result) {
    // Parsing goes through 64 bits with 32-bit bounds, so "2147483648" is refused and the result
    // is 0, not a truncated value.
    int64_t wide = 0;
    const bool ok =
        ParseInteger(text, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), wide);
    result = ok ? static_cast<int32_t>(wide) : 0;
    return ok;
}

std::string Format(double value, std::string_view format) {
    return FormatFloating(value, format, kDoubleGeneralDigits, kDoubleCustomDigits);
}

std::string Format(float value, std::string_view format) {
    return FormatFloating(value, format, kFloatGeneralDigits, kFloatCustomDigits);
}

std::string Format(int64_t value, std::string_view format) { return FormatInteger(value, format, 64); }
// The width matters only to the X format, where it decides how many bits of a negative value are
// shown.
std::string Format(int32_t value, std::string_view format) { return FormatInteger(value, format, 32); }

}  // namespace engine::NumberText
