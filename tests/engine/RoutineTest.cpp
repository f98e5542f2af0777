/*
 * Drives coroutines and delayed calls frame by frame and checks when they resume, which clock they
 * wait on and what ends them. Starting a routine runs it at once up to its first wait; later Step
 * calls resume it, in a walk over the running routines. Small routines record their progress in
 * variables of the test, which therefore have to outlive them. Several tests stop routines from
 * inside that walk, where the order of starting decides which ones are still to come.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

using namespace engine;

namespace {
class Owner : public Component {};

// The size of out tells how often the body has run. With n = 3 it records 0 at the start and 1 and
// 2 in the next two frames, and needs a third frame to leave the loop and end.
Routine Ticker(std::vector<int>& out, int n) {
    for (int i = 0; i < n; ++i) {
        out.push_back(i);
        co_await NextFrame{};
    }
}

Routine WaitScaled(bool& done, float s) {
    co_await WaitForSeconds{s};
    done = true;
}

Routine WaitReal(bool& done, float s) {
    co_await WaitForSecondsRealtime{s};
    done = true;
}

Routine Child(std::vector<int>& out) {
    out.push_back(1);
    co_await NextFrame{};
    out.push_back(2);
}

// Records 0 and 3 around the child's 1 and 2, so the order of the numbers shows who ran when.
Routine Parent(std::vector<int>& out) {
    out.push_back(0);
    co_await Child(out);
    out.push_back(3);
}

// Waits first, so the exception arises during a frame and not inside StartCoroutine.
Routine Thrower() {
    co_await NextFrame{};
    throw std::runtime_error("routine failed");
}

// Members are initialised in the order of declaration: the runtime must exist before the object,
// and the object before its component.
class RoutineTest : public ::testing::Test {
protected:
    Runtime rt;
    GameObject* go = GameObject::Create("owner");
    Owner* owner = go->AddComponent<Owner>();
    void Frame() { rt.Step(1.0f / 60.0f); }
};
}  // namespace

TEST_F(RoutineTest, RunsAtOnceUntilTheFirstWaitThenOncePerFrame) {
    std::vector<int> out;
    owner->StartCoroutine(Ticker(out, 3));
    EXPECT_EQ(out, (std::vector<int>{0}));
    Frame();
    EXPECT_EQ(out, (std::vector<int>{0, 1}));
    Frame();
    Frame();
    EXPECT_EQ(out.size(), 3u);
    // The third frame let the ticker run off its end, and a finished routine is no longer counted.
    EXPECT_EQ(rt.RoutineCount(), 0u);
}

TEST_F(RoutineTest, ScaledWaitsHoldAtTimeScaleZeroAndRealWaitsDoNot) {
    bool scaled = false, real = false;
    owner->StartCoroutine(WaitScaled(scaled, 0.5f));
    owner->StartCoroutine(WaitReal(real, 0.5f));
    Time::SetTimeScale(0);
    // 60 frames of 1/60 s are one real second, twice the wait, while scaled time stands still.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real);
    Time::SetTimeScale(1);
    // 30 frames make up exactly 0.5 s; one more allows for rounding.
    for (int i = 0; i < 31; ++i) Frame();
    EXPECT_TRUE(scaled);
}

TEST_F(RoutineTest, NestedRoutinesRunToTheirEndBeforeTheParentGoesOn) {
    std::vector<int> out;
    owner->StartCoroutine(Parent(out));
    EXPECT_EQ(out, (std::vector<int>{0, 1}));
    Frame();
    // The child's end and the parent's continuation fall in the same frame; the parent does not
    // wait another one.
    EXPECT_EQ(out, (std::vector<int>{0, 1, 2, 3}));
}

// Both tickers hold two entries when their owners are taken away. Deactivation stops a routine at
// once, so a stays at 2, while destruction takes effect after the frame's routines have run, so b
// reaches 3.
TEST_F(RoutineTest, RoutinesEndWithTheirOwnerDestroyedOrDeactivated) {
    std::vector<int> a, b;
    owner->StartCoroutine(Ticker(a, 100));
    GameObject* other = GameObject::Create("other");
    auto* o2 = other->AddComponent<Owner>();
    o2->StartCoroutine(Ticker(b, 100));
    Frame();
    go->SetActive(false);
    GameObject::Destroy(other);
    Frame();
    Frame();
    EXPECT_EQ(a.size(), 2u);
    EXPECT_EQ(b.size(), 3u) << "resumed in the frame the destroy was asked, then gone";
    go->SetActive(true);
    Frame();
    EXPECT_EQ(a.size(), 2u) << "reactivation does not bring a stopped routine back";
    EXPECT_EQ(rt.RoutineCount(), 0u);
}

TEST_F(RoutineTest, StopByIdAndExceptionsEndOnlyThatRoutine) {
    LogCapture log;
    std::vector<int> out;
    RoutineId id = owner->StartCoroutine(Ticker(out, 100));
    owner->StartCoroutine(Thrower());
    Frame();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "routine failed"));
    owner->StopCoroutine(id);
    EXPECT_FALSE(rt.IsRoutineRunning(id));
    Frame();
    // The entries are 0 from the start and 1 from the frame in which the other routine threw, so
    // that exception did not disturb this one.
    EXPECT_EQ(out.size(), 2u);
}

// A routine that stops others as it runs (by id and by owner), ones later in the same walk
// included: they never run again, and nothing of them is touched after they are gone.
TEST_F(RoutineTest, ARoutineStoppingOthersDuringTheWalkEndsThemSafely) {
    std::vector<int> later, other;
    RoutineId laterId;
    // A second component on the same object is an owner of its own: stopping all of its routines
    // leaves those of the first alone.
    auto* second = owner->gameObject().AddComponent<Owner>();
    // The captures live in the lambda object and not in the coroutine, so the lambda must be a
    // named variable that outlasts the routine. laterId is captured by reference because it is
    // assigned only after the stopper has started.
    auto stopper = [&]() -> Routine {
        co_await NextFrame{};
        owner->StopCoroutine(laterId);
        second->StopAllCoroutines();
    };
    owner->StartCoroutine(stopper());
    laterId = owner->StartCoroutine(Ticker(later, 100));
    second->StartCoroutine(Ticker(other, 100));
    Frame();
    EXPECT_EQ(later, (std::vector<int>{0}));
    EXPECT_EQ(other, (std::vector<int>{0}));
    EXPECT_FALSE(rt.IsRoutineRunning(laterId));
    Frame();
    EXPECT_EQ(later.size(), 1u);
    EXPECT_EQ(other.size(), 1u);
    EXPECT_EQ(rt.RoutineCount(), 0u);
}

// Four calls with the same delay of 0.1 s differ in one point each: scaled clock, real clock,
// cancelled, and owner destroyed.
TEST_F(RoutineTest, DelayedCallsRunOnTheirClockAndDropWithTheirOwner) {
    int scaled = 0, real = 0, orphan = 0, cancelled = 0;
    owner->Invoke(0.1f, [&] { ++scaled; });
    owner->Invoke(0.1f, [&] { ++real; }, true);
    uint64_t id = owner->Invoke(0.1f, [&] { ++cancelled; });
    owner->CancelInvoke(id);
    GameObject* other = GameObject::Create("other");
    other->AddComponent<Owner>()->Invoke(0.1f, [&] { ++orphan; });
    GameObject::Destroy(other);
    Time::SetTimeScale(0);
    // Ten frames are about 0.17 s, enough for the real clock to pass 0.1 s.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    Time::SetTimeScale(1);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(scaled, 1);
    // Still 1 after ten more frames: a delayed call fires once.
    EXPECT_EQ(real, 1);
    EXPECT_EQ(orphan, 0);
    EXPECT_EQ(cancelled, 0);
}

TEST_F(RoutineTest, TimeTotalsAreIntegerAndFixedStepsFollowScaledTime) {
    Time::SetFixedDeltaTime(0.02f);
    for (int i = 0; i < 50; ++i) rt.Step(0.02f);
    // Exact integers show that no rounding error builds up: 50 steps of 20,000,000 ns make one
    // second, and the fixed steps of the same length keep level with it.
    EXPECT_EQ(Time::State().scaledNs, 50 * 20'000'000LL);
    EXPECT_EQ(Time::State().fixedNs, 50 * 20'000'000LL);
    Time::SetTimeScale(0);
    rt.Step(0.02f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.02f);
}

namespace {
// Stops the routines in `victims` when it resumes, then ends.
Routine Stopper(std::vector<RoutineId>& victims, Runtime& rt, bool stopAll, Component* owner) {
    // The wait gives the test time to fill victims, which is read through the reference on
    // resuming.
    co_await NextFrame{};
    if (stopAll) {
        rt.StopAllRoutines(owner);
    } else {
        for (RoutineId id : victims) rt.StopRoutine(id);
    }
}
}  // namespace

// A routine that stops others while the frame's routine walk runs must not free entries the walk
// still holds: the stopped ones are swept after the walk, and none of them runs again.
TEST_F(RoutineTest, StoppingOtherRoutinesFromInsideTheWalkLeavesTheWalkIntact) {
    for (bool stopAll : {false, true}) {
        SCOPED_TRACE(stopAll ? "StopAllRoutines" : "StopRoutine");
        GameObject* victimsObject = GameObject::Create("victims");
        Owner* victimsOwner = victimsObject->AddComponent<Owner>();
        std::vector<RoutineId> victims;
        std::vector<int> after;
        // Started before its victims, so it resumes ahead of them in the walk.
        rt.StartRoutine(owner, Stopper(victims, rt, stopAll, victimsOwner));
        victims.push_back(rt.StartRoutine(victimsOwner, Ticker(after, 100)));
        victims.push_back(rt.StartRoutine(victimsOwner, Ticker(after, 100)));
        // Each ticker recorded its 0 on starting; any further entry means that it was resumed
        // after being stopped.
        ASSERT_EQ(after.size(), 2u);
        Frame();
        Frame();
        EXPECT_EQ(after.size(), 2u) << "a stopped routine ran again";
        for (RoutineId id : victims) EXPECT_FALSE(rt.IsRoutineRunning(id));
        EXPECT_EQ(rt.RoutineCount(), 0u);
        // The frame that follows carries out the destruction before the next round starts.
        GameObject::Destroy(victimsObject);
        Frame();
    }
}

namespace {
// On its next frame, stops the routine `victim` names (one that comes before or after it in the walk).
Routine Stopper(Owner* owner, const RoutineId& victim, bool all) {
    co_await NextFrame{};
    // The stopper belongs to this same owner, so stopping all includes the routine that is running
    // right now.
    if (all)
        owner->StopAllCoroutines();
    else
        owner->StopCoroutine(victim);
}
}  // namespace

TEST_F(RoutineTest, ARoutineStoppingOthersDuringTheFrameWalkLeavesTheWalkSound) {
    for (bool all : {false, true}) {
        SCOPED_TRACE(all);
        std::vector<int> before, after;
        // Filled in after the stopper has started, which holds a reference to it and reads it in
        // the next frame.
        RoutineId late;
        const RoutineId early = owner->StartCoroutine(Ticker(before, 100));
        owner->StartCoroutine(Stopper(owner, late, all));
        late = owner->StartCoroutine(Ticker(after, 100));
        Frame();  // the stopper ends the later routine while the walk has it still to come
        EXPECT_FALSE(rt.IsRoutineRunning(late));
        EXPECT_EQ(after.size(), 1u) << "a stopped routine does not resume in the same walk";
        // The earlier ticker survives when a single routine is stopped by id and ends when all are
        // stopped.
        EXPECT_EQ(rt.IsRoutineRunning(early), !all);
        // Ends the ticker that the by-id round leaves running, so that the count can reach zero.
        owner->StopAllCoroutines();
        Frame();
        EXPECT_EQ(rt.RoutineCount(), 0u);
    }
}
