#pragma once
// Percent-encoding of URL parts (RFC 3986). Every byte except the unreserved characters
// (A-Z a-z 0-9 - . _ ~) becomes %XX with upper-case hex digits, so '/', '?', '#', '&', '=',
// '+', '%' and blanks never pass through unchanged.
#include <string>
#include <string_view>

namespace engine {

// Encodes a query value, a form field name or value, or any other URL component.
std::string UrlEncode(std::string_view text);

// Encodes one path segment. Same as UrlEncode, and in addition a segment made only of dots
// ("." or "..") has its dots encoded, so it can never climb or stay in the path when the URL
// is normalised.
std::string UrlEncodePathSegment(std::string_view segment);

}  // namespace engine
