/*
 * Checks how a NavMeshAgent moves its object toward a destination, frame by frame. Make places an
 * object and gives it an agent, SetDestination sets the path, and Frames runs the Runtime at 60
 * steps per second, so expected positions are speed times frames over 60. The tests then read
 * position, velocity and path state, also after a stop, an outside move, a disabled agent or a
 * halted time scale.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/NavMeshAgent.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

using namespace engine;

namespace {
class NavMeshAgentTest : public ::testing::Test {
protected:
    NavMeshAgent* Make(Vector3 at, float speed) {
        GameObject* g = GameObject::Create("unit");
        g->transform().SetPosition(at);
        auto* a = g->AddComponent<NavMeshAgent>();
        a->speed = speed;
        return a;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Step(1.0f / 60.0f);
    }
    Runtime rt;
};
}  // namespace

TEST_F(NavMeshAgentTest, SpeedTwoCoversTwoUnitsInSixtyFramesOnTheGroundOnly) {
    NavMeshAgent* a = Make({0, 1.5f, 0}, 2);
    // Faces the object away from its route, so the rotation check shows that the agent does not
    // turn it.
    a->transform().SetEulerAngles({0, 90, 0});
    Quaternion turned = a->transform().rotation();
    ASSERT_TRUE(a->SetDestination({0, 7, 10}));
    Frames(60);
    Vector3 p = a->transform().position();
    EXPECT_NEAR(p.z, 2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    EXPECT_FLOAT_EQ(p.y, 1.5f);  // the destination's height is not sought
    EXPECT_EQ(a->transform().rotation(), turned);
    EXPECT_NEAR(a->velocity().z, 2.0f, 1e-3f);
    // Ten units less the two covered; the height difference between 1.5 and 7 is not counted.
    EXPECT_NEAR(a->remainingDistance(), 8.0f, 1e-4f);
}

TEST_F(NavMeshAgentTest, EachStepStartsWhereTheTransformWasLeft) {
    NavMeshAgent* a = Make({0, 0, 0}, 6);
    a->SetDestination({0, 0, 10});
    Frames(10);  // z 1
    a->transform().SetPosition({3, 0, 4});  // moved by something else (a tween)
    Frames(1);
    Vector3 p = a->transform().position();
    // From (3, 4) toward (0, 10): direction (-3, 6) / 6.708, 0.1 along it.
    EXPECT_NEAR(p.x, 3 - 0.1f * 3 / 6.7082f, 1e-4f);
    // One frame at speed 6 covers 0.1. Had the agent kept its own position from z 1, the result
    // would not start at (3, 4).
    EXPECT_NEAR(p.z, 4 + 0.1f * 6 / 6.7082f, 1e-4f);
}

TEST_F(NavMeshAgentTest, TheAgentStopsShortArrivesExactlyAndStandsWhenToldTo) {
    struct Case {
        const char* name;
        float stoppingDistance;
        bool stopped;
        bool dropPath;
        float endZ;
    };
    // At speed 5, 120 frames would cover 10 units, so the agent has ample time to overshoot 3 if
    // it did not stop exactly. A stopping distance of 1 ends it at 2.
    const Case cases[] = {
        {"arrives", 0, false, false, 3},
        {"stops short", 1, false, false, 2},
        {"held", 0, true, false, 0},
        {"path dropped", 0, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshAgent* a = Make({0, 0, 0}, 5);
        a->stoppingDistance = c.stoppingDistance;
        a->SetDestination({0, 0, 3});
        a->isStopped = c.stopped;
        if (c.dropPath) a->ResetPath();
        Frames(120);
        EXPECT_FLOAT_EQ(a->transform().position().z, c.endZ);
        // Arriving or being held keeps the path; dropping it with ResetPath is what clears it.
        EXPECT_EQ(a->hasPath(), !c.dropPath);
        EXPECT_EQ(a->velocity(), Vector3::Zero());
        GameObject::Destroy(&a->gameObject());
        // A step of zero length runs a frame after the removal without adding game time.
        rt.Step(0);
    }
}

TEST_F(NavMeshAgentTest, OffTheAgentForgetsItsPathAndRefusesNewOnes) {
    NavMeshAgent* a = Make({0, 0, 0}, 1);
    a->SetDestination({0, 0, 10});
    Frames(30);
    a->SetEnabled(false);
    EXPECT_FALSE(a->hasPath());
    EXPECT_FALSE(a->SetDestination({0, 0, 10}));
    Frames(30);
    a->SetEnabled(true);
    Frames(30);
    // 30 frames at speed 1 give 0.5. Enabling the agent again does not bring the old path back, so
    // it stays there.
    EXPECT_NEAR(a->transform().position().z, 0.5f, 1e-4f);
    EXPECT_FALSE(a->SetDestination({0, 0, std::nanf("")}));
    Time::SetTimeScale(0);
    ASSERT_TRUE(a->SetDestination({0, 0, 10}));
    // The path is accepted, but with the time scale at 0 these frames add no distance.
    Frames(30);
    EXPECT_NEAR(a->transform().position().z, 0.5f, 1e-4f);
    Time::SetTimeScale(1);
}
