/*
 * Checks timing records whose named ranges can also be walked as a list of pointers to the
 * record's own fields. A write through the list lands in the record, so a copy has to point its
 * list at its own fields, not at the source's. Numbered gives range i the values i and i + 0.5,
 * which lets the copy and JSON cases tell the ranges apart. Reading JSON changes only the members
 * present, and a bad one throws an error that names its path. The shorter TimeConfig gets a single
 * case at the end.
 */
#include "state/SkarvelTimeConfig.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/Resources.h"

namespace {

using json = nlohmann::ordered_json;

SkarvelTimeConfig Numbered() {
    SkarvelTimeConfig t;
    auto& list = t.GetListTimeVector();
    for (size_t i = 0; i < list.size(); ++i) *list[i] = Vector2Class(static_cast<float>(i), static_cast<float>(i) + 0.5f);
    return t;
}

TEST(SkarvelTimeConfigTest, ListsTheElevenRangesInDeclarationOrderAsTheRecordsOwn) {
    SkarvelTimeConfig t;
    auto& first = t.GetListTimeVector();
    auto& second = t.GetListTimeVector();
    EXPECT_EQ(&first, &second);
    ASSERT_EQ(second.size(), 11u);
    const Vector2Class* fields[] = {&t.timeMoveToCenter, &t.timeCarMove,           &t.intervalAlly,
                                    &t.intervalEnemy,    &t.timeEnemyDelay,        &t.numEnemySend,
                                    &t.intervalSpawnCar, &t.timeTrainMove,         &t.intervalSpawnTrain,
                                    &t.timeSpawnFirstTrainEnemy, &t.timeSpawnFirstTrainAlly};
    for (size_t i = 0; i < 11; ++i) EXPECT_EQ(second[i], fields[i]) << i;

    second[5]->y = 7.5f;  // writing an element writes the record
    EXPECT_EQ(t.numEnemySend.y, 7.5f);
}

TEST(SkarvelTimeConfigTest, CopiesKeepTheirOwnList) {
    SkarvelTimeConfig original = Numbered();
    // The list is in use before the copy, so copying it member by member would carry pointers into
    // the original, and the write of 99 below would land there.
    original.GetListTimeVector();
    SkarvelTimeConfig copy(original);
    EXPECT_EQ(copy.intervalSpawnTrain, Vector2Class(8.0f, 8.5f));
    auto& list = copy.GetListTimeVector();
    list[0]->x = 99.0f;
    EXPECT_EQ(copy.timeMoveToCenter.x, 99.0f);
    EXPECT_EQ(original.timeMoveToCenter.x, 0.0f);

    SkarvelTimeConfig assigned;
    // Taken before the assignment: the values change, but the entries must go on pointing at this
    // record's own fields.
    auto& own = assigned.GetListTimeVector();
    assigned = original;
    EXPECT_EQ(own[10], &assigned.timeSpawnFirstTrainAlly);
    EXPECT_EQ(assigned.timeSpawnFirstTrainAlly, Vector2Class(10.0f, 10.5f));
}

TEST(SkarvelTimeConfigTest, JsonRoundTripsInDeclarationOrder) {
    const SkarvelTimeConfig t = Numbered();
    const json j = t.ToJson();
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"timeMoveToCenter", "timeCarMove", "intervalAlly", "intervalEnemy",
                                              "timeEnemyDelay", "numEnemySend", "intervalSpawnCar", "timeTrainMove",
                                              "intervalSpawnTrain", "timeSpawnFirstTrainEnemy", "timeSpawnFirstTrainAlly"}));
    EXPECT_EQ(j["timeCarMove"].dump(), R"({"x":1.0,"y":1.5})");
    SkarvelTimeConfig back = SkarvelTimeConfig::FromJson(json::parse(j.dump()));
    auto& a = back.GetListTimeVector();
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(*a[i], Vector2Class(static_cast<float>(i), static_cast<float>(i) + 0.5f));
    json viaAdl = t;
    EXPECT_EQ(viaAdl, j);
}

