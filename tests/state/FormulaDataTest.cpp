/*
 * Checks the arithmetic that turns a level or a count into enemy numbers and prices, and the JSON
 * form of the record holding its coefficients. The scalar members feed a level curve whose result
 * is cut to a whole enemy count, while the two row lists drive chains of price multipliers. The
 * nerf variants only shift the argument and then use the same calculation. Results that leave the
 * integer range are clamped. Reading JSON either takes over a valid document or throws and leaves
 * the record as it was.
 */
#include "state/FormulaData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/Resources.h"

namespace {

using json = nlohmann::ordered_json;
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int64_t kLongMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kLongMin = std::numeric_limits<int64_t>::min();
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// The scalar coefficients shared by the level tests. The row lists stay empty, which the rejection
// tests use to see that nothing was taken over.
FormulaData Curve() {
    FormulaData f;
    f.a = 2.5f;
    f.b = 10.0f;
    f.c = 40.0f;
    f.d = 0.8f;
    f.e = 0.7f;
    f.k = 5.9f;  // blocks of 5 levels
    return f;
}

// In a row, x is the count from which it applies and y the factor on the previous price. The rows
// go in unchecked, so tests can use lists that ReadJson would refuse.
FormulaData WithCardRows(std::vector<engine::Vector2> rows) {
    FormulaData f;
    f.cardPriceMultiply = std::move(rows);
    return f;
}

FormulaData WithTalentRows(std::vector<engine::Vector2> rows) {
    FormulaData f;
    f.talentPriceMultiply = std::move(rows);
    return f;
}

// Expected values below were worked out in single precision (each operation rounded to float).
TEST(FormulaDataTest, LevelValueIsLinearBelowTheBlockAndJumpsToTheBlockFormAtIt) {
    // From the first full block on, a value is the baseline at the start of the block plus a curve
    // that depends only on the levels into it. Level 14 is 4 levels into the block from 10: 35 for
    // the baseline and about 18.585 for the curve give 53.585, and the enemy count drops the
    // fraction to 53.
    const FormulaData f = Curve();
    EXPECT_EQ(f.BlockLength(), 5);
    struct Case {
        int level;
        float value;
        int enemyCount;
    } cases[] = {
        {0, 10.0f, 10},          {4, 20.0f, 20},
        {5, 22.5f, 22},          // r = 0: the curve part is 0, baseline of 5 levels
        {6, 28.28449249267578f, 28}, {7, 33.23247528076172f, 33}, {9, 41.08530044555664f, 41},
        {10, 35.0f, 35},         // next block starts at the curve's foot again
        {11, 40.78449249267578f, 40}, {14, 53.58530044555664f, 53}, {15, 47.5f, 47}, {100, 260.0f, 260},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // This is exact float equality, so regrouping the operations or computing in double can
        // fail here even when the formula stays the same in mathematics.
        EXPECT_EQ(f.Value(c.level), c.value);
        EXPECT_EQ(f.EnemyCount(c.level), c.enemyCount);
    }
    // BaseLine takes the level as given, 10 + 2.5 x 6 = 25. Value(6) does not use that number but
    // the baseline of level 5, 22.5, plus the curve part of 5.784.
    EXPECT_EQ(f.BaseLine(6), 25.0f);
    EXPECT_EQ(f.Curve(6), 5.784492492675781f);
    EXPECT_EQ(f.Curve(5), 0.0f);
}

TEST(FormulaDataTest, EnemyCountNerfSkipsFiveLevelsFromLevelFive) {
    const FormulaData f = Curve();
    EXPECT_EQ(f.EnemyCountNerf(4), f.EnemyCount(4));
    // Level 5 is read as level 10, so with this curve it gets 35 enemies where the plain count
    // gives 22. Levels below 5, negative ones included, pass through unshifted.
    EXPECT_EQ(f.EnemyCountNerf(5), f.EnemyCount(10));
    EXPECT_EQ(f.EnemyCountNerf(6), f.EnemyCount(11));
    EXPECT_EQ(f.EnemyCountNerf(-3), f.EnemyCount(-3));
}

TEST(FormulaDataTest, EnemyCountClampsAtTheIntegerRangeInsteadOfWrapping) {
    FormulaData f;
    f.a = 1e6f;
    f.k = 1e9f;
    EXPECT_EQ(f.EnemyCount(kIntMax), kIntMax);  // 2.1e15 enemies
    // The shift by five levels must not wrap at the largest level, or the result would come from a
    // negative level.
    EXPECT_EQ(f.EnemyCountNerf(kIntMax), kIntMax);
    EXPECT_EQ(f.EnemyCount(-100000), kIntMin);
    f.a = 0.0f;
    // With a slope of 0 the value is NaN itself, which has no integer counterpart and is defined
    // to give 0.
    f.b = kNaN;
    EXPECT_EQ(f.EnemyCount(3), 0);
}

// A length of 0 would leave no block to divide the level into. The tests set k directly because
// ReadJson and Validate refuse such values; the calculation still has to cope with them. With
// blocks of one level the curve part vanishes and level 7 gives 10 + 17.5 = 27.5.
TEST(FormulaDataTest, BlockLengthBelowOneReadsAsOne) {
    FormulaData f = Curve();
    for (float k : {0.0f, 0.99f, -5.0f, kNaN}) {
        f.k = k;
        EXPECT_EQ(f.BlockLength(), 1) << k;
        EXPECT_EQ(f.Value(7), 10.0f + 2.5f * 7.0f) << k;  // every block starts at r = 0
    }
}

// 214748362 is the last count whose price fits: 10 x 214748362 + 20 = 2147483640. One card more
// would make 2147483650, above the limit of 2147483647.
TEST(FormulaDataTest, CardPriceWithoutRowsIsTenPerCardPlusTwenty) {
    const FormulaData f;
    struct Case {
        int n, price;
    } cases[] = {{0, 20}, {1, 30}, {5, 70}, {-3, -10}, {214748362, 2147483640}, {214748363, kIntMax}, {kIntMax, kIntMax},
                 {kIntMin, kIntMin}};
    for (const auto& c : cases) EXPECT_EQ(f.CardPrice(c.n), c.price) << c.n;
}

// Count 0 reaches no row and costs 10 x 0 + 20 = 20. Each later price is the previous rounded
// price times the row's factor, rounded again: 20, 50, 125, then 137.5 gives 138 and 151.8 gives
// 152. Rounding only at the end would lead to other prices.
TEST(FormulaDataTest, CardPriceChainsFromTheFirstUnmatchedCountRoundingHalfToEven) {
    // From count 2 on (x <= n + 1) each card costs 2.5 times the previous, from count 4 on 1.1 times.
    const FormulaData f = WithCardRows({{2.0f, 2.5f}, {4.0f, 1.1f}});
    const int expected[] = {20, 50, 125, 138, 152, 167, 184, 202, 222};
    for (int n = 0; n < 9; ++n) EXPECT_EQ(f.CardPrice(n), expected[n]) << n;

    // 2.5 x 125 = 312.5 rounds to the even 312 (halves up would give 313).
    const FormulaData halves = WithCardRows({{2.0f, 2.5f}});
    const int chain[] = {20, 50, 125, 312, 780, 1950};
    for (int n = 0; n < 6; ++n) EXPECT_EQ(halves.CardPrice(n), chain[n]) << n;
}

TEST(FormulaDataTest, CardPriceSearchesRowsFromTheLastOne) {
    // Unsorted: the last row that is reached wins, even with a smaller x.
    const FormulaData f = WithCardRows({{4.0f, 3.0f}, {2.0f, 2.0f}});
    EXPECT_EQ(f.CardPrice(0), 20);
    EXPECT_EQ(f.CardPrice(1), 40);
    // Two rows are reached at count 3, and the factor 2 of the later one gives 40, 80, 160.
    // Choosing the row with the largest x would make the last step 80 x 3 = 240.
    EXPECT_EQ(f.CardPrice(3), 160);  // the row x = 2 is found first from the end
}

TEST(FormulaDataTest, CardPriceClampsAtTheIntegerLimit) {
    const FormulaData f = WithCardRows({{1.0f, 2.0f}});  // price(n) = 10 * 2^(n + 1)
    // No row is reached at count -1, so the chain starts from the plain price 10 x -1 + 20 = 10.
    EXPECT_EQ(f.CardPrice(-1), 10);
    EXPECT_EQ(f.CardPrice(26), 1342177280);
    EXPECT_EQ(f.CardPrice(27), kIntMax);
    EXPECT_EQ(f.CardPrice(5000), kIntMax);
    EXPECT_EQ(f.CardPrice(kIntMax), kIntMax);

    // A negative factor flips the price between the two limits, so a chain may not be cut short at
    // the first clamped value: odd counts from 27 on end at the top and even ones at the bottom.
    const FormulaData negative = WithCardRows({{1.0f, -2.0f}});
    EXPECT_EQ(negative.CardPrice(0), -20);
    EXPECT_EQ(negative.CardPrice(26), -1342177280);
    EXPECT_EQ(negative.CardPrice(27), kIntMax);
    EXPECT_EQ(negative.CardPrice(28), kIntMin);  // -2 x INT_MAX clamps to the bottom
    EXPECT_EQ(negative.CardPrice(29), kIntMax);
}

// A call per card would nest about 200000 deep and could exhaust the stack, so the chain has to be
// a loop. The nearest float to 1.00001 is slightly larger, and this adds up over the chain: the
// price grows about 7.409 times, not 7.389 times.
TEST(FormulaDataTest, CardPriceOfALongChainNeedsNoRecursion) {
    // 200000 cards multiplied up one by one from the base of count 999998.
    const FormulaData f = WithCardRows({{1e6f, 1.00001f}});
    EXPECT_EQ(f.CardPrice(999998), 10 * 999998 + 20);
    EXPECT_EQ(f.CardPrice(1200000), 74090168);
}

TEST(FormulaDataTest, CardPriceNerfAddsThreeCardsFromTheFourthOn) {
    const FormulaData f = WithCardRows({{2.0f, 2.5f}, {4.0f, 1.1f}});
    EXPECT_EQ(f.CardPriceNerf(3), f.CardPrice(3));
    // Count 4 is priced as count 7, which is 202 instead of 152 with these rows.
    EXPECT_EQ(f.CardPriceNerf(4), f.CardPrice(7));
    EXPECT_EQ(f.CardPriceNerf(0), 20);
    const FormulaData plain;
    EXPECT_EQ(plain.CardPriceNerf(kIntMax), kIntMax);  // count + 3 does not wrap
}

// Unlike card prices, a row applies at the level equal to its x, without looking one ahead, and
// only the result is rounded. In "two rows" level 5 is 544.5 and reads 544, but level 6 multiplies
// the unrounded value to 598.95 and reads 599; going on from 544 would give 598.
TEST(FormulaDataTest, TalentPriceMultipliesPerLevelAndRoundsOnce) {
    struct Case {
        const char* name;
        std::vector<engine::Vector2> rows;
        std::vector<int> prices;  // levels 1, 2, ...
    } cases[] = {
        {"no rows", {}, {200, 200, 200, 200}},
        {"two rows", {{2.0f, 1.5f}, {4.0f, 1.1f}}, {200, 300, 450, 495, 544, 599, 659}},
        // 312.5 rounds to 312 at level 3, yet level 4 goes on from 312.5: 390.625 gives 391.
        {"rounded at the end", {{2.0f, 1.25f}}, {200, 250, 312, 391, 488}},
        // Before the first row is reached the multiplier stays 1.
        {"late row", {{4.0f, 2.0f}}, {200, 200, 200, 400, 800}},
    };
    for (const auto& c : cases) {
        const FormulaData f = WithTalentRows(c.rows);
        for (size_t i = 0; i < c.prices.size(); ++i)
            EXPECT_EQ(f.TalentPrice(static_cast<int>(i) + 1), c.prices[i]) << c.name << " level " << i + 1;
    }
    const FormulaData f = WithTalentRows({{2.0f, 1.5f}});
    // Levels below 1 have no steps to multiply and cost the same as level 1.
    EXPECT_EQ(f.TalentPrice(0), 200);
    EXPECT_EQ(f.TalentPrice(-7), 200);
}

TEST(FormulaDataTest, TalentPriceClampsAtTheIntegerLimit) {
    const FormulaData f = WithTalentRows({{2.0f, 10.0f}});
    // Seven steps of ten from 200 give 2000000000, which still fits; the eighth exceeds the limit.
    EXPECT_EQ(f.TalentPrice(8), 2000000000);
    EXPECT_EQ(f.TalentPrice(9), kIntMax);
    EXPECT_EQ(f.TalentPrice(kIntMax), kIntMax);
    // A factor of 1 never brings the price to the limit, so stopping on a clamp does not help at
    // this level, and the price still has to come out as 200.
    EXPECT_EQ(WithTalentRows({{2.0f, 1.0f}}).TalentPrice(kIntMax), 200);
}

// The expected prices match steps of 10 percent for V1 and 9 percent for V2 from a base of 50. The
// halves show the rounding: V1 at level 3 is 60.5 and gives 61, V2 at level 2 is 54.5 and gives
// 55, where rounding to even would give 60 and 54.
TEST(FormulaDataTest, FixedTalentPricesRoundHalfUp) {
    const int v1[] = {50, 55, 61, 67, 73, 81};
    const int v2[] = {50, 55, 59, 65, 71, 77};
    for (int level = 1; level <= 6; ++level) {
        EXPECT_EQ(FormulaData::TalentPriceFixedV1(level), v1[level - 1]) << level;
        EXPECT_EQ(FormulaData::TalentPriceFixedV2(level), v2[level - 1]) << level;
    }
    EXPECT_EQ(FormulaData::TalentPriceFixedV1(0), 50);
    EXPECT_EQ(FormulaData::TalentPriceFixedV1(300), kIntMax);
    EXPECT_EQ(FormulaData::TalentPriceFixedV2(kIntMax), kIntMax);
}

// Casting a float that is NaN or out of range to an integer is undefined in C++, so the
// conversions must sort these inputs out before the cast. 2147483520 is the largest float below
// the limit and has to pass unclamped.
TEST(FormulaDataTest, ConversionsAreDefinedForEveryInput) {
    struct Case {
        float value;
        int halfEven, halfUp, floor;
    } cases[] = {
        // Halves up means: a fraction (value - trunc(value)) of 0.5 or more takes the ceiling, so
        // negative halves go down.
        {2.5f, 2, 3, 2},     {3.5f, 4, 4, 3},       {2.49f, 2, 2, 2},  {-2.5f, -2, -3, -3}, {-2.4f, -2, -3, -3},
        {0.5f, 0, 1, 0},     {-0.5f, 0, -1, -1},     {7.0f, 7, 7, 7},   {kNaN, 0, 0, 0},     {kInf, kIntMax, kIntMax, kIntMax},
        {-kInf, kIntMin, kIntMin, kIntMin},         {3e9f, kIntMax, kIntMax, kIntMax},     {-3e9f, kIntMin, kIntMin, kIntMin},
        {2147483520.0f, 2147483520, 2147483520, 2147483520},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormulaData::RoundHalfEvenToInt(c.value), c.halfEven) << c.value;
        EXPECT_EQ(FormulaData::RoundHalfUpToInt(c.value), c.halfUp) << c.value;
        EXPECT_EQ(FormulaData::FloorToInt(c.value), c.floor) << c.value;
    }
    // Truncation goes toward zero, where a floor would give -8.
    EXPECT_EQ(FormulaData::TruncateToLong(-7.9f), -7);
    EXPECT_EQ(FormulaData::TruncateToLong(kNaN), 0);
    EXPECT_EQ(FormulaData::TruncateToLong(1e19f), kLongMax);
    EXPECT_EQ(FormulaData::TruncateToLong(-1e19f), kLongMin);
    EXPECT_EQ(FormulaData::ClampToInt(int64_t{1} << 40), kIntMax);
    EXPECT_EQ(FormulaData::ClampToInt(-(int64_t{1} << 40)), kIntMin);
}

