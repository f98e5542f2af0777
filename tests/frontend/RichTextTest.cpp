// Rich-text tags: which become looks, which are stripped, which stay text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frontend/RichText.h"

using engine::Color;
using frontend::RichText;
using frontend::TextLook;
using frontend::TextRun;

namespace {

const Color kWhite = Color::White();
const Color kRed{1, 0, 0, 1};
// Written as a byte over 255 so that it equals what #FFD700 parses to: 0xD7 is 215, and 215 / 255
// is about 0.843.
const Color kGold{1, 0xD7 / 255.0f, 0, 1};

// The defaults are the look that the cases start from, so a case spells out only what its tags
// change.
TextRun TextOf(std::string text, Color color = kWhite, bool bold = false, float size = 20.0f) {
    return {std::move(text), color, bold, size, false};
}
// A sprite leaves a run with no text that still carries the colour and size in force where the tag
// stood.
TextRun Mark(Color color = kWhite, float size = 20.0f) { return {"", color, false, size, true}; }

::testing::AssertionResult SameColour(Color a, Color b) {
    // One step of a colour byte is 1 / 255, about 0.0039, so this tolerance takes up float
    // rounding but never a byte that is off by one.
    if (std::fabs(a.r - b.r) < 1e-6 && std::fabs(a.g - b.g) < 1e-6 && std::fabs(a.b - b.b) < 1e-6 &&
        std::fabs(a.a - b.a) < 1e-6)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.r << ", " << a.g << ", " << a.b << ", " << a.a << ") vs (" << b.r
                                         << ", " << b.g << ", " << b.b << ", " << b.a << ")";
}

struct Case {
    // It also becomes the test's name in gtest, so it must be unique in the suite and hold only
    // letters, digits and underscores.
    const char* name;
    const char* text;
    std::vector<TextRun> runs;
};

class RichTextCases : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextCases, SplitsIntoRuns) {
    TextLook look;
    look.size = 20.0f;
    // Absolute sizes in tags are multiplied by this, percentages are not: size=15 gives 15 * 2 =
    // 30, while size=50% gives half of the current 20, which is 10.
    look.tagSizeScale = 2.0f;
    std::vector<TextRun> runs;
    RichText::Parse(GetParam().text, look, true, runs);
    // This has to be an ASSERT: the loop indexes both lists with the same i, and a shorter
    // expected list would be read past its end.
    ASSERT_EQ(runs.size(), GetParam().runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, GetParam().runs[i].text) << "run " << i;
        EXPECT_EQ(runs[i].bold, GetParam().runs[i].bold) << "run " << i;
        EXPECT_EQ(runs[i].sprite, GetParam().runs[i].sprite) << "run " << i;
        EXPECT_FLOAT_EQ(runs[i].size, GetParam().runs[i].size) << "run " << i;
        EXPECT_TRUE(SameColour(runs[i].color, GetParam().runs[i].color)) << "run " << i;
    }
}