TEST(SkarvelTimeConfigTest, MissingMembersKeepValuesAndBadOnesAreNamed) {
    SkarvelTimeConfig t = Numbered();
    // intervalAlly starts at (2, 2.5) and is given only y, so x stays 2; timeTrainMove isn't
    // mentioned and stays as it was.
    t.ReadJson(json::parse(R"({"intervalAlly": {"y": 4.25}, "timeCarMove": {"x": 0.1}})"));
    EXPECT_EQ(t.intervalAlly, Vector2Class(2.0f, 4.25f));
    EXPECT_EQ(t.timeCarMove, Vector2Class(0.1f, 1.5f));
    EXPECT_EQ(t.timeTrainMove, Vector2Class(7.0f, 7.5f));

    // 1e40 is a valid double but lies beyond float's limit of about 3.4e38, so it is refused and
    // not stored as infinity.
    struct Case {
        const char* text;
        const char* field;
    } cases[] = {
        {R"({"intervalAlly": {"x": "soon"}})", "SkarvelTimeConfig.intervalAlly.x"},
        {R"({"numEnemySend": [1, 2]})", "SkarvelTimeConfig.numEnemySend"},
        {R"({"timeMoveToCenter": {"x": 1, "y": 1e40}})", "SkarvelTimeConfig.timeMoveToCenter.y"},
        {R"("fast")", "SkarvelTimeConfig"},
    };
    for (const auto& c : cases) {
        SkarvelTimeConfig u = Numbered();
        try {
            u.ReadJson(json::parse(c.text));
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const std::invalid_argument& e) {
            // rfind from position 0 is a starts-with test, and the added ": " stops a longer path
            // from passing for a shorter one.
            EXPECT_EQ(std::string(e.what()).rfind(std::string(c.field) + ": ", 0), 0u) << e.what();
        }
        // In the 1e40 case x is valid and comes before the bad y, yet the range keeps (0, 0.5): a
        // failed read doesn't leave half a range behind.
        EXPECT_EQ(u.timeMoveToCenter, Vector2Class(0.0f, 0.5f)) << c.text;  // nothing changed
    }
}

TEST(SkarvelTimeConfigTest, TheAssetLoaderReadsTheTable) {
    const json doc = json::parse(R"({"timeEnemyDelay": {"x": 1.5, "y": 3}, "timeTrainMove": {"x": true}})");
    SkarvelTimeConfig t;
    try {
        engine::AssetNode("config/SkarvelTimeConfig.json", doc).ReadTo(t);
        ADD_FAILURE() << "accepted a bool range";
    } catch (const engine::AssetError& e) {
        EXPECT_EQ(e.File(), "config/SkarvelTimeConfig.json");
        EXPECT_EQ(e.Field(), "timeTrainMove.x");
    }
    // timeEnemyDelay is valid and stands before the bad range, but the failed read leaves it at
    // its default too.
    EXPECT_EQ(t.timeEnemyDelay, Vector2Class());
}

TEST(TimeConfigTest, HasTheFirstNineRanges) {
    TimeConfig t;
    auto& list = t.GetListTimeVector();
    ASSERT_EQ(list.size(), 9u);
    EXPECT_EQ(list[0], &t.timeMoveToCenter);
    EXPECT_EQ(list[8], &t.intervalSpawnTrain);
    EXPECT_EQ(&t.GetListTimeVector(), &list);
    // list[3] is intervalEnemy, so this write has to come back from the JSON under that name.
    list[3]->x = 2.0f;
    const json j = t.ToJson();
    EXPECT_EQ(j.size(), 9u);
    EXPECT_EQ(j.back().dump(), R"({"x":0.0,"y":0.0})");
    EXPECT_EQ(TimeConfig::FromJson(j).intervalEnemy.x, 2.0f);
    EXPECT_THROW(TimeConfig::FromJson(json::parse(R"({"timeCarMove": 3})")), std::invalid_argument);
}

}  // namespace
