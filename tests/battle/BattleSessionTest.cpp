/*
 * Gives a session routines, delays, tweens and callbacks, ends it in different ways, and checks
 * that none of them acts afterwards. A session ends by renewal, by its own destruction or with its
 * owner object. Most steps write to a shared log, so its length before and after an ending shows
 * what still ran. The owner has to be set before work is started on the session.
 */
#include "battle/BattleSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Tweens.h"
#include "support/SceneFixture.h"

namespace {

class Owner : public engine::Component {};

class BattleSessionTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        owner = engine::GameObject::Create("Owner")->AddComponent<Owner>();
        session.SetOwner(owner);
    }
    // Has no end of its own, so it runs until the session or the owner stops it. The log must
    // outlive it.
    engine::Routine Ticker(std::vector<std::string>* log) {
        for (;;) {
            co_await engine::WaitForSeconds{0.1f};
            log->push_back("tick");
        }
    }

    Owner* owner = nullptr;
    BattleSession session;
    std::vector<std::string> log;
};

TEST_F(BattleSessionTest, RenewalEndsEveryPendingActionUncompleted) {
    session.StartRoutine(Ticker(&log));
    session.Delay(0.5f, [this] { log.push_back("delayed"); });
    session.Delay(0.5f, [this] { log.push_back("real-time delayed"); }, true);
    float value = 0.0f;
    engine::Tween tween = engine::Tweens::Float(0.0f, 1.0f, 0.5f, [&value](float v) { value = v; })
                              .OnComplete([this] { log.push_back("tween complete"); });
    session.Keep(tween);
    session.OnEnd([this] { log.push_back("end hook"); });
    runtime->StepFor(0.25f);
    // At 0.25 s the actions due at 0.5 s are still pending, so the log holds nothing but ticks.
    const std::size_t ticks = log.size();
    EXPECT_GT(ticks, 0u);
    const uint64_t before = session.id();

    session.Renew();
    // Checked before any further step: the hook runs inside Renew itself.
    EXPECT_EQ(log.back(), "end hook");
    EXPECT_NE(session.id(), before);
    EXPECT_EQ(session.PendingCount(), 0u);
    runtime->StepFor(1.0f);
    EXPECT_EQ(log.size(), ticks + 1) << "only the end hook ran after the renewal";
    EXPECT_FALSE(tween.IsActive());
    EXPECT_LT(value, 1.0f);

    session.Renew();
    EXPECT_EQ(log.size(), ticks + 1) << "an end hook runs once";
}

TEST_F(BattleSessionTest, ABoundCallbackActsOnlyInItsSession) {
    int calls = 0;
    std::function<void()> early = session.Bind([&calls] { ++calls; });
    std::function<void(bool)> result = session.Bind(std::function<void(bool)>([&calls](bool ok) { calls += ok ? 10 : 0; }));
    early();
    result(true);
    // The weights 1 and 10 show that each callback ran exactly once.
    EXPECT_EQ(calls, 11);
    session.Renew();
    early();
    result(true);
    EXPECT_EQ(calls, 11);
    std::function<void()> late = session.Bind([&calls] { ++calls; });
    late();
    EXPECT_EQ(calls, 12);
}

TEST_F(BattleSessionTest, ABoundCallbackThatOutlivesItsSessionDoesNothing) {
    int calls = 0;
    std::function<void()> kept;
    {
        BattleSession shortLived;
        kept = shortLived.Bind([&calls] { ++calls; });
    }
    // The session is already destroyed, so the wrapper must find that out without touching it.
    kept();
    EXPECT_EQ(calls, 0);
}

TEST_F(BattleSessionTest, ActionsEndWithTheOwner) {
    session.StartRoutine(Ticker(&log));
    session.Delay(0.2f, [this] { log.push_back("delayed"); });
    // Destroyed before the first tick at 0.1 s, so even one log entry would mean that work
    // outlived the owner.
    engine::GameObject::Destroy(&owner->gameObject());
    runtime->StepFor(0.5f);
    EXPECT_TRUE(log.empty());
    session.Renew();  // the owner is gone: nothing to stop, nothing breaks
    // Without an owner nothing is started, and the caller gets the empty id.
    EXPECT_EQ(session.StartRoutine(Ticker(&log)), engine::RoutineId{});
}

}  // namespace
