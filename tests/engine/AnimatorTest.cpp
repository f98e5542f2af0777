/*
 * Drives the Animator through a small fighter state machine and checks which state it is in, how
 * far along, and which clip events came. Fighter builds the controller data, Make puts an Animator
 * and a Relay on a new object, and the Relay records events and, unless chain is off, triggers the
 * next attack when one ends. Some tests call Advance for exact amounts of time, others step the
 * runtime. Time left over when an attack ends is carried into the next state, and many of the
 * expected numbers rest on that.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

using namespace engine;

namespace {
using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

// The shape of a fighter: idle, run, an attack that runs to its end (damage at half, "next blow"
// at its end), a death that cuts anything.
AnimatorController Fighter(float attackLength = 1.0f) {
    AnimatorController c;
    c.name = "fighter";
    // Order counts: a test below expects attackSpeed at index 0.
    c.parameters = {{.name = "attackSpeed", .type = Type::Float, .defaultFloat = 1.0f},
                    {.name = "run", .type = Type::Trigger},
                    {.name = "fight", .type = Type::Trigger},
                    {.name = "dead", .type = Type::Trigger},
                    {.name = "stance", .type = Type::Int},
                    {.name = "isDead", .type = Type::Bool}};
    // The end event stands before the half-way one, so the Animator cannot take list order for
    // time order. Event times are fractions of the clip, 0 to 1.
    c.clips = {{.name = "Attack",
                .length = attackLength,
                .events = {{.time = 1.0f, .functionName = "OnAnimationEvent", .intParameter = 0},
                           {.time = 0.5f, .functionName = "OnAnimationEvent", .intParameter = 1}}},
               {.name = "Idle", .length = 2.0f, .loop = true},
               {.name = "Run", .length = 0.5f, .loop = true,
                .events = {{.time = 0.0f, .functionName = "Step", .stringParameter = "left"}}},
               {.name = "Death", .length = 1.0f}};
    // Idle comes first and no default state is named, so the machine starts there. Attack runs at
    // the rate in attackSpeed and, when no transition is waiting at its end, goes to Idle; Run and
    // Idle can be left at any time.
    c.states = {{.name = "Idle", .clip = "Idle"},
                {.name = "Run", .clip = "Run"},
                {.name = "Attack", .clip = "Attack", .speedParameter = "attackSpeed", .runsToEnd = true, .next = "Idle"},
                {.name = "Death", .clip = "Death"}};
    // Death interrupts, so it cuts a state that runs to its end; the others wait for that end.
    // Both conditions of Attack have to hold. Attack may follow itself, which the chain of blows
    // needs, while Run and Death do not restart themselves.
    c.transitions = {
        {.to = "Death", .conditions = {{.parameter = "dead"}}, .interrupts = true, .canTransitionToSelf = false},
        {.to = "Attack", .conditions = {{.parameter = "fight"}, {.parameter = "isDead", .mode = Mode::IfNot}}},
        {.to = "Run", .conditions = {{.parameter = "run"}}, .canTransitionToSelf = false}};
    return c;
}

// Records the events it gets; on "next blow" (event 0) it asks for the next attack.
class Relay : public Cloneable<Relay, Component>, public AnimationEventReceiver {
public:
    void OnAnimationClipEvent(const AnimationClipEvent& e) override {
        // Runs before the recording, so an event whose handler throws is not listed and triggers
        // no next blow.
        if (onEvent) onEvent(e);
        events.push_back(e.functionName + ":" + (e.stringParameter.empty() ? std::to_string(e.intParameter) : e.stringParameter));
        // Set during the end event, the trigger is seen when the attack ends, so the next one
        // starts at once.
        if (e.functionName == "OnAnimationEvent" && e.intParameter == 0 && chain) GetComponent()->SetTrigger("fight");
    }
    Animator* GetComponent() { return gameObject().GetComponent<Animator>(); }
    std::vector<std::string> events;
    bool chain = true;
    std::function<void(const AnimationClipEvent&)> onEvent;
};

class AnimatorTest : public ::testing::Test {
protected:
    // Each call points relay at the newest unit, so Count speaks only of that one.
    Animator* Make(AnimatorController data = Fighter()) {
        GameObject* g = GameObject::Create("unit");
        auto* a = g->AddComponent<Animator>();
        a->SetController(AnimatorController::Make(std::move(data)));
        relay = g->AddComponent<Relay>();
        return a;
    }
    int Count(const std::string& e) const {
        return static_cast<int>(std::count(relay->events.begin(), relay->events.end(), e));
    }
    static bool In(const Animator& a, const char* state) { return a.GetCurrentAnimatorStateInfo().IsName(state); }

    Runtime rt;
    Relay* relay = nullptr;
};
}  // namespace

TEST_F(AnimatorTest, EventsFireOncePerPassAtAnySpeedAndStepLength) {
    struct Case {
        const char* name;
        float attackSpeed;
        float clipLength;
        double step;
        int steps;
        int blows;  // attacks finished
    };
    // Blows are total time times speed over clip length, rounded down: 600 / 60 = 10 s at 1.25
    // give 12.5, so 12; 20 steps of 0.375 s are 7.5 s, which hold 60 clips of 0.125 s, or 180 at
    // speed 3.
    const Case cases[] = {
        {"speed 1, frames of a sixtieth", 1.0f, 1.0f, 1.0 / 60, 600, 10},
        {"speed 1.25", 1.25f, 1.0f, 1.0 / 60, 600, 12},
        {"speed 3", 3.0f, 1.0f, 1.0 / 60, 600, 30},
        {"steps longer than the clip", 1.0f, 0.125f, 0.375, 20, 60},
        {"steps of several clips at speed 3", 3.0f, 0.125f, 0.375, 20, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Animator* a = Make(Fighter(c.clipLength));
        a->SetFloat("attackSpeed", c.attackSpeed);
        a->SetTrigger("fight");
        for (int i = 0; i < c.steps; ++i) a->Advance(c.step);
        EXPECT_EQ(Count("OnAnimationEvent:0"), c.blows);
        // The half-way damage of the blow now running has come too when it is past its middle.
        int damage = Count("OnAnimationEvent:1");
        // At speed 1.25 the run stops 12.5 blows in, right on the middle of the thirteenth, so 12
        // and 13 are both allowed.
        EXPECT_GE(damage, c.blows);
        EXPECT_LE(damage, c.blows + 1);
        // Damage and "next blow" alternate: no pass fires an event twice.
        for (size_t i = 1; i < relay->events.size(); ++i) EXPECT_NE(relay->events[i], relay->events[i - 1]) << i;
        GameObject::Destroy(&a->gameObject());
        rt.Step(0);
    }
}

TEST_F(AnimatorTest, BlowsAreExactlyPeriodicBecauseTheNextAttackTakesTheLeftoverTime) {
    // 1 s clip at attack speed 1.25: a blow every 0.8 s, 48 frames of a sixtieth.
    Animator* a = Make();
    a->SetFloat("attackSpeed", 1.25f);
    a->SetTrigger("fight");
    std::vector<int64_t> frames;
    // Notes the frame of the half-way event, which comes once a blow.
    relay->onEvent = [&frames](const AnimationClipEvent& e) {
        if (e.intParameter == 1) frames.push_back(Time::frameCount());
    };
    for (int i = 0; i < 60 * 60; ++i) rt.Step(1.0f / 60.0f);
    // 3600 frames are 60 s, room for 75 blows of 0.8 s.
    ASSERT_GT(frames.size(), 70u);
    // Exact equality needs the time past the end of a blow to be passed on; dropping it could
    // stretch a gap by a frame.
    for (size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i] - frames[i - 1], 48) << "blow " << i;
}

TEST_F(AnimatorTest, AnAttackRunsToItsEndUnlessDeathOrPlayCutsIt) {
    Animator* a = Make();
    // Without the chain an attack is not followed by another, so its exit can be seen.
    relay->chain = false;
    a->SetTrigger("fight");
    a->Advance(0.1);
    ASSERT_TRUE(In(*a, "Attack"));
    // A trigger set meanwhile waits for the end, then takes the leftover time.
    a->SetTrigger("run");
    a->Advance(0.5);
    EXPECT_TRUE(In(*a, "Attack"));
    EXPECT_TRUE(a->IsTriggerSet("run"));
    // 1.1 s in all: the attack takes 1.0 and Run gets 0.1, a fifth of its 0.5 s clip.
    a->Advance(0.5);
    EXPECT_TRUE(In(*a, "Run"));
    EXPECT_FALSE(a->IsTriggerSet("run"));
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.1f / 0.5f, 1e-4f);
    // With nothing waiting, the attack goes on to its next state.
    a->SetTrigger("fight");
    // Run does not hold its state, so the attack starts at once and ends after 1.0 s, leaving 0.25
    // s for the 2 s Idle clip.
    a->Advance(1.25);
    EXPECT_TRUE(In(*a, "Idle"));
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f / 2.0f, 1e-4f);
    // Death does not wait.
    a->SetTrigger("fight");
    // Only 0.2 in, before the damage event at 0.5.
    a->Advance(0.2);
    a->SetTrigger("dead");
    a->Advance(0.01);
    EXPECT_TRUE(In(*a, "Death"));
    EXPECT_EQ(Count("OnAnimationEvent:1"), 2);  // the cut blow dealt no damage
    // Play does not wait either.
    a->SetBool("isDead", false);
    a->Play("Attack");
    a->Advance(0.2);
    a->Play("Idle", 0, 0.5f);
    EXPECT_TRUE(In(*a, "Idle"));
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-5f);
}

TEST_F(AnimatorTest, TimeStandsWhenOffAtSpeedZeroOrWithTimeStopped) {
    struct Case {
        const char* name;
        void (*stop)(Animator&);
        void (*go)(Animator&);
    };
    // Each stop has a matching go, so the same check covers them all. NaN as a speed counts as
    // standing still.
    const Case cases[] = {
        {"disabled", [](Animator& a) { a.SetEnabled(false); }, [](Animator& a) { a.SetEnabled(true); }},
        {"object inactive", [](Animator& a) { a.gameObject().SetActive(false); },
         [](Animator& a) { a.gameObject().SetActive(true); }},
        {"animator speed 0", [](Animator& a) { a.speed = 0; }, [](Animator& a) { a.speed = 1; }},
        {"speed parameter 0", [](Animator& a) { a.SetFloat("attackSpeed", 0); },
         [](Animator& a) { a.SetFloat("attackSpeed", 1); }},
        {"speed parameter not a number", [](Animator& a) { a.SetFloat("attackSpeed", std::nanf("")); },
         [](Animator& a) { a.SetFloat("attackSpeed", 1); }},
        {"time scale 0", [](Animator&) { Time::SetTimeScale(0); }, [](Animator&) { Time::SetTimeScale(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Animator* a = Make();
        // Otherwise the cases that disable the Animator or its object would start over in Idle.
        a->keepAnimatorStateOnDisable = true;
        a->SetTrigger("fight");
        rt.Step(0.25f);
        float before = a->GetCurrentAnimatorStateInfo().normalizedTime;
        c.stop(*a);
        // Three seconds, three times the attack: any time let through would show.
        for (int i = 0; i < 30; ++i) rt.Step(0.1f);
        c.go(*a);
        EXPECT_TRUE(In(*a, "Attack"));
        EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, before);
        rt.Step(0.25f);
        EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, before + 0.25f, 1e-4f);
        GameObject::Destroy(&a->gameObject());
        rt.Step(0);
    }
}

TEST_F(AnimatorTest, ReEnablingStartsOverUnlessTheStateIsKept) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "not kept");
        Animator* a = Make();
        a->keepAnimatorStateOnDisable = keep;
        // Differs from the default 0, so a reset can be told from a kept value.
        a->SetInteger("stance", 2);
        a->SetTrigger("fight");
        a->Advance(0.3);
        a->SetEnabled(false);
        a->SetEnabled(true);
        EXPECT_EQ(In(*a, "Attack"), keep);
        EXPECT_EQ(a->GetInteger("stance"), keep ? 2 : 0);
        GameObject::Destroy(&a->gameObject());
        rt.Step(0);
    }
}

TEST_F(AnimatorTest, ParametersKeepTheirKindAndGoBackToTheirDefaults) {
    LogCapture log;
    Animator* a = Make();
    EXPECT_FLOAT_EQ(a->GetFloat("attackSpeed"), 1.0f);
    a->SetFloat(Animator::StringToHash("attackSpeed"), 2.5f);
    a->SetInteger("stance", 1);
    a->SetBool("isDead", true);
    a->SetTrigger("run");
    EXPECT_FLOAT_EQ(a->GetFloat("attackSpeed"), 2.5f);
    EXPECT_EQ(a->GetInteger("stance"), 1);
    EXPECT_TRUE(a->GetBool("isDead"));
    // Unknown names and wrong kinds change nothing and say so.
    a->SetFloat("stance", 9.0f);
    a->SetInteger("nothing", 3);
    EXPECT_EQ(a->GetInteger("stance"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("is not a float"));
    // Back to the declared defaults, which for attackSpeed is 1, not 0.
    a->ResetParameters();
    EXPECT_FLOAT_EQ(a->GetFloat("attackSpeed"), 1.0f);
    EXPECT_EQ(a->GetInteger("stance"), 0);
    EXPECT_FALSE(a->GetBool("isDead"));
    EXPECT_FALSE(a->IsTriggerSet("run"));
    ASSERT_EQ(a->parameters().size(), 6u);
    EXPECT_EQ(a->parameters()[0].nameHash, Animator::StringToHash("attackSpeed"));
}

TEST_F(AnimatorTest, EventCodeThatThrowsIsLoggedAndCodeThatPlaysEndsTheStep) {
    LogCapture log;
    Animator* a = Make();
    relay->chain = false;
    relay->onEvent = [](const AnimationClipEvent& e) {
        if (e.intParameter == 1) throw std::runtime_error("bad blow");
    };
    a->SetTrigger("fight");
    // Passes the throwing event at 0.5, the end at 1.0 and half a second of Idle.
    a->Advance(1.5);
    EXPECT_TRUE(log.Contains("bad blow"));
    EXPECT_TRUE(In(*a, "Idle"));  // the step went on after the guarded call
    // Play from an event: the rest of that step is dropped, the new state starts at its start.
    relay->onEvent = [a](const AnimationClipEvent& e) {
        if (e.intParameter == 1) a->Play("Run");
    };
    a->Play("Attack");
    // The event at 0.5 switches to Run; the remaining 0.4 s are thrown away, which is why the new
    // state stands at exactly 0.
    a->Advance(0.9);
    EXPECT_TRUE(In(*a, "Run"));
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
    EXPECT_EQ(Count("OnAnimationEvent:0"), 1);  // only the first attack's
}

TEST_F(AnimatorTest, ALoopingClipFiresItsEventsOnEveryLoopAndStringEventsCarryTheirText) {
    Animator* a = Make();
    a->SetTrigger("run");
    a->Advance(1.2);  // passes start at 0, 0.5 and 1.0
    EXPECT_EQ(Count("Step:left"), 3);
    // Passes count from 0, so the third is 2. normalizedTime is not wrapped: 1.2 / 0.5 = 2.4,
    // whole part the pass, rest the place in it.
    EXPECT_EQ(a->currentPass(), 2);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 2.4f, 1e-4f);
}

TEST_F(AnimatorTest, MakeRejectsControllersThatNameWhatIsNotThere) {
    struct Case {
        const char* name;
        void (*spoil)(AnimatorController&);
        const char* message;
    };
    // Each entry breaks one thing in an otherwise valid fighter. In the int case the condition
    // gives no mode, and the default one tests a flag.
    const Case cases[] = {
        {"unknown target state", [](AnimatorController& c) { c.transitions[0].to = "Nowhere"; }, "unknown state \"Nowhere\""},
        {"unknown condition parameter", [](AnimatorController& c) { c.transitions[0].conditions[0].parameter = "x"; },
         "unknown parameter \"x\""},
        {"trigger compared as a number", [](AnimatorController& c) { c.transitions[0].conditions[0].mode = Mode::Greater; },
         "does not suit parameter \"dead\""},
        {"int tested as a flag", [](AnimatorController& c) { c.transitions[0].conditions = {{.parameter = "stance"}}; },
         "does not suit parameter \"stance\""},
        {"unknown clip", [](AnimatorController& c) { c.states[0].clip = "Dance"; }, "unknown clip \"Dance\""},
        {"speed parameter not a float", [](AnimatorController& c) { c.states[2].speedParameter = "stance"; },
         "is not a float parameter"},
        {"state twice", [](AnimatorController& c) { c.states[1].name = "Idle"; }, "state \"Idle\" is declared twice"},
        {"event past the end", [](AnimatorController& c) { c.clips[0].events[0].time = 1.5f; }, "event outside 0..1"},
        {"negative length", [](AnimatorController& c) { c.clips[1].length = -1; }, "bad length"},
        {"unknown default", [](AnimatorController& c) { c.defaultState = "Nap"; }, "unknown default state"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimatorController data = Fighter();
        c.spoil(data);
        try {
            // The spoiled data has to be reported as std::invalid_argument; another exception type
            // would escape the catch and fail the test.
            AnimatorController::Make(data);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("\"fighter\""), std::string::npos) << e.what();
        }
    }
}

TEST_F(AnimatorTest, AClonedAnimatorSharesTheControllerAndStartsFresh) {
    Animator* a = Make();
    a->SetTrigger("run");
    a->Advance(0.2);
    GameObject* copy = GameObject::Instantiate(a->gameObject());
    Animator* b = copy->GetComponent<Animator>();
    // The controller is shared between clones, while state and time belong to each Animator.
    EXPECT_EQ(b->runtimeAnimatorController(), a->runtimeAnimatorController());
    EXPECT_TRUE(In(*b, "Idle"));
    EXPECT_TRUE(In(*a, "Run"));
    rt.Step(0.25f);
    EXPECT_NEAR(b->GetCurrentAnimatorStateInfo().normalizedTime, 0.125f, 1e-4f);
}
