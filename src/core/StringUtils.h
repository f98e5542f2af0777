#pragma once
// String helpers for one-character markers. Searches are ordinal (byte-wise).
#include <string>
#include <string_view>

class StringUtils {
public:
    // `original` without the span from the first `start` through the last `end` (both included);
    // unchanged when either marker is missing or the last `end` does not lie after the first `start`.
    static std::string RemoveBetweenString(std::string_view original, char start, char end);

    // RemoveBetweenString with '(' and ')': "a (b) c" gives "a  c" (both blanks stay).
    static std::string RemoveBetweenParenthesis(std::string_view original);
};
