/*
 * Cuts one span from the first start to the last end, so separate pairs go together with the text
 * between them: "a(b)c(d)e" gives "ae".
 */
#include "core/StringUtils.h"

std::string StringUtils::RemoveBetweenString(std::string_view original, char start, char end) {
    std::size_t s = original.find(start);
    std::size_t e = original.rfind(end);
    if (s == std::string_view::npos || e == std::string_view::npos || e <= s) return std::string(original);
    std::string result(original.substr(0, s));
    result.append(original.substr(e + 1));
    return result;
}

std::string StringUtils::RemoveBetweenParenthesis(std::string_view original) {
    return RemoveBetweenString(original, '(', ')');
}
