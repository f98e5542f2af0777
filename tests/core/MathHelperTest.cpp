#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "core/MathHelper.h"
#include "engine/Random.h"

namespace {

class MathHelperTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Random::ResetForTests(); }
};

TEST_F(MathHelperTest, ClampIntRaisesThenLowers) {
    struct Case {
        int value, min, max, expected;
    };
    const Case cases[] = {
        {5, 0, 10, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10}, {0, 0, 0, 0},
        {5, 10, 0, 0},  // min > max: max wins
        {INT_MIN, -3, 3, -3}, {INT_MAX, -3, 3, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathHelper::ClampInt(c.value, c.min, c.max), c.expected)
            << c.value << " in [" << c.min << ", " << c.max << "]";
    }
}

TEST_F(MathHelperTest, VectorProductAndQuotientAreComponentWise) {
    engine::Vector3 a(2, -3, 4), b(0.5f, 3, -2);
    EXPECT_EQ(MathHelper::MultiplyVector(a, b), engine::Vector3(1, -9, -8));
    EXPECT_EQ(MathHelper::DivideVector(a, b), engine::Vector3(4, -1, -2));
}

TEST_F(MathHelperTest, SetRandomSeedRepeatsTheGlobalSequence) {
    MathHelper::SetRandomSeed(1234);
    int a = engine::Random::Range(0, 1 << 30);
    MathHelper::SetRandomSeed(1234);
    EXPECT_EQ(engine::Random::Range(0, 1 << 30), a);
}

TEST_F(MathHelperTest, RatioWalkPicksTheFirstPositiveEntryReachingR) {
    struct Case {
        std::vector<int> ratio;
        float r;
        int expected;
    };
    const Case cases[] = {
        {{0, 5, 0, 5}, 0.0f, 1},   // r of exactly 0: the first positive entry, not the leading 0
        {{0, -2, 3, 4}, 0.0f, 2},  // negative entries are skipped too
        {{5, 5}, 5.0f, 0},         // running sum equal to r qualifies
        {{5, 5}, 5.01f, 1},
        {{5, 5}, 10.0f, 1},        // r = total reaches the last positive entry
        {{5, 5}, 10.5f, -1},
        {{0, 5, 0, 5}, 7.0f, 3},
        {{-3, 2}, -1.0f, 1},       // negative total: r lies in [total, 0]
        {{0, 0}, 0.0f, -1},        // nothing positive: no entry qualifies
        {{}, 0.0f, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathHelper::RatioIndexFor(c.ratio, c.r), c.expected) << "r = " << c.r;
    }
}

TEST_F(MathHelperTest, RatioTotalIncludesNegativesAndDoesNotOverflow) {
    EXPECT_EQ(MathHelper::RatioTotal({0, 5, -2, 5}), 8.0f);
    EXPECT_EQ(MathHelper::RatioTotal({INT_MAX, INT_MAX}), 2.0f * static_cast<float>(INT_MAX));
}

TEST_F(MathHelperTest, WeightedDrawNeverReturnsNonPositiveEntries) {
    MathHelper::SetRandomSeed(77);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(MathHelper::GetRandomIndexByRatioList({0, 5, 0, 5}, 4));
    EXPECT_EQ(seen, (std::set<int>{1, 3}));
}

TEST_F(MathHelperTest, WeightedDrawFollowsTheWeights) {
    MathHelper::SetRandomSeed(5);
    int ones = 0;
    const int n = 8000;
    for (int i = 0; i < n; ++i) ones += MathHelper::GetRandomIndexByRatioList({1, 3}, 2) == 1;
    // Expected 6000; the bound is loose (many standard deviations) so the test never flakes.
    EXPECT_GT(ones, 5600);
    EXPECT_LT(ones, 6400);
}

TEST_F(MathHelperTest, WeightedDrawFallsBackToAUniformIndex) {
    MathHelper::SetRandomSeed(3);
    std::set<int> allZero, empty;
    for (int i = 0; i < 500; ++i) {
        allZero.insert(MathHelper::GetRandomIndexByRatioList({0, 0}, 4));
        empty.insert(MathHelper::GetRandomIndexByRatioList({}, 4));
    }
    EXPECT_EQ(allZero, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(empty, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(MathHelperTest, WeightedDrawTakesItsDrawsFromTheGlobalGeneratorInOrder) {
    // A weighted draw is one float draw in [0, total] followed by the walk.
    const std::vector<int> ratio{2, 0, 7, 1};
    for (int seed : {1, 2, 3, 99, 1000}) {
        MathHelper::SetRandomSeed(seed);
        float r = engine::Random::Range(0.0f, 10.0f);
        int next = engine::Random::Range(0, 1000);
        MathHelper::SetRandomSeed(seed);
        EXPECT_EQ(MathHelper::GetRandomIndexByRatioList(ratio, 4), MathHelper::RatioIndexFor(ratio, r));
        EXPECT_EQ(engine::Random::Range(0, 1000), next) << "exactly one draw was taken";
    }
    // The fallback draws r first (wasted), then the uniform index.
    MathHelper::SetRandomSeed(8);
    (void)engine::Random::Range(0.0f, 0.0f);
    int expected = engine::Random::Range(0, 4);
    MathHelper::SetRandomSeed(8);
    EXPECT_EQ(MathHelper::GetRandomIndexByRatioList({0, 0}, 4), expected);
    // An empty ratio list takes the uniform index as its only draw.
    MathHelper::SetRandomSeed(9);
    expected = engine::Random::Range(0, 6);
    MathHelper::SetRandomSeed(9);
    EXPECT_EQ(MathHelper::GetRandomIndexByRatioList({}, 6), expected);
}

}  // namespace
