/*
 * Checks how a table of rows answers a bot value for a level, how levels past the table fold into
 * a repeating tail, and how the table passes through JSON. A lookup takes the first row whose
 * level is at or above the one asked for. When there is none, the level is folded and searched for
 * in loopLevels, a copy of the rows marked loop that is made once; -1 means no answer. ReadJson
 * replaces the table and empties that copy, while a document it rejects leaves the table as it
 * was.
 */
#include "state/AIBotConfig.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

#include "engine/Resources.h"

namespace {

using json = nlohmann::ordered_json;

// Rows up to level 40 answer from the table; 50 to 100 also form the looping tail (period 60).
AIBotConfig Table() {
    AIBotConfig c;
    c.levelConfig = {{10, 5.0f, 0}, {40, 20.0f, 0}, {50, 30.0f, 1}, {80, 45.0f, 1}, {100, 60.0f, 1}};
    return c;
}

// The period is last tail level - first tail level + 10, here 100 - 50 + 10 = 60. A level past the
// table folds to level mod period + first tail level - 10. So 131 gives 11 + 40 = 51, and the
// first tail row at or above 51 is 80, with value 45. Level 120 folds to 40 and answers 30, not
// the 20 of the table's row 40, because only the tail is searched.
TEST(AIBotConfigTest, AnswersFromTheTableAndFoldsLaterLevelsIntoTheTail) {
    AIBotConfig c = Table();
    struct Case {
        int level;
        float value;
    } cases[] = {
        {-1, 5.0f}, {0, 5.0f},   {10, 5.0f},   {11, 20.0f}, {41, 30.0f}, {81, 60.0f},
        {100, 60.0f},  // the last row's own level: from the table
        {101, 60.0f},  // folds to 81
        {102, 60.0f},  // 82
        {120, 30.0f},  // 40: the first tail row
        {130, 30.0f},  // 50
        {131, 45.0f},  // 51
        {160, 45.0f},  // 80
        {161, 60.0f},  // 81
        {180, 30.0f},  // 60 mod 60 = 0 again
        {std::numeric_limits<int>::max(), 30.0f},  // 2147483647 mod 60 = 7: folds to 47
    };
    for (const auto& k : cases) EXPECT_EQ(c.GetBotAI(k.level), k.value) << k.level;
    // Several lookups past the table still leave three rows, so the tail is not appended to again.
    EXPECT_EQ(c.loopLevels.size(), 3u);
}

TEST(AIBotConfigTest, RowSearchTakesTheFirstRowAtOrAboveTheLevel) {
    const std::vector<AIBotLevel> rows = {{5, 1.0f, 0}, {3, 2.0f, 0}, {9, 3.0f, 0}};
    EXPECT_EQ(AIBotConfig::GetBotAI(4, rows), 1.0f);  // list order, not level order
    EXPECT_EQ(AIBotConfig::GetBotAI(6, rows), 3.0f);
    EXPECT_EQ(AIBotConfig::GetBotAI(10, rows), -1.0f);
    EXPECT_EQ(AIBotConfig::GetBotAI(0, {}), -1.0f);
}

TEST(AIBotConfigTest, AnswersMinusOneWithoutRowsOrWithoutATail) {
    AIBotConfig empty;
    EXPECT_EQ(empty.GetBotAI(0), -1.0f);
    EXPECT_EQ(empty.GetBotAI(500), -1.0f);

    AIBotConfig noTail;
    noTail.levelConfig = {{10, 5.0f, 0}, {20, 8.0f, 0}};
    EXPECT_EQ(noTail.GetBotAI(20), 8.0f);
    EXPECT_EQ(noTail.GetBotAI(21), -1.0f);

    // A tail whose levels fall by exactly 10 has no period.
    AIBotConfig backwards;
    // The period is 20 - 30 + 10 = 0, and a remainder by zero is undefined in C++, so the lookup
    // has to answer -1 before folding. Level 41 is above every row, which is what sends it to the
    // tail.
    backwards.levelConfig = {{30, 1.0f, 1}, {20, 2.0f, 1}, {40, 3.0f, 0}};
    backwards.loopLevels = {{30, 1.0f, 1}, {20, 2.0f, 1}};
    EXPECT_EQ(backwards.GetBotAI(41), -1.0f);
}

TEST(AIBotConfigTest, TheTailIsTakenOnceFromTheRowsOfTheFirstCall) {
    AIBotConfig c = Table();
    EXPECT_EQ(c.GetBotAI(101), 60.0f);
    // Both edits touch rows already copied into the tail. Level 101 folds to 81 and still finds
    // the copied row 100 with its old value.
    c.levelConfig[2].loop = 0;
    c.levelConfig[4].valueAI = 99.0f;
    EXPECT_EQ(c.GetBotAI(101), 60.0f);  // the cached tail row
    EXPECT_EQ(c.GetBotAI(100), 99.0f);  // the table itself is read live
    EXPECT_EQ(c.loopLevels.size(), 3u);
}

TEST(AIBotConfigTest, JsonRoundTripsTheTableButNotTheTail) {
    AIBotConfig c = Table();
    // Fills the tail first, so the dump below shows that it is left out even when present.
    c.GetBotAI(200);
    const json j = c.ToJson();
    EXPECT_EQ(j.dump(),
              R"({"levelConfig":[{"level":10,"valueAI":5.0,"loop":0},{"level":40,"valueAI":20.0,"loop":0},)"
              R"({"level":50,"valueAI":30.0,"loop":1},{"level":80,"valueAI":45.0,"loop":1},)"
              R"({"level":100,"valueAI":60.0,"loop":1}]})");
    AIBotConfig back = AIBotConfig::FromJson(json::parse(j.dump()));
    EXPECT_EQ(back.levelConfig, c.levelConfig);
    EXPECT_TRUE(back.loopLevels.empty());
    json viaAdl = c;
    EXPECT_EQ(viaAdl, j);

    // Reading a new table drops the old tail; missing row members keep the row defaults.
    c.ReadJson(json::parse(R"({"levelConfig": [{"level": 5, "valueAI": 12.5}, {"level": 7.0, "loop": 1}]})"));
    // A whole number written as 7.0 is accepted as a level, and a missing valueAI or loop becomes
    // 0.
    ASSERT_EQ(c.levelConfig.size(), 2u);
    EXPECT_EQ(c.levelConfig[0], (AIBotLevel{5, 12.5f, 0}));
    EXPECT_EQ(c.levelConfig[1], (AIBotLevel{7, 0.0f, 1}));
    EXPECT_TRUE(c.loopLevels.empty());
    EXPECT_EQ(c.GetBotAI(7), 0.0f);
    EXPECT_EQ(c.GetBotAI(8), 0.0f);  // the tail is the single row 7 (period 10): 8 folds to 5

    c.ReadJson(json::object());  // no levelConfig: the table stays
    EXPECT_EQ(c.levelConfig.size(), 2u);
}

TEST(AIBotConfigTest, BadRowsAreRejectedByName) {
    struct Case {
        const char* text;
        const char* field;
    } cases[] = {
        {R"({"levelConfig": [{"level": 10}, {"level": 9}]})", "botConfigV1.levelConfig[1].level"},
        {R"({"levelConfig": [{"level": 2.5}]})", "botConfigV1.levelConfig[0].level"},
        {R"({"levelConfig": [{"level": 3000000000}]})", "botConfigV1.levelConfig[0].level"},
        {R"({"levelConfig": [{"valueAI": "high"}]})", "botConfigV1.levelConfig[0].valueAI"},
        {R"({"levelConfig": [{"loop": true}]})", "botConfigV1.levelConfig[0].loop"},
        {R"({"levelConfig": [3]})", "botConfigV1.levelConfig[0]"},
        {R"({"levelConfig": 3})", "botConfigV1.levelConfig"},
    };
    for (const auto& k : cases) {
        // Each case starts from a full table, so rows stored before the bad one was met would show
        // in the comparison at the end.
        AIBotConfig c = Table();
        try {
            c.ReadJson(json::parse(k.text), "botConfigV1");
            ADD_FAILURE() << "accepted " << k.text;
        } catch (const std::invalid_argument& e) {
            // rfind with position 0 tests for a prefix. The colon belongs to it, so an error on a
            // row's member cannot pass for one on the row itself.
            EXPECT_EQ(std::string(e.what()).rfind(std::string(k.field) + ": ", 0), 0u) << e.what();
        }
        EXPECT_EQ(c.levelConfig, Table().levelConfig) << k.text;
    }

    const json doc = json::parse(R"({"botConfig": {"levelConfig": [{"level": 4}, {"level": 1}]}})");
    AIBotConfig c;
    try {
        // Require puts the key it was asked for in front of the path that ReadJson reports, so the
        // error names the place within the whole document.
        engine::AssetNode("config/BaseGameConfig.json", doc).Require("botConfig", c);
        ADD_FAILURE();
    } catch (const engine::AssetError& e) {
        EXPECT_EQ(e.Field(), "botConfig.levelConfig[1].level");
    }
}

}  // namespace
