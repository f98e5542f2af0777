// The critically damped follow: it reaches the target without passing it, keeps its velocity
// between calls, and a zero step moves nothing.
#include <gtest/gtest.h>

#include "engine/Math.h"

using engine::Vector3;

TEST(SmoothDampTest, ApproachesWithoutOvershootAndSettles) {
    Vector3 position{0, 0, 0}, velocity;
    const Vector3 target{10, -4, 2};
    float lastDistance = Vector3::Distance(position, target);
    for (int frame = 0; frame < 240; ++frame) {
        position = Vector3::SmoothDamp(position, target, velocity, 0.5f, 1.0f / 60.0f);
        const float distance = Vector3::Distance(position, target);
        ASSERT_LE(distance, lastDistance + 1e-5f) << "frame " << frame;
        // Never past the target along the way in.
        ASSERT_GE(Vector3::Dot(target - position, target), -1e-3f) << "frame " << frame;
        lastDistance = distance;
    }
    EXPECT_LT(lastDistance, 1e-3f);
    EXPECT_LT(velocity.Magnitude(), 1e-2f);
}

TEST(SmoothDampTest, VelocityCarriesOverAndAZeroStepMovesNothing) {
    Vector3 velocity{5, 0, 0};
    const Vector3 start{0, 0, 0};
    EXPECT_EQ(Vector3::SmoothDamp(start, start, velocity, 0.5f, 0.0f), start);
    EXPECT_EQ(velocity, Vector3(5, 0, 0));
    // A moving follower at its target drifts on with the kept velocity instead of stopping dead.
    Vector3 still;
    const Vector3 a = Vector3::SmoothDamp(start, {1, 0, 0}, velocity, 0.5f, 0.1f);
    const Vector3 b = Vector3::SmoothDamp(start, {1, 0, 0}, still, 0.5f, 0.1f);
    EXPECT_GT(a.x, b.x);
    EXPECT_GT(b.x, 0.0f);
    // Half a second (the smoothing time) covers most of the way.
    Vector3 p = start, v;
    for (int i = 0; i < 30; ++i) p = Vector3::SmoothDamp(p, {1, 0, 0}, v, 0.5f, 1.0f / 60.0f);
    EXPECT_GT(p.x, 0.5f);
    EXPECT_LT(p.x, 1.0f);
}
