/*
 * Feeds small level texts to the loader and checks which units come out and which warning names
 * the line at fault. A text holds a title, a unit count and then four lines per unit: class, tier,
 * position and angles. Load gathers the units passed to the callback, and the parameterised cases
 * compare them with the returned count and the log. The remaining tests cover number formats, the
 * vector text round trip and the position kept by the line reader.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "balance/FileLevelBoss.h"
#include "balance/FileText.h"
#include "engine/Log.h"

namespace {

struct ReadUnit {
    int unitClass;
    int tier;
    engine::Vector3 position, angles;
};

// Copies each unit out of the callback, so a test can compare the units really delivered with the
// count the loader returns.
std::vector<ReadUnit> Load(const std::string& text, int* count = nullptr) {
    std::vector<ReadUnit> units;
    const int n = FileLevelBoss::LoadFileLevel(text, [&](CharacterClass c, CharacterGroupTier t, engine::Vector3 p, engine::Vector3 a) {
        units.push_back({static_cast<int>(c), static_cast<int>(t), p, a});
    });
    if (count) *count = n;
    return units;
}

struct FileCase {
    const char* name;
    std::string text;
    int units;                // units handed to the callback
    const char* warning;      // part of the warning, or nullptr for none
};

class LevelFileCases : public ::testing::TestWithParam<FileCase> {};

TEST_P(LevelFileCases, ReadsTheUnitsBeforeTheFirstBadLineAndNamesThatLine) {
    const FileCase& c = GetParam();
    engine::LogCapture log;
    int count = -1;
    const auto units = Load(c.text, &count);
    EXPECT_EQ(static_cast<int>(units.size()), c.units);
    EXPECT_EQ(count, c.units);
    if (c.warning) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning)) << log.All();
    } else {
        // A well-formed file has to stay silent: an extra warning fails the case even when the
        // units are right.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << log.All();
    }
}

// One complete unit: class 0, tier 1, position (1.5, 0, -2), angles (0, 180, 0).
const std::string kUnit = "0\n1\n1.5;0;-2\n0;180;0\n";

INSTANTIATE_TEST_SUITE_P(
    Files, LevelFileCases,
    ::testing::Values(
        FileCase{"CountWithComment", "Title\n  3 # count\n" + kUnit + kUnit + kUnit, 3, nullptr},
        FileCase{"BlankAndCommentLinesAnywhere", "\n# header\nTitle\n\n2\n#\n" + kUnit + "   \n\n" + kUnit + "# end\n", 2, nullptr},
        FileCase{"CrLfLines", "Title\r\n1\r\n0\r\n1\r\n1.5;0;-2\r\n0;180;0\r\n", 1, nullptr},
        FileCase{"ZeroUnits", "Title\n0\n", 0, nullptr},
        FileCase{"ShortFile", "Title\n3\n" + kUnit + "2\n0\n", 1, "line 2 (\"3\") counts more units than the file holds; 1 of 3"},
        FileCase{"CountNotANumber", "Title\nthree\n" + kUnit, 0, "line 2 (\"three\") is not a unit count"},
        FileCase{"NegativeCount", "Title\n-1\n", 0, "is not a unit count"},
        FileCase{"ClassNotANumber", "Title\n2\n" + kUnit + "Punch\n1\n0;0;0\n0;0;0\n", 1, "line 7 (\"Punch\") is not a unit class"},
        FileCase{"TierWithDecimalComma", "Title\n1\n0\n1,5\n0;0;0\n0;0;0\n", 0, "line 4 (\"1,5\") is not a tier"},
        FileCase{"VectorOfTwoParts", "Title\n1\n0\n1\n1;2\n0;0;0\n", 0, "line 5 (\"1;2\") is not a position"},
        FileCase{"VectorOfFourParts", "Title\n1\n0\n1\n1;2;3\n0;0;0;0\n", 0, "line 6 (\"0;0;0;0\") is not an angle"},
        FileCase{"Empty", "", 0, "comes before the title"},
        FileCase{"TitleOnly", "Title\n", 0, "comes before the unit count"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelFile, NumbersReadWithAPointWhateverTheText) {
    // Blanks around a part and exponents are accepted: " 1e1 " reads as 10.
    const auto units = Load("T\n1\n3\n4\n-0.25; 1e1 ;7\n0;90.5;0\n");
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units[0].unitClass, 3);
    EXPECT_EQ(units[0].tier, 4);
    EXPECT_FLOAT_EQ(units[0].position.x, -0.25f);
    EXPECT_FLOAT_EQ(units[0].position.y, 10.0f);
    EXPECT_FLOAT_EQ(units[0].position.z, 7.0f);
    EXPECT_FLOAT_EQ(units[0].angles.y, 90.5f);
}

TEST(LevelFile, VectorTextReadsBackToTheSameVector) {
    // 1234567 needs seven digits, so formatting with six would lose the last one and fail the
    // exact comparisons below.
    const engine::Vector3 v{0.1f, -2.5f, 1234567.0f};
    const std::string text = FileLevelBoss::GetText(v);
    EXPECT_EQ(text, "0.1;-2.5;1234567");
    const auto back = FileLevelBoss::GetVector3(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->x, v.x);
    EXPECT_EQ(back->y, v.y);
    EXPECT_EQ(back->z, v.z);
    // An empty part makes the whole vector invalid; it is not read as 0.
    EXPECT_FALSE(FileLevelBoss::GetVector3("1;;3"));
    EXPECT_FALSE(FileLevelBoss::GetVector3(""));
}

TEST(FileTextReader, NotEmptyReadsSkipBlankLinesAndKeepThePositionAtTheEnd) {
    FileText file("a\n\n# only a comment\nb # tail\n\n");
    auto first = file.ReadNextLine(false);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->text, "a");
    auto blank = file.ReadNextLine(false);
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->text, "");
    auto b = file.ReadNextLineNotEmpty();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->text, "b");
    EXPECT_EQ(b->number, 4);
    EXPECT_FALSE(file.IsHasNextLineNotEmpty());
    EXPECT_TRUE(file.IsHasNextLine(false));
    // The blank line after "b" is still unread. A failed search for text must not consume it, so
    // the position stays put.
    const std::size_t at = file.lineReadCount();
    EXPECT_FALSE(file.ReadNextLineNotEmpty());
    EXPECT_EQ(file.lineReadCount(), at);
}

}  // namespace