// Neighbouring pieces with the same look come out as one run, which is why two red spans in a row
// expect a single "ab" and the stripped tags a single "itum". In the nested case the inner closing
// tag goes back to the outer red, not to white.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextCases,
    ::testing::Values(
        Case{"Plain", "LEVEL 7", {TextOf("LEVEL 7")}},
        Case{"Colour", "<color=#FF0000>red</color> rest", {TextOf("red", kRed), TextOf(" rest")}},
        Case{"ShortColourAndName", "<color=#F00>a</color><color=red>b</color>", {TextOf("ab", kRed)}},
        Case{"ColourWithAlpha", "<color=#FF000080>a</color>", {TextOf("a", Color(1, 0, 0, 0x80 / 255.0f))}},
        Case{"NestedColoursPop", "<color=#FF0000>a<color=#FFD700>b</color>c</color>d",
             {TextOf("a", kRed), TextOf("b", kGold), TextOf("c", kRed), TextOf("d")}},
        Case{"BadColourKeepsTheCurrentOne", "<color=nope>a</color>b", {TextOf("ab")}},
        Case{"Bold", "x<b>y</b>z", {TextOf("x"), TextOf("y", kWhite, true), TextOf("z")}},
        Case{"SizeInTextUnitsAndPercent", "<size=15>a</size><size=50%>b</size>c",
             {TextOf("a", kWhite, false, 30.0f), TextOf("b", kWhite, false, 10.0f), TextOf("c")}},
        Case{"BadSizeKeepsTheCurrentOne", "<size=-3>a</size>", {TextOf("a")}},
        Case{"SpriteIsAMark", "<color=#FF0000>x<sprite=3></color>", {TextOf("x", kRed), Mark(kRed)}},
        Case{"NamedSpriteIsAMark", "<sprite name=\"coin\">5", {Mark(), TextOf("5")}},
        Case{"OtherTagsStripped", "<i>it</i><u>u</u><material=2>m</material>", {TextOf("itum")}},
        Case{"UnmatchedClosingTagsDropped", "</color></b></size>a", {TextOf("a")}},
        Case{"LessThanIsText", "a < b > c", {TextOf("a < b > c")}},
        Case{"HeartIsText", "<3 <", {TextOf("<3 <")}},
        Case{"TagAcrossALineBreakIsText", "<b\n>x", {TextOf("<b\n>x")}},
        Case{"LineBreaksStayInRuns", "a\n<b>b</b>", {TextOf("a\n"), TextOf("b", kWhite, true)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichText, WithoutRichTextTagsAreText) {
    std::vector<TextRun> runs;
    // The last flag but one turns tags off, and the whole string must then come back as one run,
    // brackets included.
    RichText::Parse("<b>x</b>", TextLook{}, false, runs);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "<b>x</b>");
    EXPECT_FALSE(runs[0].bold);
}

TEST(RichText, EmptyTextHasNoRuns) {
    // The stale run shows that Parse clears the list even when there is nothing to add.
    std::vector<TextRun> runs{TextOf("stale")};
    RichText::Parse("", TextLook{}, true, runs);
    EXPECT_TRUE(runs.empty());
    // Tags around nothing must not leave a run of no characters behind.
    RichText::Parse("<b></b>", TextLook{}, true, runs);
    EXPECT_TRUE(runs.empty());
}

TEST(RichText, ColourValues) {
    struct ColourCase {
        const char* text;
        bool ok;
        Color color;
    };
    // In the short forms each digit is doubled, so #FFF8 has alpha 0x88, or 136 / 255. Quotes
    // around a value are dropped and names match in capitals too. Five digits fit none of the
    // accepted lengths, and a letter beyond F is not a hex digit.
    const ColourCase cases[] = {
        {"#00FF00", true, {0, 1, 0, 1}},   {"\"#0000ff\"", true, {0, 0, 1, 1}}, {"#FFF8", true, {1, 1, 1, 0x88 / 255.0f}},
        {"YELLOW", true, {1, 235 / 255.0f, 4 / 255.0f, 1}}, {"#12345", false, {}}, {"#GG0000", false, {}},
        {"", false, {}},                   {"chartreuse", false, {}},
    };
    for (const auto& c : cases) {
        // The starting grey equals none of the expected colours, so both a missing write on
        // success and a stray write on failure would show.
        Color out{0.5f, 0.5f, 0.5f, 0.5f};
        EXPECT_EQ(RichText::ParseColor(c.text, out), c.ok) << c.text;
        if (c.ok) {
            EXPECT_TRUE(SameColour(out, c.color)) << c.text;
        } else {
            // The comparison is exact because the value must not have been touched at all.
            EXPECT_EQ(out, Color(0.5f, 0.5f, 0.5f, 0.5f)) << c.text << ": a failed parse leaves the colour";
        }
    }
}

}  // namespace
