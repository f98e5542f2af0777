/*
 * Checks how an EventController host drives the controllers below it: start-up order, updates,
 * immediate and delayed events, failures and typed payloads. Build sets up a small tree under one
 * host, and each controller in it writes its calls to a shared list, so a test can compare the
 * exact order across objects. Tests usually clear that list after start-up, then raise an event or
 * step the runtime and read the list or the update counters. Events are raised through static
 * functions that reach the current host, so without a host they have no effect.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/Controllers.h"
#include "core/EventController.h"
#include "core/GameEvents.h"
#include "engine/Log.h"
#include "support/SceneFixture.h"

using namespace Quenzo;
using engine::GameObject;

namespace {
// Shared by all controllers of a test, because the order between objects is what counts. SetUp
// empties it, as it outlives the single test.
std::vector<std::string> g_Calls;

// Lifecycle calls are recorded with a dot, as in "a.Start", and events with a colon, as in
// "a:GamePlay.PING", so a test can filter one kind. Updates are just counted and don't appear in
// the list.
class TestController : public engine::Component,
                       public IController,
                       public IEventBehaviour,
                       public IEventAwake,
                       public IEventStart,
                       public IEventUpdate,
                       public IEventListener {
public:
    explicit TestController(std::string id) : m_Id(std::move(id)) {}
    void LocateController() override { g_Calls.push_back(m_Id + ".Locate"); }
    // Looks at the object's own switch alone; an inactive parent would not show here.
    bool IsActive() override { return gameObject().activeSelf(); }
    void BehaviourAwake() override { g_Calls.push_back(m_Id + ".Awake"); }
    void BehaviourStart() override { g_Calls.push_back(m_Id + ".Start"); }
    void BehaviourUpdate(float dt) override {
        // Counted before the throw, so a failing update still counts as one.
        ++updates;
        lastDelta = dt;
        if (throwOnUpdate) throw std::runtime_error("update failed in " + m_Id);
    }
    void OnEventRaise(std::string_view gameEvent, const EventParam& param) override {
        g_Calls.push_back(m_Id + ":" + std::string(gameEvent));
        // Runs after the call is recorded, so an event raised from inside the callback is listed
        // behind the one that caused it.
        if (onEvent) onEvent(gameEvent, param);
    }
    std::function<void(std::string_view, const EventParam&)> onEvent;
    int updates = 0;
    float lastDelta = 0;
    bool throwOnUpdate = false;

private:
    std::string m_Id;
};

// A second IEventUpdate on one object must never be called.
class ExtraUpdate : public engine::Component, public IEventBehaviour, public IEventUpdate {
public:
    // Always active, so its missing updates can't be put down to inactivity.
    bool IsActive() override { return true; }
    void BehaviourUpdate(float) override { ++updates; }
    int updates = 0;
};

class EventControllerTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        g_Calls.clear();
    }
    // host { a { a1 { deep } }, b (inactive at start), c }
    void Build() {
        // The tree is built between BeginLoad and EndLoad, so the host wakes with its children in
        // place and with b already switched off.
        runtime->BeginLoad();
        host = GameObject::Create("Host");
        hostController = host->AddComponent<EventController>();
        auto* ga = GameObject::Create("a", host);
        a = ga->AddComponent<TestController>("a");
        // Added after the TestController on the same object, which makes it the second
        // IEventUpdate there.
        extra = ga->AddComponent<ExtraUpdate>();
        auto* ga1 = GameObject::Create("a1", ga);
        a1 = ga1->AddComponent<TestController>("a1");
        deep = GameObject::Create("deep", ga1)->AddComponent<TestController>("deep");
        auto* gb = GameObject::Create("b", host);
        b = gb->AddComponent<TestController>("b");
        gb->SetActive(false);
        c = GameObject::Create("c", host)->AddComponent<TestController>("c");
        runtime->EndLoad();
    }
    GameObject* host = nullptr;
    EventController* hostController = nullptr;
    TestController *a = nullptr, *a1 = nullptr, *deep = nullptr, *b = nullptr, *c = nullptr;
    ExtraUpdate* extra = nullptr;
};
}  // namespace

TEST_F(EventControllerTest, HostOrderCoversChildrenAndGrandchildrenOnly) {
    Build();
    // Every Locate comes before the first Awake, so a controller can rely on the others being
    // located when it awakes. b is missing because it is inactive, and deep because it sits one
    // level below the grandchildren.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"a.Locate", "a1.Locate", "c.Locate", "a.Awake", "a1.Awake", "c.Awake"}));
    EXPECT_EQ(Controllers::Get<EventController>(), hostController);
    EXPECT_EQ(runtime->targetFrameRate, 60);
    g_Calls.clear();
    Frame();
    // Start waits for the first frame after loading, the same frame that brings the first update.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"a.Start", "a1.Start", "c.Start"}));
    EXPECT_EQ(deep->updates, 0);
    EXPECT_EQ(a->updates, 1);
    EXPECT_EQ(extra->updates, 0) << "only the first IEventUpdate on an object counts";
    EXPECT_FLOAT_EQ(a->lastDelta, 1.0f / 60.0f);
}

TEST_F(EventControllerTest, ActivityDecidesParticipationOnceAndSuspendsLater) {
    Build();
    Frame();
    b->gameObject().SetActive(true);
    c->gameObject().SetActive(false);
    EventController::RaiseEvent("GamePlay.PING");
    Frame();
    EXPECT_EQ(b->updates, 0) << "inactive at start-up: never takes part";
    // c has 1 from the first frame and gets nothing while switched off; after switching on it goes
    // to 2. Unlike b it was active at start-up, so it may come back.
    EXPECT_EQ(c->updates, 1);
    c->gameObject().SetActive(true);
    EventController::RaiseEvent("GamePlay.PONG");
    Frame();
    EXPECT_EQ(c->updates, 2);
    std::vector<std::string> events;
    // Keeps the events and drops the lifecycle calls. c misses PING, raised while it was off, and
    // receives PONG.
    for (auto& s : g_Calls)
        if (s.find(':') != std::string::npos) events.push_back(s);
    EXPECT_EQ(events, (std::vector<std::string>{"a:GamePlay.PING", "a1:GamePlay.PING", "a:GamePlay.PONG",
                                                "a1:GamePlay.PONG", "c:GamePlay.PONG"}));
}

TEST_F(EventControllerTest, NestedEventsFinishBeforeTheOuterWalkGoesOn) {
    Build();
    a1->onEvent = [](std::string_view name, const EventParam&) {
        // The check on the name stops endless recursion, because a1 also receives the event that
        // it raises here.
        if (name == GameEvent::INIT_LEVEL) EventController::RaiseEvent(GameEvent::UPDATE_TIME_SERVER);
    };
    g_Calls.clear();
    EventController::RaiseEvent(GameEvent::INIT_LEVEL);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"a:GamePlay.INIT_LEVEL", "a1:GamePlay.INIT_LEVEL",
                                                 "a:GamePlay.UPDATE_TIME_SERVER", "a1:GamePlay.UPDATE_TIME_SERVER",
                                                 "c:GamePlay.UPDATE_TIME_SERVER", "c:GamePlay.INIT_LEVEL"}));
}

TEST_F(EventControllerTest, RaisingWithoutAHostDoesNothing) {
    EventController::RaiseEvent(GameEvent::SPAWN_UNITS);
    // The delayed raise is dropped, not held for a later host: Build creates one and two seconds
    // pass, twice the delay, without the event turning up.
    EventController::RaiseEventDelay(1, GameEvent::SPAWN_UNITS);
    Build();
    g_Calls.clear();
    runtime->StepFor(2);
    EXPECT_TRUE(g_Calls.empty() || g_Calls[0] == "a.Start");
    for (auto& s : g_Calls) EXPECT_EQ(s.find("SPAWN_UNITS"), std::string::npos);
}

TEST_F(EventControllerTest, DelayedRaiseWaitsForScaledTime) {
    Build();
    Frame();
    g_Calls.clear();
    // At scale 0 the five seconds of steps add no scaled time, so the two-second delay doesn't
    // advance. Afterwards 1.9 s is still too early and 2.1 s is enough.
    engine::Time::SetTimeScale(0);
    EventController::RaiseEventDelay(2, GameEvent::SPAWN_UNITS, EventParam(engine::Box(5)));
    int seen = 0;
    // Set after the raise, yet it sees the 5: the payload is kept through the delay and handed
    // over on delivery.
    c->onEvent = [&](std::string_view, const EventParam& p) { seen = p.sender.Get<int>(); };
    runtime->StepFor(5);
    EXPECT_TRUE(g_Calls.empty());
    engine::Time::SetTimeScale(1);
    runtime->StepFor(1.9f);
    EXPECT_TRUE(g_Calls.empty());
    runtime->StepFor(0.2f);
    // One call each for a, a1 and c.
    EXPECT_EQ(g_Calls.size(), 3u);
    EXPECT_EQ(seen, 5);
}

TEST_F(EventControllerTest, DelayedRaiseIsDroppedWithTheHost) {
    Build();
    Frame();
    EventController::RaiseEventDelay(0.5f, GameEvent::SPAWN_UNITS);
    // The delay of 0.5 s would end within the one second stepped below, so an empty list means
    // that the pending raise went with the host.
    GameObject::Destroy(host);
    g_Calls.clear();
    runtime->StepFor(1);
    EXPECT_TRUE(g_Calls.empty());
    EventController::RaiseEvent(GameEvent::SPAWN_UNITS);  // host gone: silent
    EXPECT_EQ(EventController::Instance(), nullptr);
}

TEST_F(EventControllerTest, AnExceptionInOneControllerIsLoggedAndTheNextFrameRuns) {
    Build();
    engine::LogCapture log;
    a->throwOnUpdate = true;
    Frame();
    // a comes first in the walk, so its exception also costs a1 and c their update in that frame.
    EXPECT_EQ(c->updates, 0) << "the rest of that walk is undone";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "update failed in a"));
    a->throwOnUpdate = false;
    Frame();
    EXPECT_EQ(c->updates, 1);

    a->onEvent = [](std::string_view, const EventParam&) { throw std::runtime_error("listener failed"); };
    // An exception from a listener reaches the code that raised the event, whereas one from an
    // update is logged and doesn't leave the frame.
    EXPECT_THROW(EventController::RaiseEvent("GamePlay.X"), std::runtime_error);
}

TEST_F(EventControllerTest, TypedPayloadHelpersRoundTripAndRejectWrongTypes) {
    Build();
    bool isWin = false;
    float runTime = 0;
    std::vector<int> rewards;
    c->onEvent = [&](std::string_view name, const EventParam& p) {
        if (name == GameEvent::GAME_OVER) isWin = Events::GameOverIsWin(p);
        if (name == GameEvent::SPAWN_NEUTRAL_UNIT) runTime = Events::NeutralTrack(p).runTime;
        // Copies the vector out of the payload, so the result can be compared after the event is
        // over.
        if (name == GameEvent::SHOW_CLAIM_REWARD) rewards = *Events::ClaimRewards<int>(p);
    };
    Events::RaiseGameOver(c, true);
    // An enum local to the test shows that the helper accepts a type it doesn't know.
    enum class Kind { OnTrack, Circle };
    Events::RaiseSpawnNeutralUnitOnTrack(Kind::OnTrack, true, 2.5f, engine::Vector3{1, 2, 3}, 4.0f);
    Events::RaiseShowClaimReward(c, std::vector<int>{1, 2}, false);
    EXPECT_TRUE(isWin);
    EXPECT_FLOAT_EQ(runTime, 2.5f);
    EXPECT_EQ(rewards, (std::vector<int>{1, 2}));
    EventParam p(engine::Box::Ref(c), engine::Box(3));
    // The box holds an int where a bool is expected, and unboxing doesn't convert between them.
    EXPECT_THROW(Events::GameOverIsWin(p), engine::BadUnbox);
    EXPECT_TRUE(EventParam().p4.IsEmpty());
}

TEST_F(EventControllerTest, AControllerDestroyedAfterStartUpIsSkippedFromThenOn) {
    Build();
    Frame();
    GameObject::Destroy(&a1->gameObject());
    Frame();  // destroyed at the end of this frame
    // Taken after the frame in which a1 goes away, so the expected increase of one covers just the
    // next frame. a1 itself isn't touched again, as its object is gone.
    const int aUpdates = a->updates;
    const int cUpdates = c->updates;
    g_Calls.clear();
    EventController::RaiseEvent(GameEvent::START_FIGHT);
    Frame();
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"a:GamePlay.START_FIGHT", "c:GamePlay.START_FIGHT"}));
    EXPECT_EQ(a->updates, aUpdates + 1);
    EXPECT_EQ(c->updates, cUpdates + 1);
}

TEST_F(EventControllerTest, EveryListenerSeesThePayloadAsRaised) {
    // Listeners share the one payload read-only; a listener that wants to change it changes a copy.
    static_assert(std::is_invocable_v<decltype(&IEventListener::OnEventRaise), IEventListener&, std::string_view,
                                      const EventParam&>);
    Build();
    std::vector<int> seen;
    a->onEvent = [&](std::string_view, const EventParam& p) { seen.push_back(p.p0.Get<int>()); };
    a1->onEvent = [&](std::string_view, const EventParam& p) {
        seen.push_back(p.p0.Get<int>());
        EventParam mine = p;
        // Changes the copy alone. The list reads 7 from a, 7 and then 99 from a1, and 7 again from
        // c, which is called after the change.
        mine.p0 = engine::Box(99);
        seen.push_back(mine.p0.Get<int>());
    };
    c->onEvent = [&](std::string_view, const EventParam& p) { seen.push_back(p.p0.Get<int>()); };
    // The first argument is the sender, left empty here, and the second becomes p0.
    EventController::RaiseEvent(GameEvent::GAME_OVER, EventParam(engine::Box(), engine::Box(7)));
    EXPECT_EQ(seen, (std::vector<int>{7, 7, 99, 7}));
}