// ---- JSON ----------------------------------------------------------------------------------

TEST(FormulaDataTest, JsonKeepsDeclarationOrderAndRoundTrips) {
    FormulaData f = Curve();
    f.cardPriceMultiply = {{2.0f, 1.1f}, {10.0f, 1.05f}};
    f.talentPriceMultiply = {{3.0f, 1.2f}};
    const json j = f.ToJson();
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "c", "d", "e", "k", "cardPriceMultiply", "talentPriceMultiply"}));
    // The text shows 0.8 and not 0.800000011920929, so ToJson may not simply widen the float to
    // the double that the JSON library stores.
    EXPECT_EQ(j.dump(), R"({"a":2.5,"b":10.0,"c":40.0,"d":0.8,"e":0.7,"k":5.9,)"
                        R"("cardPriceMultiply":[{"x":2.0,"y":1.1},{"x":10.0,"y":1.05}],"talentPriceMultiply":[{"x":3.0,"y":1.2}]})");

    const FormulaData back = FormulaData::FromJson(json::parse(j.dump()));
    EXPECT_EQ(back.a, f.a);
    EXPECT_EQ(back.d, f.d);
    EXPECT_EQ(back.k, f.k);
    EXPECT_EQ(back.cardPriceMultiply, f.cardPriceMultiply);
    EXPECT_EQ(back.talentPriceMultiply, f.talentPriceMultiply);

    // The implicit conversion and get use the library's own hooks, which have to agree with ToJson
    // and FromJson.
    json viaAdl = f;
    EXPECT_EQ(viaAdl, j);
    EXPECT_EQ(j.get<FormulaData>().e, f.e);
}

