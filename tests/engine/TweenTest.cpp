/*
 * Plays tweens and sequences in fixed frame steps and compares values, callback order and handle
 * states with numbers worked out by hand. A test builds a tween through chained settings, advances
 * time with Step or StepFor, then reads the property the tween writes or the calls it recorded.
 * Tween state is static, so the fixture resets it around a test and holds the Runtime by pointer,
 * which lets a test end it early. Eases, curves and paths are also checked directly, without a
 * Runtime. Many steps are binary fractions such as 0.25, so their sums are exact and can be
 * compared tightly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/EaseCurve.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/TweenPath.h"
#include "engine/Tweens.h"

using namespace engine;

namespace {

// Non-fatal checks, so a miss on x still reports y and z. The failure is shown at these lines, not
// at the caller's.
void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Cleared before the Runtime is made, so the new one starts without tweens of an earlier
        // test.
        Tweens::ResetForTests();
        rt = std::make_unique<Runtime>();
        // Frames of half a second and more count in full (the default caps a frame at 1/3 s).
        Time::SetMaximumDeltaTime(10.0f);
    }
    // The test's locals are already gone here, so callbacks that captured them by reference must
    // not run. Ending the Runtime ends its tweens without OnKill, as TweensEndWithTheirRuntime
    // checks.
    void TearDown() override {
        rt.reset();
        Tweens::ResetForTests();
    }
    // A float property with its accessors.
    struct Prop {
        float v = 0;
    };
    // Both accessors hold p by reference, so p has to outlive the tween, or the tween must be
    // ended before p leaves its scope.
    Tween FloatTo(Prop& p, float to, float duration) {
        return Tweens::To([&p] { return p.v; }, [&p](float x) { p.v = x; }, to, duration);
    }

    // A pointer, so that a test can destroy the Runtime and make a new one in its middle.
    std::unique_ptr<Runtime> rt;
};

// ---------------------------------------------------------------------------------------------
// Eases

struct EasePoint {
    Ease ease;
    float t;
    float expected;
};

TEST(EaseTest, KnownPoints) {
    const EasePoint table[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InOutSine, 0.25f, 0.14644661f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InOutQuart, 0.75f, 0.96875f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutCirc, 0.4f, 0.8f},
        {Ease::InOutCirc, 0.25f, 0.0669873f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.8f, 0.94f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
        {Ease::InOutBounce, 0.75f, 0.8828125f},
    };
    for (const auto& p : table)
        EXPECT_NEAR(Easing::Evaluate(p.ease, p.t), p.expected, 2e-6f) << Easing::Name(p.ease) << " at " << p.t;
}

TEST(EaseTest, ElasticWithUnitAmplitude) {
    // Amplitude 1, period 0.3: the textbook elastic curves.
    EXPECT_NEAR(Easing::Evaluate(Ease::OutElastic, 0.5f, 1.0f, 0.3f), 1.015625f, 2e-6f);
    // The mirror of the out curve: 1 - 1.015625 = -0.015625.
    EXPECT_NEAR(Easing::Evaluate(Ease::InElastic, 0.5f, 1.0f, 0.3f), -0.015625f, 2e-6f);
    // An amplitude below 1 reads as 1; period 0 picks 0.3.
    EXPECT_NEAR(Easing::Evaluate(Ease::OutElastic, 0.5f, 0.2f, 0.0f), 1.015625f, 2e-6f);
}

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOneAndClampsItsInput) {
    // Walks the enum by number, so it relies on Linear being the first ease and InOutBounce the
    // last, with no gaps. An ease added outside that range is not covered.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        Ease ease = static_cast<Ease>(e);
        // Exact equality, not a tolerance: a rounding remainder at either end would leave a
        // finished tween slightly off its target.
        EXPECT_EQ(Easing::Evaluate(ease, 0.0f), 0.0f) << Easing::Name(ease);
        EXPECT_EQ(Easing::Evaluate(ease, 1.0f), 1.0f) << Easing::Name(ease);
        EXPECT_EQ(Easing::Evaluate(ease, -3.0f), 0.0f) << Easing::Name(ease);
        EXPECT_EQ(Easing::Evaluate(ease, 7.0f), 1.0f) << Easing::Name(ease);
        // NaN compares false with everything, so a clamp made of plain comparisons could let it
        // through; it has to read as 0.
        EXPECT_EQ(Easing::Evaluate(ease, std::nanf("")), 0.0f) << Easing::Name(ease);
    }
}

TEST(EaseTest, CurveKeys) {
    EXPECT_FLOAT_EQ(EaseCurve::Linear().Evaluate(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(EaseCurve::EaseInOut().Evaluate(0.5f), 0.5f);
    EXPECT_LT(EaseCurve::EaseInOut().Evaluate(0.1f), 0.1f);
    // A key starts with its time and value. These are given in reverse order and must be sorted,
    // so that a time before the first key gives 1 and one after the last gives 2.
    EaseCurve unsorted({{1, 2, 0, 0}, {0, 1, 0, 0}});
    EXPECT_FLOAT_EQ(unsorted.Evaluate(-1.0f), 1.0f);
    EXPECT_FLOAT_EQ(unsorted.Evaluate(5.0f), 2.0f);
    // A curve without keys evaluates to 0.
    EXPECT_FLOAT_EQ(EaseCurve().Evaluate(0.5f), 0.0f);
}

// ---------------------------------------------------------------------------------------------
// Single tweens

TEST_F(TweenTest, FloatTweenRunsWithTheDefaultEaseAndEndsOnceComplete) {
    Prop p;
    int completes = 0, kills = 0;
    Tween t = FloatTo(p, 10.0f, 1.0f).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    rt->Step(0.5f);
    EXPECT_FLOAT_EQ(p.v, 7.5f);  // OutQuad at the half
    EXPECT_TRUE(t.IsPlaying());
    rt->Step(0.5f);
    EXPECT_FLOAT_EQ(p.v, 10.0f);
    EXPECT_EQ(completes, 1);
    // With the default settings a tween that completes is also killed in the same frame, so both
    // counters reach 1 together and the handle goes inactive.
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(t.IsActive());
    // A further frame must neither repeat the callbacks nor find the tween still listed.
    rt->Step(0.5f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Tweens::TotalActive(), 0);
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsReadWhenItEnds) {
    Prop p;
    std::vector<float> startsAt;
    // Had the start value been read at creation it would be 0, and the value half way would be 5
    // instead of 6.
    FloatTo(p, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { startsAt.push_back(p.v); });
    rt->Step(0.25f);
    p.v = 2.0f;  // changed during the delay
    // The second quarter uses up the delay exactly; OnStart runs in this frame, before the value
    // has moved.
    rt->Step(0.25f);
    ASSERT_EQ(startsAt.size(), 1u);
    EXPECT_FLOAT_EQ(startsAt[0], 2.0f);
    rt->Step(0.5f);
    EXPECT_FLOAT_EQ(p.v, 6.0f);  // half way from 2 to 10
}

TEST_F(TweenTest, AutoKillOffKeepsTheTweenAtItsEnd) {
    Prop p;
    Tween t = FloatTo(p, 1.0f, 0.5f).SetAutoKill(false);
    rt->Step(0.5f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    // Settings can still change after the tween has finished. Restart takes it back to its start,
    // so 0.25 s of 0.5 s gives the half again.
    t.SetEase(Ease::Linear).Restart();
    rt->Step(0.25f);
    EXPECT_FLOAT_EQ(p.v, 0.5f);
}

// One moment in a tween from 0 to 1 whose loops last one second, so the whole part of the time is
// the number of finished loops.
struct LoopCase {
    const char* name;
    LoopType type;
    float at;
    float expected;
};

// Restart begins again at 0, so 2.75 s shows 0.75. Yoyo runs odd loops backwards: 1.25 s shows
// 0.75, and after four loops it is back at 0. Incremental starts a loop where the last one ended,
// so 1.5 s shows 1.5.
TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    const LoopCase cases[] = {
        {"restart", LoopType::Restart, 1.25f, 0.25f},    {"restart", LoopType::Restart, 2.75f, 0.75f},
        {"yoyo", LoopType::Yoyo, 0.5f, 0.5f},            {"yoyo", LoopType::Yoyo, 1.25f, 0.75f},
        {"yoyo", LoopType::Yoyo, 1.75f, 0.25f},          {"yoyo", LoopType::Yoyo, 2.25f, 0.25f},
        {"yoyo", LoopType::Yoyo, 4.0f, 0.0f},            {"incremental", LoopType::Incremental, 1.5f, 1.5f},
        {"incremental", LoopType::Incremental, 4.0f, 4.0f},
    };
    for (const auto& c : cases) {
        Prop p;
        int steps = 0, completes = 0;
        FloatTo(p, 1.0f, 1.0f)
            .SetEase(Ease::Linear)
            .SetLoops(4, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        rt->StepFor(c.at, 0.25f);
        EXPECT_NEAR(p.v, c.expected, 1e-5f) << c.name << " at " << c.at;
        // The cast drops the fraction: at 2.75 s two loops have ended. At 4.0 s the last loop
        // counts as a step as well, next to the single OnComplete.
        EXPECT_EQ(steps, static_cast<int>(c.at)) << c.name << " at " << c.at;
        EXPECT_EQ(completes, c.at >= 4.0f ? 1 : 0) << c.name;
        // The accessors and callbacks refer to locals of this loop body, so tweens that are still
        // running must end before the next round.
        Tweens::KillAll();
    }
}

TEST_F(TweenTest, EndlessYoyoPulseKeepsGoing) {
    GameObject* button = GameObject::Create("button");
    Tween pulse = Tweens::Scale(button->transform(), 1.2f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    // 10.25 s are 20.5 loops of half a second. Loop 20 runs forwards, so the scale is half way
    // from 1 to 1.2.
    rt->StepFor(10.25f, 0.25f);
    EXPECT_TRUE(pulse.IsActive());
    EXPECT_TRUE(pulse.IsEndless());
    EXPECT_NEAR(button->transform().localScale().x, 1.1f, 1e-5f);
    EXPECT_EQ(pulse.CompletedLoops(), 20);
    pulse.Kill(true);  // endless: nothing to complete, it just ends
    EXPECT_FALSE(pulse.IsActive());
    EXPECT_NEAR(button->transform().localScale().x, 1.1f, 1e-5f);
}

// What a kill after half a second of a one-second loop should leave behind; a loop count of -1
// means endless.
struct KillCase {
    const char* name;
    bool complete;
    int loops;
    int completes;
    float value;
};

// A plain kill leaves the value at 0.5. A completing kill jumps to the end and runs OnComplete
// once, even with three loops. An endless tween has no end to jump to, so it stays at 0.5 without
// OnComplete. OnKill runs once in all four cases.
TEST_F(TweenTest, KillRunsOnCompleteOnlyWhenCompleting) {
    const KillCase cases[] = {
        {"kill", false, 1, 0, 0.5f},
        {"kill and complete", true, 1, 1, 1.0f},
        {"kill and complete, 3 loops", true, 3, 1, 1.0f},
        {"kill and complete, endless", true, -1, 0, 0.5f},
    };
    for (const auto& c : cases) {
        Prop p;
        int completes = 0, kills = 0;
        Tween t = FloatTo(p, 1.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops)
                      .OnComplete([&] { ++completes; })
                      .OnKill([&] { ++kills; });
        rt->Step(0.25f);
        rt->Step(0.25f);
        t.Kill(c.complete);
        EXPECT_EQ(completes, c.completes) << c.name;
        EXPECT_EQ(kills, 1) << c.name;
        EXPECT_FLOAT_EQ(p.v, c.value) << c.name;
        EXPECT_FALSE(t.IsActive()) << c.name;
        // One more frame shows that the dead tween no longer writes to the property.
        rt->Step(0.25f);
        EXPECT_FLOAT_EQ(p.v, c.value) << c.name;
        t.Kill(true);  // a second kill does nothing
        EXPECT_EQ(completes, c.completes) << c.name;
        EXPECT_EQ(kills, 1) << c.name;
    }
}

// A handle made without a tween accepts the calls and does nothing, and the setters still return
// something to chain on, so callers need no check of their own.
TEST_F(TweenTest, EmptyAndKilledHandlesAreHarmless) {
    Tween none;
    none.Kill(true);
    none.Complete();
    none.Pause().Play().SetEase(Ease::InQuad).OnComplete([] {});
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(static_cast<bool>(none));
    Sequence noSeq;
    // Even adding an empty tween to an empty sequence has to pass without effect.
    noSeq.Append(none).AppendCallback([] {}).Kill();
    EXPECT_FALSE(noSeq.IsActive());
}

TEST_F(TweenTest, UnscaledTweensMoveWhileTheTimeScaleIsZero) {
    Prop scaled, unscaled;
    FloatTo(scaled, 1.0f, 1.0f).SetEase(Ease::Linear);
    // The argument true switches the tween to real time, which the time scale does not touch.
    FloatTo(unscaled, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    bool realCall = false, gameCall = false;
    // A delayed call runs on real time by default; the false in the next one ties it to game time.
    Tweens::DelayedCall(0.5f, [&] { realCall = true; });
    Tweens::DelayedCall(0.5f, [&] { gameCall = true; }, false);
    Time::SetTimeScale(0.0f);
    rt->Step(0.25f);
    rt->Step(0.25f);
    EXPECT_FLOAT_EQ(scaled.v, 0.0f);
    EXPECT_FLOAT_EQ(unscaled.v, 0.5f);
    EXPECT_TRUE(realCall);
    EXPECT_FALSE(gameCall);
    // At scale 2 a frame of 0.25 s counts as 0.5 s of game time. That brings the scaled tween to
    // 0.5 and the game call to its due time, while the unscaled tween gains 0.25 as before.
    Time::SetTimeScale(2.0f);
    rt->Step(0.25f);
    EXPECT_FLOAT_EQ(scaled.v, 0.5f);
    EXPECT_FLOAT_EQ(unscaled.v, 0.75f);
    EXPECT_TRUE(gameCall);
}

TEST_F(TweenTest, PauseStopsAndGotoJumps) {
    Prop p;
    std::vector<std::string> calls;
    // OnPlay runs when the tween first starts to move and again after Play, which is why the list
    // begins with "play".
    Tween t = FloatTo(p, 1.0f, 1.0f).SetEase(Ease::Linear).OnPause([&] { calls.push_back("pause"); }).OnPlay([&] {
        calls.push_back("play");
    });
    rt->Step(0.25f);
    t.Pause();
    rt->Step(0.25f);
    EXPECT_FLOAT_EQ(p.v, 0.25f);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    rt->Step(0.25f);
    EXPECT_FLOAT_EQ(p.v, 0.5f);
    // Goto writes the value at once, without a frame, and leaves the tween stopped. That stop does
    // not run OnPause, so the list of calls does not grow.
    t.Goto(0.875f);
    EXPECT_FLOAT_EQ(p.v, 0.875f);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(calls, (std::vector<std::string>{"play", "pause", "play"}));
}

TEST_F(TweenTest, FromJumpsToTheGivenValueAndGoesBack) {
    GameObject* g = GameObject::Create("card");
    g->transform().SetLocalPosition({0, 5, 0});
    // From swaps the ends: the card is put at -1000 immediately, before any frame, and travels to
    // the 5 it had. Half way is -1000 + 1005 x 0.5 = -497.5.
    Tweens::LocalMoveY(g->transform(), -1000.0f, 1.0f).SetEase(Ease::Linear).From();
    EXPECT_FLOAT_EQ(g->transform().localPosition().y, -1000.0f);
    rt->Step(0.5f);
    EXPECT_FLOAT_EQ(g->transform().localPosition().y, -497.5f);
    rt->Step(0.5f);
    EXPECT_FLOAT_EQ(g->transform().localPosition().y, 5.0f);
}

TEST_F(TweenTest, RelativeAndSpeedBased) {
    GameObject* g = GameObject::Create("unit");
    g->transform().SetPosition({1, 0, 0});
    // Relative makes the end 1 + 10 = 11, and speed based turns the 5 from seconds into units per
    // second.
    Tween t = Tweens::Move(g->transform(), {10, 0, 0}, 5.0f).SetRelative().SetSpeedBased().SetEase(Ease::Linear);
    // A first frame comes before Duration is read, since the distance depends on the start value,
    // which is read when the tween starts.
    rt->Step(0.25f);
    EXPECT_FLOAT_EQ(t.Duration(), 2.0f);  // 10 units at 5 per second
    rt->StepFor(1.75f, 0.25f);
    EXPECT_FLOAT_EQ(g->transform().position().x, 11.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, WholeNumberTweensRound) {
    int countdown = 5;
    int64_t money = 100;
    std::vector<int> shown;
    Tweens::To([&] { return countdown; }, [&](int v) { countdown = v; shown.push_back(v); }, 0, 5.0f)
        .SetEase(Ease::Linear);
    // The end value does not fit into 32 bits. A float near 3.75 billion has steps of 256, so the
    // exact match below also shows that the value is not worked out in float.
    Tweens::To([&] { return money; }, [&](int64_t v) { money = v; }, int64_t{5000000000}, 1.0f);
    rt->Step(0.25f);
    rt->Step(0.25f);
    EXPECT_EQ(money, 3750000025);  // OutQuad at the half: 100 + 4999999900 x 0.75, rounded
    rt->StepFor(4.5f, 0.25f);
    EXPECT_EQ(countdown, 0);
    EXPECT_EQ(money, 5000000000);
    // Fatal, because the next line reads index 9, the value set by the tenth frame.
    ASSERT_GE(shown.size(), 10u);
    EXPECT_EQ(shown[9], 3);  // 2.5 s in: 2.5 rounds away from zero
}

TEST_F(TweenTest, VirtualFloatAndFade) {
    std::vector<float> seen;
    // There is no property to read: the tween runs from 1 to 3 and hands over its value once a
    // frame, so two frames give 2 and 3, and the start value 1 is not reported.
    Tweens::Float(1.0f, 3.0f, 1.0f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    Color c{1, 0.5f, 0.25f, 1};
    Tweens::FadeColor([&] { return c; }, [&](Color v) { c = v; }, 0.0f, 1.0f).SetEase(Ease::Linear);
    rt->Step(0.5f);
    rt->Step(0.5f);
    EXPECT_EQ(seen, (std::vector<float>{2.0f, 3.0f}));
    // A fade changes alpha alone; the other three channels must come out exactly as they went in.
    EXPECT_EQ(c, (Color{1, 0.5f, 0.25f, 0}));
}

TEST_F(TweenTest, RotationModes) {
    GameObject* a = GameObject::Create("barrier");
    GameObject* b = GameObject::Create("circle");
    GameObject* c = GameObject::Create("wheel");
    Tweens::LocalRotate(a->transform(), {0, 0, 90}, 2.0f).SetEase(Ease::Linear);
    // Adds 360 degrees in 4 s, which is 90 a second, and a further lap with each loop.
    Tweens::LocalRotate(b->transform(), {0, 360, 0}, 4.0f, RotateMode::LocalAxisAdd)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    // A turn of 360 degrees ends in the orientation it began with, so being at 180 half way shows
    // that the whole turn is travelled.
    Tweens::LocalRotate(c->transform(), {0, 360, 0}, 2.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    rt->Step(0.25f);
    rt->Step(0.25f);
    rt->Step(0.25f);
    rt->Step(0.25f);
    EXPECT_NEAR(a->transform().localEulerAngles().z, 45.0f, 1e-3f);
    EXPECT_NEAR(b->transform().localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_NEAR(c->transform().localEulerAngles().y, 180.0f, 1e-3f);
    rt->StepFor(4.0f, 0.25f);  // 5 s in: one lap and a quarter
    EXPECT_NEAR(b->transform().localEulerAngles().y, 90.0f, 1e-2f);
}

// ---------------------------------------------------------------------------------------------
// Sequences

class SequenceOrderTest : public TweenTest, public ::testing::WithParamInterface<float> {};

// The same list must come out for small frames, for frames that do not hit the callback times
// exactly and for a single frame that jumps over the whole sequence.
TEST_P(SequenceOrderTest, CallbacksRunInTimeOrder) {
    Prop x, y;
    std::vector<std::string> calls;
    // Returns a callback that appends its label. It keeps just the pointer, which is enough
    // because the labels are string literals.
    auto log = [&](const char* what) { return [&calls, what] { calls.push_back(what); }; };
    Sequence s = Tweens::CreateSequence();
    // A runs from 0 to 1, and "after A" sits at 1. Join starts y together with the entry appended
    // last, so y runs from 1 to 1.5. The interval then reaches 2, where "end" sits, while
    // InsertCallback places "half" by absolute time and moves nothing else.
    s.InsertCallback(0.0f, log("start"))
        .Append(FloatTo(x, 1.0f, 1.0f).OnStart(log("A start")).OnComplete(log("A done")))
        .AppendCallback(log("after A"))
        .Join(FloatTo(y, 1.0f, 0.5f).OnComplete(log("B done")))
        .InsertCallback(0.5f, log("half"))
        .AppendInterval(0.5f)
        .AppendCallback(log("end"))
        .OnComplete(log("seq done"))
        .OnKill(log("seq kill"));
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
    rt->StepFor(2.5f, GetParam());
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "A start", "half", "A done", "after A", "B done", "end",
                                               "seq done", "seq kill"}));
    EXPECT_FLOAT_EQ(x.v, 1.0f);
    EXPECT_FLOAT_EQ(y.v, 1.0f);
}

// The last step is longer than the sequence, so all the events fall into one frame and have to be
// sorted out by time within it.
INSTANTIATE_TEST_SUITE_P(FrameSteps, SequenceOrderTest, ::testing::Values(0.125f, 1.0f / 60.0f, 2.5f));

TEST_F(TweenTest, SequenceCallbacksFireInTheFrameTheirTimeIsReached) {
    std::vector<float> firedAt;
    Sequence s = Tweens::CreateSequence();
    s.InsertCallback(0.5f, [&] { firedAt.push_back(Time::time()); })
        .InsertCallback(1.0f, [&] { firedAt.push_back(Time::time()); });
    rt->StepFor(1.5f, 0.25f);
    // Exact comparison works because the frame times are sums of 0.25. A callback runs in the
    // frame that reaches its time, not in the one after.
    EXPECT_EQ(firedAt, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceRestartLoopsRewindNestedTweens) {
    // A figure walking the corners of a square, one side per second, for ever.
    GameObject* g = GameObject::Create("figure");
    const Vector3 corners[] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    // The figure starts at the last corner, so the first tween walks from (0, 0, 1) to corner 0.
    g->transform().SetLocalPosition(corners[3]);
    std::vector<int> turns;
    Sequence s = Tweens::CreateSequence();
    for (int i = 0; i < 4; ++i)
        s.Insert(static_cast<float>(i), Tweens::LocalMove(g->transform(), corners[i], 1.0f)
                                            .SetEase(Ease::Linear)
                                            .OnComplete([&turns, i] { turns.push_back(i); }));
    s.SetLoops(-1);
    rt->StepFor(0.5f, 0.25f);
    EXPECT_NEAR(g->transform().localPosition().z, 0.5f, 1e-5f);
    // 1.5 s in all: the second tween is half way from corner 0 to corner 1.
    rt->StepFor(1.0f, 0.25f);
    EXPECT_NEAR(g->transform().localPosition().x, 0.5f, 1e-5f);
    rt->StepFor(3.0f, 0.25f);  // 4.5 s: half way along the first side again
    EXPECT_NEAR(g->transform().localPosition().x, 0.0f, 1e-5f);
    EXPECT_NEAR(g->transform().localPosition().z, 0.5f, 1e-5f);
    EXPECT_EQ(turns, (std::vector<int>{0, 1, 2, 3}));
    rt->StepFor(1.0f, 0.25f);
    // At 5 s the first side ends for the second time, so nested tweens run their OnComplete again
    // in a new loop.
    EXPECT_EQ(turns, (std::vector<int>{0, 1, 2, 3, 0}));
    EXPECT_TRUE(s.IsActive());
}

TEST_F(TweenTest, SequenceYoyoPlaysBackAndForth) {
    Prop p;
    std::vector<std::string> calls;
    Sequence s = Tweens::CreateSequence();
    s.Append(FloatTo(p, 1.0f, 1.0f).SetEase(Ease::Linear)).InsertCallback(0.5f, [&] { calls.push_back("mid"); });
    // Two loops make one trip out and one back, 2 s in all. At 1.25 s the way back is a quarter
    // done, which gives 0.75.
    s.SetLoops(2, LoopType::Yoyo);
    rt->StepFor(1.25f, 0.25f);
    EXPECT_NEAR(p.v, 0.75f, 1e-5f);
    rt->StepFor(0.75f, 0.25f);
    EXPECT_NEAR(p.v, 0.0f, 1e-5f);
    EXPECT_EQ(calls.size(), 2u);  // crossed forwards, then backwards
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, KillWithCompletionSkipsSequenceCallbacksButNotNestedCompletions) {
    // A train: its move returns it to the pool when complete; a callback on the way spawns.
    Prop p;
    std::vector<std::string> calls;
    Sequence s = Tweens::CreateSequence();
    s.Insert(0.0f, FloatTo(p, 5.0f, 3.0f).OnComplete([&] { calls.push_back("move done"); }))
        .InsertCallback(1.75f, [&] { calls.push_back("spawn"); })
        .OnComplete([&] { calls.push_back("seq done"); });
    rt->Step(0.25f);
    // The jump from 0.25 s to the end passes the callback at 1.75 s without running it, but the
    // nested move is completed properly, with its OnComplete ahead of the sequence's own.
    s.Kill(true);
    EXPECT_FLOAT_EQ(p.v, 5.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"move done", "seq done"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, CompleteRunsSequenceCallbacksOnlyWhenAsked) {
    for (bool withCallbacks : {false, true}) {
        int spawns = 0;
        Sequence s = Tweens::CreateSequence();
        // The interval keeps the sequence going beyond the callback, so 1.75 s is a point inside
        // it and not its end.
        s.InsertCallback(1.75f, [&] { ++spawns; }).AppendInterval(3.0f);
        rt->Step(0.25f);
        // The argument decides whether the callbacks that the jump passes over are run; the
        // sequence ends either way.
        s.Complete(withCallbacks);
        EXPECT_EQ(spawns, withCallbacks ? 1 : 0);
        EXPECT_FALSE(s.IsActive());
    }
}

TEST_F(TweenTest, NestedSequencesAndAnEasedSequence) {
    Prop a, b;
    std::vector<std::string> calls;
    Sequence inner = Tweens::CreateSequence();
    inner.Append(FloatTo(a, 1.0f, 1.0f).SetEase(Ease::Linear)).AppendCallback([&] { calls.push_back("inner end"); });
    Sequence outer = Tweens::CreateSequence();
    outer.AppendInterval(0.5f).Append(inner).AppendCallback([&] { calls.push_back("outer end"); });
    EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
    // The inner sequence begins at 0.5 s, so after 1 s it has played half of its tween.
    rt->Step(1.0f);
    EXPECT_FLOAT_EQ(a.v, 0.5f);
    rt->Step(0.5f);
    // Both callbacks sit at 1.5 s; the inner one belongs to the earlier entry and runs first.
    EXPECT_EQ(calls, (std::vector<std::string>{"inner end", "outer end"}));

    // The ease of a sequence bends its whole time line.
    Sequence eased = Tweens::CreateSequence();
    eased.Append(FloatTo(b, 1.0f, 1.0f).SetEase(Ease::Linear)).SetEase(Ease::InQuad);
    // InQuad turns half of the time into 0.5 x 0.5 = 0.25 of the time line, and the linear tween
    // inside shows that share directly.
    rt->Step(0.5f);
    EXPECT_FLOAT_EQ(b.v, 0.25f);
}

TEST_F(TweenTest, PrependIntervalAndPrependShiftEverything) {
    Prop a, b;
    Sequence s = Tweens::CreateSequence();
    // Prepending shifts what is already there. First b takes 0 to 0.5 and a moves to 0.5 to 1.5;
    // then the interval takes 0 to 0.5, which leaves b at 0.5 to 1 and a at 1 to 2.
    s.Append(FloatTo(a, 1.0f, 1.0f).SetEase(Ease::Linear))
        .Prepend(FloatTo(b, 1.0f, 0.5f).SetEase(Ease::Linear))
        .PrependInterval(0.5f);
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
    rt->Step(0.5f);
    EXPECT_FLOAT_EQ(b.v, 0.0f);
    rt->Step(0.25f);
    EXPECT_FLOAT_EQ(b.v, 0.5f);
    EXPECT_FLOAT_EQ(a.v, 0.0f);
    rt->Step(0.25f);
    rt->Step(0.25f);
    rt->Step(0.25f);
    EXPECT_FLOAT_EQ(a.v, 0.5f);
}

// A refusal is logged as an error and leaves the sequence usable; nothing is thrown. One capture
// collects all the messages, so each check looks for a word of its own.
TEST_F(TweenTest, SequencesRefuseWhatTheyCannotHold) {
    LogCapture log;
    Prop p;
    // Stepped before it is appended, because a tween that already runs on its own cannot be taken
    // into a sequence.
    Tween started = FloatTo(p, 1.0f, 1.0f);
    rt->Step(0.25f);
    Sequence s = Tweens::CreateSequence();
    s.Append(started);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "started"));
    EXPECT_FALSE(started.IsNested());
    Tween fresh = FloatTo(p, 2.0f, 1.0f);
    s.Append(fresh);
    Sequence other = Tweens::CreateSequence();
    other.Append(fresh);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "one sequence"));
    // Wraps the sequence in a plain tween handle, the way it could end up nested in itself.
    s.Append(Tween(s));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "itself"));
    // After this frame the sequence has begun to play, and its time line is fixed from then on.
    rt->Step(0.25f);
    s.AppendInterval(1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot change"));
    // Nested tweens are run by their sequence only.
    fresh.Kill();
    EXPECT_TRUE(fresh.IsActive());
}

TEST_F(TweenTest, EndlessNestedTweenKeepsItsSequenceRunning) {
    Prop arrow, hand;
    Sequence s = Tweens::CreateSequence();
    s.Append(FloatTo(arrow, 1.0f, 1.0f).SetEase(Ease::Linear))
        .Append(FloatTo(hand, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo))
        .SetUpdate(true);
    // The hand starts at 1 s and has had 0.75 s, one and a half loops, so it is half way back.
    rt->StepFor(1.75f, 0.25f);
    EXPECT_FLOAT_EQ(arrow.v, 1.0f);
    EXPECT_FLOAT_EQ(hand.v, 0.5f);
    // 20 s are 40 more loops of half a second, an even number, so the hand is at the same point
    // again.
    rt->StepFor(20.0f, 0.25f);
    EXPECT_TRUE(s.IsActive());
    EXPECT_FLOAT_EQ(hand.v, 0.5f);
}

// ---------------------------------------------------------------------------------------------
// Targets, ids and failures

TEST_F(TweenTest, TweenOfADestroyedTargetEndsSilently) {
    // In both modes the tween ends without running its callbacks. The difference is the log: one
    // error with safe mode off, none with it on.
    for (bool safe : {true, false}) {
        Tweens::SetSafeMode(safe);
        LogCapture log;
        GameObject* g = GameObject::Create("coin");
        int calls = 0;
        Tween t = Tweens::Move(g->transform(), {10, 0, 0}, 1.0f)
                      .OnUpdate([&] { ++calls; })
                      .OnComplete([&] { ++calls; })
                      .OnKill([&] { ++calls; });
        rt->Step(0.25f);
        ASSERT_EQ(calls, 1);
        GameObject::Destroy(g);
        rt->Step(0.25f);  // the object goes at the end of this frame
        // The object still exists while the frame above runs, so OnUpdate may run there; counting
        // starts anew for the first frame without it.
        calls = 0;
        rt->Step(0.25f);
        EXPECT_EQ(calls, 0);
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(log.Count(LogLevel::Error), safe ? 0 : 1) << log.All();
    }
}

TEST_F(TweenTest, SequenceEndsSilentlyWhenANestedTargetIsGone) {
    GameObject* arrow = GameObject::Create("arrow");
    int hits = 0;
    Sequence s = Tweens::CreateSequence();
    // The callback and OnKill share one counter, so zero at the end means that neither of them
    // ran.
    s.Append(Tweens::Move(arrow->transform(), {0, 0, 5}, 1.0f)).AppendCallback([&] { ++hits; }).OnKill([&] { ++hits; });
    rt->Step(0.25f);
    GameObject::Destroy(arrow);
    rt->StepFor(2.0f, 0.25f);
    EXPECT_EQ(hits, 0);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, ATargetBoundWithSetTargetEndsTheTween) {
    GameObject* owner = GameObject::Create("owner");
    Prop p;
    bool completed = false;
    // A tween on plain accessors knows no object, so SetTarget is what ties its life to the owner.
    Tween t = FloatTo(p, 1.0f, 1.0f).SetTarget(owner).OnComplete([&] { completed = true; });
    GameObject::Destroy(owner);
    rt->StepFor(2.0f, 0.25f);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(t.IsActive());
    // The owner is gone after the first frame, so the value stops short of its end.
    EXPECT_LT(p.v, 1.0f);
}

TEST_F(TweenTest, ATransformTweenStaysBoundToItsObjectWhateverTheTarget) {
    GameObject* unit = GameObject::Create("unit");
    GameObject* other = GameObject::Create("other");
    Tween t = Tweens::Move(unit->transform(), {5, 0, 0}, 1.0f).SetTarget(nullptr);
    rt->Step(0.25f);
    t.SetTarget(other);
    GameObject::Destroy(unit);
    rt->StepFor(1.0f, 0.25f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillByTargetOrId) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    Prop p;
    Tween moveA = Tweens::Move(a->transform(), {1, 1, 1}, 1.0f);
    Tween scaleA = Tweens::Scale(a->transform(), 2.0f, 1.0f);
    Tween moveB = Tweens::Move(b->transform(), {1, 1, 1}, 1.0f);
    // An object can serve as an id. This tween is not bound to b, but Kill(b) matches ids as well
    // as targets.
    Tween byCopy = FloatTo(p, 1.0f, 1.0f).SetId(b);
    Tween named = FloatTo(p, 1.0f, 1.0f).SetId("pulse");
    EXPECT_TRUE(Tweens::IsTweening(a->transform()));
    EXPECT_EQ(Tweens::Kill(a->transform()), 2);
    EXPECT_FALSE(moveA.IsActive());
    EXPECT_FALSE(scaleA.IsActive());
    EXPECT_TRUE(moveB.IsActive());
    EXPECT_EQ(Tweens::Kill(b), 2);  // bound to b, and the one with id b
    EXPECT_FALSE(byCopy.IsActive());
    EXPECT_EQ(Tweens::Kill("other"), 0);
    // The id was set from a literal and is looked up with a std::string, so ids of this kind match
    // by their text and not by address.
    EXPECT_EQ(Tweens::Kill(std::string("pulse")), 1);
    EXPECT_FALSE(named.IsActive());
    EXPECT_EQ(Tweens::Kill(nullptr), 0);
    EXPECT_EQ(Tweens::TotalActive(), 0);
}

TEST_F(TweenTest, ThrowingCallbacksAreLoggedAndTheTweenGoesOn) {
    LogCapture log;
    Prop p;
    int completes = 0;
    Tween t = FloatTo(p, 1.0f, 1.0f)
                  .SetEase(Ease::Linear)
                  .OnUpdate([] { throw std::runtime_error("update broke"); })
                  .OnComplete([&] {
                      ++completes;
                      throw std::runtime_error("complete broke");
                  });
    std::vector<std::string> calls;
    Sequence s = Tweens::CreateSequence();
    // Both callbacks sit at the same time, so the second shows that a throw does not cost the rest
    // of the frame.
    s.AppendCallback([] { throw std::logic_error("callback broke"); }).AppendCallback([&] { calls.push_back("next"); });
    rt->StepFor(1.0f, 0.25f);
    EXPECT_FLOAT_EQ(p.v, 1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(calls, (std::vector<std::string>{"next"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "tween OnUpdate: update broke")) << log.All();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "tween OnComplete: complete broke"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "sequence callback: callback broke"));
}

// A setter that throws is treated differently from a callback that throws: the value cannot be
// delivered, so the tween ends after the first try, without OnComplete.
TEST_F(TweenTest, AThrowingSetterEndsTheTween) {
    LogCapture log;
    int sets = 0;
    bool completed = false;
    Tween t = Tweens::To([] { return 0.0f; },
                         [&](float) {
                             ++sets;
                             throw std::runtime_error("no such field");
                         },
                         1.0f, 1.0f)
                  .OnComplete([&] { completed = true; });
    rt->StepFor(2.0f, 0.25f);
    EXPECT_EQ(sets, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "tween setter: no such field"));
}

TEST_F(TweenTest, CallbacksMayKillOrReplaceTheirOwnTween) {
    Prop p;
    // Declared ahead of the assignment because the callback refers to t by reference and uses it
    // once it runs.
    Tween t;
    int updates = 0;
    t = FloatTo(p, 1.0f, 1.0f).OnUpdate([&] {
        ++updates;
        t.OnUpdate([&] {  // replaces itself while it runs
            updates += 100;
            t.Kill();  // and the replacement kills the tween it runs in
        });
    });
    rt->StepFor(1.0f, 0.25f);
    // The first frame adds 1 and swaps the callback, the second adds 100 and kills the tween, and
    // the frames after that add nothing.
    EXPECT_EQ(updates, 101);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, DelayedCallCanBeCancelledOrRunAtOnce) {
    int runs = 0;
    Tween cancelled = Tweens::DelayedCall(1.0f, [&] { ++runs; });
    Tween hurried = Tweens::DelayedCall(1.0f, [&] { runs += 10; });
    rt->Step(0.25f);
    cancelled.Kill();
    // A completing kill runs the pending call at once instead of at its due time, whereas the
    // plain kill above drops it.
    hurried.Kill(true);
    EXPECT_EQ(runs, 10);
    // Passes the due time of both calls, to show that neither runs late or a second time.
    rt->StepFor(2.0f, 0.25f);
    EXPECT_EQ(runs, 10);
}

TEST_F(TweenTest, TweensEndWithTheirRuntime) {
    Prop p;
    bool killed = false;
    Tween t = FloatTo(p, 1.0f, 1.0f).OnKill([&] { killed = true; });
    rt->Step(0.25f);
    rt.reset();
    EXPECT_FALSE(t.IsActive());
    // Ending the Runtime runs no OnKill, unlike Kill on the handle.
    EXPECT_FALSE(killed);
    rt = std::make_unique<Runtime>();
    // Set again as in SetUp, so that the step of 0.5 s below counts in full.
    Time::SetMaximumDeltaTime(10.0f);
    Prop q;
    FloatTo(q, 1.0f, 1.0f).SetEase(Ease::Linear);
    rt->Step(0.5f);
    EXPECT_FLOAT_EQ(q.v, 0.5f);
}

TEST_F(TweenTest, ClearAllEndsEverythingWithoutCallbacks) {
    Prop p;
    int calls = 0;
    FloatTo(p, 1.0f, 1.0f).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
    Tweens::CreateSequence().AppendCallback([&] { ++calls; });
    // Counts the tween and the sequence. Unlike a plain Kill it does not even run OnKill.
    EXPECT_EQ(Tweens::ClearAll(), 2);
    rt->StepFor(1.0f, 0.25f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Tweens::TotalActive(), 0);
}

// ---------------------------------------------------------------------------------------------
// Paths and shakes

TEST(TweenPathTest, LinearPathMovesAtConstantSpeed) {
    TweenPath path(PathType::Linear, {0, 0, 0}, {{0, 0, 0}, {1, 0, 0}, {1, 3, 0}});
    EXPECT_EQ(path.segmentCount(), 2);  // the repeated start point is dropped
    EXPECT_FLOAT_EQ(path.Length(), 4.0f);
    // Half of the length is 2 units: 1 along x and then 1 up, which gives (1, 1, 0). Sharing by
    // segment would stop at the corner (1, 0, 0).
    Vector3 half = path.PointAtShare(0.5f);
    EXPECT_NEAR(half.x, 1.0f, 1e-5f);
    EXPECT_NEAR(half.y, 1.0f, 1e-5f);
    ExpectNear(path.PointAtShare(1.0f), {1, 3, 0});
}

TEST(TweenPathTest, CatmullRomPassesThroughItsPointsAndBezierReachesItsEnd) {
    TweenPath arc(PathType::CatmullRom, {0, 0, 0}, {{1, 2, 0}, {2, 0, 0}});
    ExpectNear(arc.SegmentPoint(0, 1.0f), {1, 2, 0});
    ExpectNear(arc.PointAtShare(1.0f), {2, 0, 0});
    EXPECT_NEAR(arc.PointAtShare(0.5f).x, 1.0f, 1e-4f);  // symmetric arc: the top is half way

    // Start P0, end P3, control points P1 = P0 and P2 above the middle.
    Vector3 p0{0, 0, 0}, p3{4, 0, 0}, p2{2, 4, 0};
    // The points come in groups of three: the end first, then its two control points.
    TweenPath shot(PathType::CubicBezier, p0, {p3, p0, p2});
    EXPECT_EQ(shot.segmentCount(), 1);
    ExpectNear(shot.PointAtShare(1.0f), p3);
    // At the middle of the curve parameter the height is 3 x 0.5 x 0.25 x 4 = 1.5. The share need
    // not equal that parameter, so the bound is loose.
    EXPECT_GT(shot.PointAtShare(0.5f).y, 1.0f);

    // Two points do not fill a group of three, so both are dropped and the path stays at its
    // start.
    TweenPath broken(PathType::CubicBezier, p0, {p3, p0});
    EXPECT_EQ(broken.segmentCount(), 0);
    EXPECT_EQ(broken.droppedPoints(), 2);
    EXPECT_EQ(broken.PointAtShare(0.5f), p0);
}

TEST_F(TweenTest, PathTweenFliesFromWhereTheObjectStands) {
    GameObject* g = GameObject::Create("unit");
    g->transform().SetPosition({0, 0, 0});
    bool landed = false;
    // The first point is where the object already stands; a repeated start adds no segment, so the
    // arc still has its top half way.
    Tweens::Path(g->transform(), {{0, 0, 0}, {1, 2, 0}, {2, 0, 0}}, 1.0f, PathType::CatmullRom, 10)
        .SetEase(Ease::Linear)
        .OnComplete([&] { landed = true; });
    rt->Step(0.5f);
    EXPECT_NEAR(g->transform().position().x, 1.0f, 1e-3f);
    EXPECT_GT(g->transform().position().y, 1.5f);
    rt->Step(0.5f);
    EXPECT_TRUE(landed);
    ExpectNear(g->transform().position(), {2, 0, 0});
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndEndsWhereItStarted) {
    GameObject* chest = GameObject::Create("chest");
    chest->transform().SetPosition({3, 4, 5});
    Tweens::ShakePosition(chest->transform(), 1.0f, Vector3{1, 1, 0}, 20, 20.0f);
    float maxOffset = 0;
    bool moved = false;
    // 64 steps of 1/64 s add up to exactly one second, so the last round is also the one that
    // completes the shake.
    for (int i = 0; i < 64; ++i) {
        rt->Step(1.0f / 64.0f);
        Vector3 off = chest->transform().position() - Vector3{3, 4, 5};
        maxOffset = std::max({maxOffset, std::fabs(off.x), std::fabs(off.y)});
        // The strength on z is 0, so that axis must not move at all.
        EXPECT_FLOAT_EQ(off.z, 0.0f);
        // Compares the square, so an offset of more than 0.1 counts as movement; without this
        // check a shake that does nothing would pass.
        moved = moved || off.SqrMagnitude() > 0.01f;
    }
    EXPECT_TRUE(moved);
    EXPECT_LE(maxOffset, 1.0f + 1e-5f);
    // Exact equality: the shake has to end on the start position itself, without a remainder from
    // the offsets.
    EXPECT_EQ(chest->transform().position(), (Vector3{3, 4, 5}));
}

}  // namespace
