/*
 * Pins down number-to-text caching and three ways to cut text by markers. StringHelper matches
 * string markers and ends at the first end marker after the start, either returning that span with
 * its markers or removing it. StringUtils matches single characters and reaches to the last end
 * marker. When no end marker follows the start, extraction gives an empty string and both removals
 * give the text back unchanged.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/StringHelper.h"
#include "core/StringUtils.h"

namespace {

TEST(StringHelper, GetNumberIsTheDecimalTextCachedPerNumber) {
    StringHelper::ResetForTests();
    EXPECT_EQ(StringHelper::GetNumber(0), "0");
    EXPECT_EQ(StringHelper::GetNumber(-45), "-45");
    EXPECT_EQ(StringHelper::GetNumber(INT_MIN), "-2147483648");
    EXPECT_EQ(StringHelper::GetNumber(INT_MAX), "2147483647");
    // The address is kept, not a copy: a caller may hold the returned reference while later
    // numbers are added, so growth of the cache must not move existing strings.
    const std::string* first = &StringHelper::GetNumber(1234);
    for (int i = 0; i < 1000; ++i) StringHelper::GetNumber(i);  // many insertions, rehashes
    EXPECT_EQ(&StringHelper::GetNumber(1234), first);
    EXPECT_EQ(*first, "1234");
    StringHelper::ResetForTests();
}

TEST(StringHelper, GetBetweenStringKeepsBothMarkers) {
    struct Case {
        const char *original, *start, *end, *expected;
    };
    // In the second row the span ends at the first ">>", not the last, so " y>>" is left out.
    const Case cases[] = {
        {"a [b] c [d]", "[", "]", "[b]"},
        {"<<x>> y>>", "<<", ">>", "<<x>>"},
        {"[]", "[", "]", "[]"},
        {"|a|b|", "|", "|", "|a|"},   // the end marker is searched after the start marker
        {"no markers", "[", "]", ""},
        {"only [start", "[", "]", ""},
        {"end] before [start", "[", "]", ""},
        {"", "[", "]", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringHelper::GetBetweenString(c.original, c.start, c.end), c.expected) << c.original;
    }
}

TEST(StringHelper, RemoveBetweenStringRemovesTheFirstSpan) {
    struct Case {
        const char *original, *start, *end, *expected;
    };
    // An empty span is left in place here, markers included, whereas StringUtils below turns "()"
    // into an empty string.
    const Case cases[] = {
        {"a [b] c [d]", "[", "]", "a  c [d]"},
        {"<<x>>tail", "<<", ">>", "tail"},
        {"keep [] this", "[", "]", "keep [] this"},  // nothing between: unchanged
        {"|a|b|", "|", "|", "b|"},
        {"no markers", "[", "]", "no markers"},
        {"only [start", "[", "]", "only [start"},
        {"end] before [start", "[", "]", "end] before [start"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringHelper::RemoveBetweenString(c.original, c.start, c.end), c.expected) << c.original;
    }
}

TEST(StringUtils, RemoveBetweenRemovesFromTheFirstStartToTheLastEnd) {
    struct Case {
        const char* original;
        char start, end;
        const char* expected;
    };
    // With equal markers the two searches come from opposite ends: in "x|y|z" the first is at
    // index 1 and the last at 3, so 1 to 3 go and "xz" remains.
    const Case cases[] = {
        {"Knight (Tier 2) Blue", '(', ')', "Knight  Blue"},  // both blanks stay
        {"a (b) c (d) e", '(', ')', "a  e"},                 // through the last end marker
        {"no parenthesis", '(', ')', "no parenthesis"},
        {"open ( only", '(', ')', "open ( only"},
        {"close ) only", '(', ')', "close ) only"},
        {"wrong ) order (", '(', ')', "wrong ) order ("},
        {"()", '(', ')', ""},
        {"x|y|z", '|', '|', "xz"},
        {"x|y", '|', '|', "x|y"},  // one marker is both first start and last end: not after it
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtils::RemoveBetweenString(c.original, c.start, c.end), c.expected) << c.original;
    }
    EXPECT_EQ(StringUtils::RemoveBetweenParenthesis("Sword (Rare) Hilt"), "Sword  Hilt");
    EXPECT_EQ(StringUtils::RemoveBetweenParenthesis("plain"), "plain");
}

}  // namespace
