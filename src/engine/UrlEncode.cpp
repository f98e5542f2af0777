/*
 * Turns text into percent-encoded form one byte at a time, copying unreserved bytes and escaping
 * the rest.
 */
#include "engine/UrlEncode.h"

namespace engine {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

void AppendEscaped(std::string& out, unsigned char c) {
    out.push_back('%');
    out.push_back(kHex[c >> 4]);
    out.push_back(kHex[c & 0x0F]);
}

}  // namespace

std::string UrlEncode(std::string_view text) {
    std::string out;
    // Worst case: each byte grows to three characters, so the loop doesn't reallocate.
    out.reserve(text.size() * 3);
    for (char ch : text) {
        // Unsigned, so that bytes from 0x80 up give a kHex index of 0 to 15: 0xC3 becomes %C3.
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out.push_back(ch);
        } else {
            AppendEscaped(out, c);
        }
    }
    return out;
}

std::string UrlEncodePathSegment(std::string_view segment) {
    if (segment == "." || segment == "..") {
        std::string out;
        for (char ch : segment) AppendEscaped(out, static_cast<unsigned char>(ch));
        return out;
    }
    return UrlEncode(segment);
}

}  // namespace engine
