/*
 * Checks the bounds of random draws and that equal seeds give equal sequences, for separate
 * generators and the shared one.
 */
#include <gtest/gtest.h>

#include "engine/Random.h"

using engine::RandomGenerator;

TEST(Random, IntegerDrawsExcludeTheUpperEnd) {
    RandomGenerator g(7);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        int v = g.Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        sawLow |= v == 3;
    }
    EXPECT_TRUE(sawLow);
    // An empty range returns its lower end.
    EXPECT_EQ(g.Range(5, 5), 5);
}

// Unlike the integer form, the upper end is allowed here.
TEST(Random, FloatDrawsStayWithinBothEnds) {
    RandomGenerator g(11);
    for (int i = 0; i < 2000; ++i) {
        float v = g.Range(-1.0f, 1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(Random, ReseedingRepeatsTheSequence) {
    // The seeds differ at first, so the match must come from InitState.
    RandomGenerator a(42), b(1);
    b.InitState(42);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    engine::Random::InitState(9);
    int first = engine::Random::Range(0, 1 << 30);
    engine::Random::InitState(9);
    EXPECT_EQ(engine::Random::Range(0, 1 << 30), first);
}
