/*
 * Exercises the seeded generator behind RandomUtils through range checks, repeated seeds and a
 * replayed shuffle. The generator is static state shared by the tests, so the fixture resets it
 * before and after each one. Sequence checks work by seeding, recording, seeding again and
 * comparing, which makes the number and order of draws part of what is tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <numeric>
#include <set>
#include <stdexcept>
#include <vector>

#include "core/RandomUtils.h"
#include "engine/Random.h"

namespace {

class RandomUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { RandomUtils::ResetForTests(); }
    void TearDown() override { RandomUtils::ResetForTests(); }
};

TEST_F(RandomUtilsTest, IntDrawsExcludeTheUpperEnd) {
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        int v = RandomUtils::Next(2, 5);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 5);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
    EXPECT_EQ(RandomUtils::Next(7, 7), 7);
    EXPECT_THROW(RandomUtils::Next(5, 4), std::invalid_argument);
    for (int i = 0; i < 100; ++i) {
        // The width of this range, 2^32 - 1, does not fit in an int, so computing max - min in int
        // would overflow.
        int v = RandomUtils::Next(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST_F(RandomUtilsTest, FloatDrawsStayBelowTheUpperEnd) {
    for (int i = 0; i < 5000; ++i) {
        // Scaling a fraction just below 1 can round up to the upper bound in float, so the
        // exclusive end needs its own check.
        float v = RandomUtils::Next(-1.0f, 1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LT(v, 1.0f);
    }
    EXPECT_EQ(RandomUtils::Next(3.0f, 3.0f), 3.0f);
}

TEST_F(RandomUtilsTest, SeedRepeatsTheSequenceAndLeavesTheEngineGeneratorAlone) {
    // Record the engine's next value, then rewind it. If the 40 draws below touched that
    // generator, the final comparison would fail.
    engine::Random::InitState(11);
    int engineNext = engine::Random::Range(0, 1 << 30);
    engine::Random::InitState(11);

    RandomUtils::Seed(42);
    std::vector<int> a;
    for (int i = 0; i < 20; ++i) a.push_back(RandomUtils::Next(0, 1000));
    RandomUtils::Seed(42);
    std::vector<int> b;
    for (int i = 0; i < 20; ++i) b.push_back(RandomUtils::Next(0, 1000));
    EXPECT_EQ(a, b);

    EXPECT_EQ(engine::Random::Range(0, 1 << 30), engineNext);
    engine::Random::ResetForTests();
}

TEST_F(RandomUtilsTest, ShuffleIsFisherYatesFromTheEnd) {
    std::vector<int> list{0, 1, 2, 3, 4, 5, 6, 7};
    RandomUtils::Seed(9);
    std::vector<int> expected = list;
    // Replays the shuffle by hand. k is drawn before n is decremented, so it can equal the last
    // open index and leave that item in place.
    for (int n = static_cast<int>(expected.size()); n > 1;) {
        int k = RandomUtils::Next(0, n);
        --n;
        std::swap(expected[static_cast<size_t>(k)], expected[static_cast<size_t>(n)]);
    }
    RandomUtils::Seed(9);
    RandomUtils::Shuffle(list);
    EXPECT_EQ(list, expected);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));

    std::vector<int> empty, one{5};
    RandomUtils::Shuffle(empty);
    RandomUtils::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{5});
}

TEST_F(RandomUtilsTest, SampleCoversTheListAndRejectsAnEmptyOne) {
    const std::vector<char> list{'a', 'b', 'c'};
    std::set<char> seen;
    for (int i = 0; i < 300; ++i) seen.insert(RandomUtils::Sample(list));
    EXPECT_EQ(seen.size(), 3u);
    std::vector<int> empty;
    EXPECT_THROW(RandomUtils::Sample(empty), std::out_of_range);
}

}  // namespace
