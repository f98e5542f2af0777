/*
 * Checks that SafeLong and SafeFloat give back exactly the value put in, while each carries a
 * random offset. SafeLong draws its offset from the global engine::Random when it is built, so
 * seeding that generator first makes a run repeatable. Its plain value is the held value minus the
 * offset, in wrapping 64-bit arithmetic. FromStored rebuilds a SafeLong from those two numbers
 * without a draw.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

#include "core/SafeFloat.h"
#include "core/SafeLong.h"
#include "core/Vector2Class.h"
#include "engine/Random.h"

using Quenzo::SafeFloat;
using Quenzo::SafeLong;

namespace {

class SafeValueTest : public ::testing::Test {
protected:
    // The generator is shared by the whole process, so the seed set in a test is cleared before
    // the next one runs.
    void TearDown() override { engine::Random::ResetForTests(); }
};

constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

TEST_F(SafeValueTest, OffsetIsOneGlobalDrawInRange) {
    std::set<int64_t> offsets;
    for (int seed = 0; seed < 300; ++seed) {
        engine::Random::InitState(seed);
        int32_t expected = engine::Random::Range(-1000, 1000);
        // The same seed replays the same draw, so the constructor must take its offset from the
        // very first number, with these bounds.
        engine::Random::InitState(seed);
        SafeLong s(500);
        EXPECT_EQ(s.Offset(), expected);
        EXPECT_EQ(s.Value(), 500);
        offsets.insert(s.Offset());
    }
    EXPECT_GT(offsets.size(), 100u);
    for (int64_t o : offsets) {
        EXPECT_GE(o, -1000);
        EXPECT_LT(o, 1000);
    }
}

TEST_F(SafeValueTest, SafeLongReadsBackEveryValueWhateverTheOffset) {
    // The extremes matter because the held sum leaves the 64-bit range: kMax with offset 1 wraps
    // round to kMin and must still read back as kMax.
    const int64_t values[] = {500, 0, -1, 1, 999, -1000, kMax, kMin, kMax - 500, kMin + 500};
    for (int seed = 0; seed < 50; ++seed) {
        engine::Random::InitState(seed);
        SafeLong s(500);
        ASSERT_EQ(s.Value(), 500);
        // Zero is a possible offset, and then the held and the plain value are equal.
        if (s.Offset() != 0) {
            EXPECT_NE(s.TrueValue(), 500) << "the plain value is not what is held";
        }
        for (int64_t v : values) {
            s.SetValue(v);
            ASSERT_EQ(s.Value(), v) << "offset " << s.Offset();
            ASSERT_EQ(s.GetValue(), v);
            SafeLong fresh(v);
            ASSERT_EQ(fresh.Value(), v);
        }
    }
    SafeLong d;
    EXPECT_EQ(d.Value(), 0);
}

TEST_F(SafeValueTest, SafeLongFromStoredFieldsDrawsNothing) {
    engine::Random::InitState(4);
    SafeLong original(12345);
    // The second draw after the seed; it comes out again below only if FromStored took none in
    // between.
    int32_t next = engine::Random::Range(0, 1 << 30);
    engine::Random::InitState(4);
    (void)engine::Random::Range(-1000, 1000);

    SafeLong restored = SafeLong::FromStored(original.Offset(), original.TrueValue());
    EXPECT_EQ(restored.Value(), 12345);
    EXPECT_EQ(restored.Offset(), original.Offset());
    EXPECT_EQ(engine::Random::Range(0, 1 << 30), next);

    // Stored fields of any content read back without overflow.
    EXPECT_EQ(SafeLong::FromStored(-1000, kMax).Value(), kMin + 999);
    // The subtraction wraps: one below kMin is kMax, so 999 below kMin is kMax - 998.
    EXPECT_EQ(SafeLong::FromStored(999, kMin).Value(), kMax - 998);
}

TEST_F(SafeValueTest, CopiesKeepTheOffset) {
    SafeLong a(77);
    SafeLong b = a;
    EXPECT_EQ(b.Offset(), a.Offset());
    b.SetValue(5);
    EXPECT_EQ(a.Value(), 77);
    EXPECT_EQ(b.Value(), 5);
}

TEST_F(SafeValueTest, SafeFloatReadsBackExactly) {
    const float values[] = {0.1f,
                            500.0f,
                            0.0f,
                            -0.0f,
                            -123.456f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (int seed = 0; seed < 20; ++seed) {
        engine::Random::InitState(seed);
        SafeFloat f(0.1f);
        ASSERT_EQ(f.Value(), 0.1f);
        ASSERT_GE(f.Offset(), -1000);
        ASSERT_LT(f.Offset(), 1000);
        for (float v : values) {
            f.SetValue(v);
            // Bits are compared because == calls 0.0f and -0.0f equal.
            ASSERT_EQ(std::bit_cast<uint32_t>(f.GetValue()), std::bit_cast<uint32_t>(v)) << v;
        }
        // NaN is unequal to itself, so it is checked apart from the table.
        f.SetValue(std::numeric_limits<float>::quiet_NaN());
        EXPECT_TRUE(std::isnan(f.Value()));
    }
    EXPECT_EQ(SafeFloat().Value(), 0.0f);
}

TEST(Vector2Class, HoldsAMinimumAndMaximum) {
    Vector2Class range(1.5f, 3.0f);
    EXPECT_EQ(range.x, 1.5f);
    EXPECT_EQ(range.y, 3.0f);
    EXPECT_EQ(Vector2Class(), Vector2Class(0.0f, 0.0f));
}

}  // namespace