TEST(FormulaDataTest, MissingMembersKeepTheCurrentValues) {
    FormulaData f = Curve();
    f.cardPriceMultiply = {{2.0f, 1.1f}};
    // An integer is accepted for a float member, and null is accepted for a list and stands for an
    // empty one.
    f.ReadJson(json::parse(R"({"b": 3, "talentPriceMultiply": null})"));
    EXPECT_EQ(f.a, 2.5f);
    EXPECT_EQ(f.b, 3.0f);
    EXPECT_EQ(f.k, 5.9f);
    EXPECT_EQ(f.cardPriceMultiply.size(), 1u);
    EXPECT_TRUE(f.talentPriceMultiply.empty());

    const FormulaData fresh = FormulaData::FromJson(json::object());
    EXPECT_EQ(fresh.a, 0.0f);
    // The default block length is 1, not 0, because reading rejects anything below 1 and a default
    // record has to survive its own round trip.
    EXPECT_EQ(fresh.k, 1.0f);
    EXPECT_EQ(FormulaData::FromJson(FormulaData{}.ToJson()).k, 1.0f);  // the default record reads back
}

// The message starts with the path of the bad member, down to the row index. The number 1e39 is
// valid JSON but too large for a float, and -0.0 counts as 0.
TEST(FormulaDataTest, BadMembersAreRejectedByNameAndChangeNothing) {
    struct Case {
        const char* text;
        const char* field;
    } cases[] = {
        {R"({"k": 0.5})", "formulaData.k"},
        {R"({"k": -3})", "formulaData.k"},
        {R"({"a": "fast"})", "formulaData.a"},
        {R"({"d": 1e39})", "formulaData.d"},
        {R"({"cardPriceMultiply": [{"x": 1, "y": 2}, {"x": 0, "y": 2}]})", "formulaData.cardPriceMultiply[1].x"},
        {R"({"cardPriceMultiply": [{"y": 2}]})", "formulaData.cardPriceMultiply[0].x"},
        {R"({"talentPriceMultiply": [{"x": 0.5, "y": 2}]})", "formulaData.talentPriceMultiply[0].x"},
        {R"({"talentPriceMultiply": [{"x": 2, "y": true}]})", "formulaData.talentPriceMultiply[0].y"},
        {R"({"cardPriceMultiply": {"x": 2}})", "formulaData.cardPriceMultiply"},
        // A multiplier of 0 or below never lets the price chains settle.
        {R"({"cardPriceMultiply": [{"x": 1, "y": 2}, {"x": 3, "y": 0}]})", "formulaData.cardPriceMultiply[1].y"},
        {R"({"cardPriceMultiply": [{"x": 1, "y": -1.5}]})", "formulaData.cardPriceMultiply[0].y"},
        {R"({"talentPriceMultiply": [{"x": 2, "y": 0}]})", "formulaData.talentPriceMultiply[0].y"},
        {R"({"talentPriceMultiply": [{"x": 2, "y": -0.0}]})", "formulaData.talentPriceMultiply[0].y"},
        {R"([1, 2])", "formulaData"},
    };
    for (const auto& c : cases) {
        FormulaData f = Curve();
        try {
            f.ReadJson(json::parse(c.text));
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const std::invalid_argument& e) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test, and the colon keeps a shorter path from matching a longer one.
            EXPECT_EQ(std::string(e.what()).rfind(std::string(c.field) + ": ", 0), 0u) << e.what();
        }
        EXPECT_EQ(f.a, 2.5f) << c.text;
        EXPECT_EQ(f.k, 5.9f) << c.text;
        // This matters most where row 0 is good and row 1 is bad: the good row must not have been
        // stored before the error was found.
        EXPECT_TRUE(f.cardPriceMultiply.empty()) << c.text;
    }
}

