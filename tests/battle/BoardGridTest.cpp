// The board grid's numbers on a 5 x 4 board of 2 x 2 slots centred on the origin: sizes,
// numbering from the maximum-x, maximum-z corner, the inclusive hit test and the unit cells.
#include <gtest/gtest.h>

#include "battle/BoardGrid.h"
#include "engine/Log.h"

using engine::Vector3;
using Quenzo::BoardGrid;

namespace {

BoardGrid FiveByFour() {
    BoardGrid g;
    g.spawnAreaSize = {5, 1, 4};
    g.groupGridSize = {3, 1, 2};
    g.Calculate({10, 2, 8}, {0, 1, 0});  // x -5..5, y 0..2, z -4..4
    return g;
}

TEST(BoardGridTest, SizesComeFromTheBoxAndTheCounts) {
    const BoardGrid g = FiveByFour();
    EXPECT_EQ(g.groupSize, Vector3(2, 2, 2));
    EXPECT_EQ(g.gridSize, Vector3(2.0f / 3.0f, 2, 1));
    EXPECT_EQ(g.offsetPos, Vector3(-5, 0, -4));
    EXPECT_EQ(g.totalGroupPos, 20);
    EXPECT_EQ(g.totalGridPos, 6);
}

TEST(BoardGridTest, SlotsAreNumberedFromTheMaximumCorner) {
    const BoardGrid g = FiveByFour();
    struct Case {
        int pos, column, row;
        Vector3 corner;
    };
    const Case cases[] = {
        {0, 0, 0, {3, 0, 2}},    // touches x = 5 and z = 4
        {4, 4, 0, {-5, 0, 2}},   // end of the first row
        {5, 0, 1, {3, 0, 0}},    // the second row starts on the maximum-x side again
        {7, 2, 1, {-1, 0, 0}},   // columns 0 and 1 toward x = 5, row 0 toward z = 4
        {19, 4, 3, {-5, 0, -4}}, // touches x = -5 and z = -4
    };
    for (const Case& c : cases) {
        EXPECT_EQ(g.Column(c.pos), c.column) << c.pos;
        EXPECT_EQ(g.Row(c.pos), c.row) << c.pos;
        EXPECT_EQ(g.Corner(c.pos), c.corner) << c.pos;
    }
}

TEST(BoardGridTest, APointBelongsToTheFirstSlotThatHoldsIt) {
    const BoardGrid g = FiveByFour();
    struct Case {
        float x, z;
        int slot;
    };
    const Case cases[] = {
        {0, 1, 7},        // a slot's centre
        {-3, 3, 3},       // the border of 3 and 4 belongs to 3
        {3, 2, 0},        // the corner shared by 0, 1, 5 and 6 belongs to 0
        {5, 4, 0},        // the board's own corners are inside
        {-5, -4, 19},
        {5.01f, 3, -1},   // beside the board
        {0, -4.01f, -1},
        {0, 9, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(g.SlotAt(c.x, c.z), c.slot) << c.x << ", " << c.z;
}

TEST(BoardGridTest, UnitsStandInTheSlotByCount) {
    const BoardGrid g = FiveByFour();
    const Vector3 corner = g.Corner(7);  // x -1..1, z 0..2; cells 2/3 wide and 1 deep
    const float third = 2.0f / 3.0f;
    struct Case {
        const char* name;
        int gridPos, count;
        Vector3 place;
    };
    const Case cases[] = {
        {"one unit: the centre", 0, 1, {0, 0, 1}},
        {"two: first cell from the maximum-x side, centred in z", 0, 2, {-1 + 2.5f * third, 0, 1}},
        {"two: second cell", 1, 2, {-1 + 1.5f * third, 0, 1}},
        {"four: cell 0 in the far corner", 0, 4, {-1 + 2.5f * third, 0, 1.5f}},
        {"four: cell 2 ends the first row", 2, 4, {-1 + 0.5f * third, 0, 1.5f}},
        {"four: cell 3 starts the second row", 3, 4, {-1 + 2.5f * third, 0, 0.5f}},
    };
    for (const Case& c : cases) {
        const Vector3 p = g.CellPosition(corner, c.gridPos, c.count);
        EXPECT_FLOAT_EQ(p.x, c.place.x) << c.name;
        EXPECT_FLOAT_EQ(p.y, c.place.y) << c.name;
        EXPECT_FLOAT_EQ(p.z, c.place.z) << c.name;
    }
}

TEST(BoardGridTest, AZeroCountIsReportedAndTakenAsOne) {
    engine::LogCapture log;
    BoardGrid g;
    g.spawnAreaSize = {0, 1, 4};
    g.Calculate({10, 2, 8}, {0, 1, 0});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "spawnAreaSize.x"));
    EXPECT_EQ(g.totalGroupPos, 4);
    EXPECT_EQ(g.SlotAt(0, 0.5f), 1) << "no division by zero in the numbering";
}

}  // namespace
