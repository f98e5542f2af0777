#pragma once
// Culture-neutral number text: the point is the decimal separator, "," groups thousands, whatever
// the device's language. Output follows the common managed-runtime rules the game's texts were
// written against:
//
// ToString(double / float): the shortest text that reads back to the same value. Plain notation
// while the decimal exponent is below max(15, digit count) for double (max(7, digit count) for
// float) and at least -4; otherwise "d.dddE+XX" / "d.dddE-XX" (at least two exponent digits).
// Integers print without a fraction ("3"), negative zero prints as "-0", and the special values as
// "NaN", "Infinity" and "-Infinity". float and double have different shortest forms:
// 0.1f gives "0.1", (double)0.1f gives "0.10000000149011612".
//
// Format(value, format) takes a standard format (a letter and an optional precision):
//   "G"/"G<n>"  general (shortest, or n significant digits), "R" round-trip (same as "G"),
//   "E<n>"      scientific with n mantissa decimals (default 6), exponent of at least 3 digits:
//               12345 with "E1" gives "1.2E+004",
//   "F<n>"      fixed with n decimals (default 2), "N<n>" the same with thousands groups,
//   "P<n>"      percent ("n %", value times 100), "D<n>" integer padded with zeros to n digits,
//   "X<n>"      hexadecimal (integers only).
// or a custom format made of '0' (digit or zero), '#' (digit if significant), '.', ',' (thousands
// groups, or divide by 1000 per ',' right before the point), '%', "E+0"-style exponents, quoted
// 'text' / "text", '\' escapes, ';' sections (positive;negative;zero) and any other character as a
// literal ("# ##0" gives "12 345" for 12345).
//
// Rounding: standard formats round the exact binary value correctly, ties to even. Custom formats
// first take 15 significant digits of a double (7 of a float), then round the shown digits half
// away from zero: 12.345 with "0.##" gives "12.35". Formats that a value type does not support
// ("D" on a fraction, "X" on a floating-point value, currency) fall back to ToString. NaN and the
// infinities give their ToString text under every format. Precisions above 1000 are clamped.
//
// TryParse: the whole text must be a number; blanks around it are allowed. Floating-point texts
// take an optional sign, digits with an optional point, an optional exponent ("1e5", "-2.5E-3",
// ".5"), or "NaN" / "Infinity" (any letter case); values beyond the range give the infinity of
// their sign, values below it zero. Integer texts take an optional sign and decimal digits only;
// values out of range fail. Thousands separators are not accepted. On failure the result is 0.
// No function here throws.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::NumberText {

std::string ToString(double value);
std::string ToString(float value);
std::string ToString(int64_t value);
std::string ToString(int32_t value);

bool TryParse(std::string_view text, double& result);
bool TryParse(std::string_view text, float& result);
bool TryParse(std::string_view text, int64_t& result);
bool TryParse(std::string_view text, int32_t& result);

std::string Format(double value, std::string_view format);
std::string Format(float value, std::string_view format);
std::string Format(int64_t value, std::string_view format);
std::string Format(int32_t value, std::string_view format);

}  // namespace engine::NumberText