TEST(FormulaDataTest, TheAssetLoaderReportsFileAndMember) {
    const json doc = json::parse(R"({"formulaData": {"k": 4, "cardPriceMultiply": [{"x": 2, "y": 1.5}, {"x": -1, "y": 1}]}})");
    const engine::AssetNode root("config/BaseGameConfig.json", doc);
    FormulaData f;
    try {
        root.Require("formulaData", f);
        ADD_FAILURE() << "accepted a row with x below 1";
    } catch (const engine::AssetError& e) {
        EXPECT_EQ(e.File(), "config/BaseGameConfig.json");
        // Both the loader and the record know the name formulaData, yet the path must contain it
        // only once.
        EXPECT_EQ(e.Field(), "formulaData.cardPriceMultiply[1].x");
    }
    // The 4 in the document was valid but is dropped with the bad row, so k still has its default.
    EXPECT_EQ(f.k, 1.0f);

    const json zero = json::parse(R"({"formulaData": {"talentPriceMultiply": [{"x": 2, "y": 0}]}})");
    try {
        engine::AssetNode("config/BaseGameConfig.json", zero).Require("formulaData", f);
        ADD_FAILURE() << "accepted a multiplier of 0";
    } catch (const engine::AssetError& e) {
        EXPECT_EQ(e.Field(), "formulaData.talentPriceMultiply[0].y");
    }
    EXPECT_TRUE(f.talentPriceMultiply.empty());

    const json good = json::parse(R"({"formulaData": {"a": 1.5, "k": 4}})");
    engine::AssetNode("config/Test.json", good).Require("formulaData", f);
    EXPECT_EQ(f.a, 1.5f);
    EXPECT_EQ(f.k, 4.0f);
}

TEST(FormulaDataTest, ValidateChecksRecordsBuiltInCode) {
    FormulaData f = Curve();
    EXPECT_NO_THROW(f.Validate());
    // A comparison with NaN is false, so a check for x below 1 alone would let this second row
    // through.
    f.talentPriceMultiply = {{1.0f, 2.0f}, {kNaN, 1.0f}};
    EXPECT_THROW(f.Validate(), std::invalid_argument);
    // With the rows emptied, the next exception can only come from k.
    f.talentPriceMultiply.clear();
    f.k = 0.0f;
    EXPECT_THROW(f.Validate(), std::invalid_argument);
}

}  // namespace
