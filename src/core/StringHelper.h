#pragma once
// String helpers. All searches are ordinal (byte-wise).
#include <string>
#include <string_view>
#include <unordered_map>

class StringHelper {
public:
    // The decimal text of `number`, made once per number and cached for the process. The reference
    // stays valid until ResetForTests.
    static const std::string& GetNumber(int number);

    // The substring from the first `start` marker through the first `end` marker after it, both
    // markers included; empty when either is missing.
    static std::string GetBetweenString(std::string_view original, std::string_view start, std::string_view end);

    // `original` without the span from the first `start` marker through the first `end` marker after
    // it (both included); unchanged when either marker is missing or nothing lies between them.
    static std::string RemoveBetweenString(std::string_view original, std::string_view start,
                                           std::string_view end);

    // Test-only: empties the number cache.
    static void ResetForTests();

private:
    static std::unordered_map<int, std::string>& s_MapNumber();
};
