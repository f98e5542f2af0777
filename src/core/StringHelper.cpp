/*
 * Turns integers into cached text and cuts marked spans out of strings by position. The cache is
 * one map shared by all callers and has no lock, so its users must stay on one thread.
 */
#include "core/StringHelper.h"

#include <charconv>

std::unordered_map<int, std::string>& StringHelper::s_MapNumber() {
    static std::unordered_map<int, std::string> map;
    return map;
}

const std::string& StringHelper::GetNumber(int number) {
    auto& map = s_MapNumber();
    auto it = map.find(number);
    if (it != map.end()) return it->second;
    // The longest int text, "-2147483648", has 11 characters, so to_chars cannot run out of room
    // and its error code needs no check.
    char buffer[16];
    auto res = std::to_chars(buffer, buffer + sizeof buffer, number);
    // Map nodes are stable: the returned reference survives later insertions.
    return map.emplace(number, std::string(buffer, res.ptr)).first->second;
}

std::string StringHelper::GetBetweenString(std::string_view original, std::string_view start,
                                           std::string_view end) {
    std::size_t s = original.find(start);
    if (s == std::string_view::npos) return {};
    // Searching from behind the start marker lets both markers be the same: "a|b|c" with "|" twice
    // gives "|b|".
    std::size_t e = original.find(end, s + start.size());
    if (e == std::string_view::npos) return {};
    return std::string(original.substr(s, e + end.size() - s));
}

std::string StringHelper::RemoveBetweenString(std::string_view original, std::string_view start,
                                              std::string_view end) {
    std::size_t s = original.find(start);
    if (s == std::string_view::npos) return std::string(original);
    std::size_t inner = s + start.size();
    std::size_t e = original.find(end, inner);
    // An empty span stays: "a()b" comes back whole, although GetBetweenString would return "()"
    // for it.
    if (e == std::string_view::npos || e == inner) return std::string(original);
    std::string result(original.substr(0, s));
    result.append(original.substr(e + end.size()));
    return result;
}

void StringHelper::ResetForTests() { s_MapNumber().clear(); }
