/*
 * Checks trigger messages, rays and sphere overlaps against colliders living in a running Runtime.
 * The fixture builds objects with a shape, an optional body and a logger; stepping a frame makes
 * physics send its enter, stay and exit messages, and the loggers append them as lines to one
 * shared vector that the tests count or compare whole. The ray and overlap tests need no frame,
 * since they call the static Physics queries directly. Creation order matters throughout, because
 * it decides the order of messages and of overlap results.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/PlaneCollider.h"
#include "engine/Rigidbody.h"
#include "engine/Runtime.h"
#include "engine/SphereCollider.h"

using namespace engine;

namespace {
// Writes "receiver<kind>other" for every trigger message its object gets.
class TriggerLog : public Cloneable<TriggerLog> {
public:
    explicit TriggerLog(std::vector<std::string>* log = nullptr) : m_Log(log) {}
    void OnTriggerEnter(Collider& o) override { Note(" enter ", o); }
    void OnTriggerStay(Collider& o) override { Note(" stay ", o); }
    void OnTriggerExit(Collider& o) override { Note(" exit ", o); }
    std::function<void(const char*, Collider&)> onMessage;

private:
    // The line is written before the callback runs, so a callback that changes the scene still
    // leaves its own message in the log. The blanks around kind become part of the line, and a
    // callback comparing kind has to include them.
    void Note(const char* kind, Collider& o) {
        if (m_Log) m_Log->push_back(gameObject().name + kind + o.gameObject().name);
        if (onMessage) onMessage(kind, o);
    }
    std::vector<std::string>* m_Log;
};

class PhysicsTest : public ::testing::Test {
protected:
    // Physics is reached through static calls, so a setting such as an ignored layer pair could
    // outlast a test. The fixture's runtime is constructed before SetUp and destroyed after
    // TearDown, so both resets happen while it exists.
    void SetUp() override { Physics::ResetForTests(); }
    void TearDown() override { Physics::ResetForTests(); }

    // Builds one object and returns its shape, so that the caller can still set size, radius or
    // layer before the first frame. The object keeps the shape; tests that remove it go through
    // GameObject::Destroy. Messages for the object are logged under the given name.
    template <class Shape>
    Shape* Make(const std::string& name, Vector3 at, bool trigger, bool body) {
        GameObject* g = GameObject::Create(name);
        g->transform().SetPosition(at);
        auto* c = g->AddComponent<Shape>();
        c->isTrigger = trigger;
        if (body) g->AddComponent<Rigidbody>();
        g->AddComponent<TriggerLog>(&log);
        return c;
    }
    // One call is meant to be exactly one physics step, which the counts of stay messages rely on.
    void Frame() { rt.Step(1.0f / 60.0f); }
    int Count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }

    Runtime rt;
    std::vector<std::string> log;
};
}  // namespace

// The half width of 1 plus the radius of 0.5 gives the reach of 1.5. The ball starts at -3.05, so
// its positions pass the limits at -1.65 and -1.45, then 1.35 and 1.55, and rounding cannot move
// one across. Of the fifteen overlapping steps the first is the enter, leaving 14 stays.
TEST_F(PhysicsTest, ASphereThroughABoxEntersOnceStaysWhileInsideAndExitsOnce) {
    auto* box = Make<BoxCollider>("box", {0, 0, 0}, true, false);
    box->size = {2, 1, 2};
    auto* ball = Make<SphereCollider>("ball", {-3.05f, 0, 0}, false, true);
    ball->radius = 0.5f;
    // Overlapping while |x| < 1.5: the steps at x = -1.45 ... 1.35, fifteen of them.
    for (int k = 0; k <= 30; ++k) {
        ball->transform().SetPosition({-3.05f + 0.2f * static_cast<float>(k), 0, 0});
        Frame();
    }
    EXPECT_EQ(Count("box enter ball"), 1);
    EXPECT_EQ(Count("box stay ball"), 14);
    EXPECT_EQ(Count("box exit ball"), 1);
    EXPECT_EQ(Count("ball enter box"), 1);
    EXPECT_EQ(Count("ball stay box"), 14);
    EXPECT_EQ(Count("ball exit box"), 1);
    // Two receivers with 1 enter, 14 stays and 1 exit make 32 lines, so no other message was sent.
    ASSERT_EQ(log.size(), 32u);
    EXPECT_EQ(log.front(), "box enter ball");  // the earlier collider's object hears first
    EXPECT_EQ(log.back(), "ball exit box");
}

// Adding up a rounded 1/60 could drift until a frame ran no step or two. The hook counts the
// steps, and the messages confirm it: one enter and 599 stays make 600.
TEST_F(PhysicsTest, SixHundredFramesOfASixtiethMakeSixHundredPhysicsSteps) {
    int steps = 0;
    rt.AddHook(FramePhase::Physics, [&steps] { ++steps; });
    Make<BoxCollider>("zone", {0, 0, 0}, true, false);
    Make<SphereCollider>("unit", {0, 0, 0}, false, true);
    for (int i = 0; i < 600; ++i) Frame();
    EXPECT_EQ(steps, 600);
    EXPECT_EQ(Count("zone enter unit"), 1);
    EXPECT_EQ(Count("zone stay unit"), 599);
}

// Disabling a collider or deactivating its object ends the contact silently. The stay count
// remains at 1 from the second frame, and the return is a new contact with a second enter, not a
// resumed stay.
TEST_F(PhysicsTest, LeavingInsideSendsNoExitAndComingBackInsideEntersAgain) {
    struct Way {
        const char* name;
        void (*leave)(Collider&);
        void (*back)(Collider&);
    };
    // The lambdas capture nothing, which is what lets them convert to the plain function pointers
    // in Way.
    const Way ways[] = {
        {"collider disabled", [](Collider& c) { c.SetEnabled(false); }, [](Collider& c) { c.SetEnabled(true); }},
        {"object deactivated", [](Collider& c) { c.gameObject().SetActive(false); },
         [](Collider& c) { c.gameObject().SetActive(true); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        log.clear();
        auto* zone = Make<BoxCollider>("zone", {0, 0, 0}, true, false);
        auto* unit = Make<CapsuleCollider>("unit", {0.5f, 0, 0}, true, true);
        Frame();
        Frame();
        EXPECT_EQ(Count("zone enter unit"), 1);
        way.leave(*unit);
        Frame();
        Frame();
        EXPECT_EQ(Count("zone exit unit"), 0);
        EXPECT_EQ(Count("zone stay unit"), 1);
        way.back(*unit);
        Frame();
        EXPECT_EQ(Count("zone enter unit"), 2);
        EXPECT_EQ(Count("zone exit unit"), 0);
        // Both objects go and a frame runs before the next pass, which makes new ones under the
        // same names.
        GameObject::Destroy(&zone->gameObject());
        GameObject::Destroy(&unit->gameObject());
        Frame();
    }
}

TEST_F(PhysicsTest, ADestroyedColliderSendsNoExit) {
    Make<BoxCollider>("zone", {0, 0, 0}, true, false);
    auto* unit = Make<SphereCollider>("unit", {0, 0, 0}, false, true);
    Frame();
    GameObject::Destroy(&unit->gameObject());
    // Two frames, so that an exit sent one step late would be caught as well.
    Frame();
    Frame();
    EXPECT_EQ(Count("zone enter unit"), 1);
    EXPECT_EQ(Count("zone exit unit"), 0);
}

TEST_F(PhysicsTest, ABoxTurnedByYawLiesAlongItsOwnAxisNotTheMirroredOne) {
    // A thin box 10 long on its z axis, turned 30 degrees: its axis runs toward (sin 30, cos 30).
    auto* bar = Make<BoxCollider>("bar", {0, 0, 0}, true, false);
    // The ball's radius of 0.3 and half the thickness give a reach of 0.4 across the bar. The
    // mirrored point (-2, 3.4641) lies about 3.46 away from the axis and the 60 degree point lies
    // 2 away, so a rotation with the wrong sign or swapped axes changes the results.
    bar->size = {0.2f, 1, 10};
    bar->transform().SetEulerAngles({0, 30, 0});
    struct Case {
        Vector3 at;
        bool touches;
    };
    const Case cases[] = {
        {{2.0f, 0, 3.4641f}, true},    // 4 along the axis
        {{-2.0f, 0, 3.4641f}, false},  // its mirror image about z
        {{-2.0f, 0, -3.4641f}, true},  // the axis's other half
        {{3.4641f, 0, 2.0f}, false},   // 60 degrees
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.z);
        log.clear();
        auto* ball = Make<SphereCollider>("ball", c.at, false, true);
        ball->radius = 0.3f;
        Frame();
        EXPECT_EQ(Count("bar enter ball"), c.touches ? 1 : 0);
        GameObject::Destroy(&ball->gameObject());
        Frame();
    }
}

TEST_F(PhysicsTest, ShapesAreSizedByTheLossyScale) {
    // Capsules of radius 1.5 under parents at scale 0.3 are 0.45 wide: they touch below 0.9.
    struct Case {
        float distance;
        bool touches;
    };
    for (Case c : {Case{0.85f, true}, Case{0.95f, false}}) {
        SCOPED_TRACE(c.distance);
        log.clear();
        std::array<GameObject*, 2> parents{};
        for (int i = 0; i < 2; ++i) {
            parents[i] = GameObject::Create("parent");
            parents[i]->transform().SetLocalScale({0.3f, 0.3f, 0.3f});
            // The unit gets no position of its own, so the distance between the parents is the
            // distance between the capsules.
            parents[i]->transform().SetPosition({i * c.distance, 0, 0});
            GameObject* unit = GameObject::Create(i == 0 ? "a" : "b", parents[i]);
            auto* capsule = unit->AddComponent<CapsuleCollider>();
            capsule->radius = 1.5f;
            capsule->isTrigger = true;
            unit->AddComponent<Rigidbody>();
            unit->AddComponent<TriggerLog>(&log);
        }
        Frame();
        EXPECT_EQ(Count("a enter b"), c.touches ? 1 : 0);
        // Only the parents are destroyed, and the units have to go with them: a "b" left over at
        // 0.85 would still meet the next row's "a" at 0.
        for (auto* p : parents) GameObject::Destroy(p);
        Frame();
    }
}

// The shapes overlap in all rows, so only the flags and layers decide. Ignoring a layer pair works
// both ways: it is set as (8, 9), tested in both orders, read as (9, 8), and lifted as (9, 8).
TEST_F(PhysicsTest, APairIsTestedOnlyWithATriggerABodyAndLayersThatMeet) {
    Physics::IgnoreLayerCollision(8, 9);
    struct Case {
        const char* name;
        int layerA, layerB;
        bool triggerA, triggerB, bodyA, bodyB;
        bool heard;
    };
    const Case cases[] = {
        {"trigger and body", 0, 0, true, false, false, true, true},
        {"both triggers, body on the trigger", 0, 0, true, true, true, false, true},
        {"no trigger", 0, 0, false, false, true, true, false},
        {"no body", 0, 0, true, true, false, false, false},
        {"masked layer pair", 8, 9, true, false, false, true, false},
        {"masked pair the other way", 9, 8, true, false, false, true, false},
        {"one masked layer with another", 8, 10, true, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        auto* a = Make<SphereCollider>("a", {0, 0, 0}, c.triggerA, c.bodyA);
        auto* b = Make<SphereCollider>("b", {0.5f, 0, 0}, c.triggerB, c.bodyB);
        // Layers are assigned after Make but before the first frame, so the first step already
        // sees them.
        a->gameObject().layer = c.layerA;
        b->gameObject().layer = c.layerB;
        Frame();
        EXPECT_EQ(log.empty(), !c.heard);
        GameObject::Destroy(&a->gameObject());
        GameObject::Destroy(&b->gameObject());
        Frame();
    }
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    Physics::IgnoreLayerCollision(9, 8, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 9));
}

TEST_F(PhysicsTest, AStepsMessagesGoInCreationOrderAndSkipCollidersDisabledMeanwhile) {
    auto* a = Make<SphereCollider>("a", {0, 0, 0}, true, true);
    Make<SphereCollider>("b", {0.1f, 0, 0}, true, true);
    auto* c = Make<SphereCollider>("c", {0.2f, 0, 0}, true, true);
    // b's enter about a turns c off: the pairs with c, later in the step, are not sent.
    a->gameObject().GetComponent<TriggerLog>();
    c->gameObject().name = "c";
    GameObject* bObject = rt.Find("b");
    // All three pairs overlap when the step begins. The pair of a and b is served first, and its
    // second message disables c, so the pairs a-c and b-c stay silent although they touched.
    bObject->GetComponent<TriggerLog>()->onMessage = [c](const char* kind, Collider& other) {
        if (std::string(kind) == " enter " && other.gameObject().name == "a") c->SetEnabled(false);
    };
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a enter b", "b enter a"}));
    log.clear();
    c->SetEnabled(true);
    bObject->GetComponent<TriggerLog>()->onMessage = nullptr;
    Frame();
    // Pairs go by their earlier member and then by their later one: a-b, a-c, b-c. The pairs with
    // c enter only now, because they sent nothing in the step before, while a-b is already at
    // stay.
    EXPECT_EQ(log, (std::vector<std::string>{"a stay b", "b stay a", "a enter c", "c enter a", "b enter c", "c enter b"}));
}

TEST_F(PhysicsTest, PooledCloneTakesPartLikeItsTemplate) {
    Make<BoxCollider>("zone", {0, 0, 0}, true, false);
    auto* original = Make<CapsuleCollider>("unit", {0, 0, 50}, true, true);
    // The template waits inactive at z = 50, out of the zone's reach, and its collider is not
    // registered. The clone is activated there and moved before the frame, so its enter proves
    // that activation registered it and that the step used the new position.
    original->gameObject().SetActive(false);
    GameObject* clone = GameObject::Instantiate(original->gameObject());
    clone->SetActive(true);
    clone->transform().SetPosition({0, 0, 0});
    Frame();
    EXPECT_EQ(Count("zone enter unit(Clone)"), 1);
    EXPECT_TRUE(clone->GetComponent<CapsuleCollider>()->isTrigger);
    EXPECT_FALSE(original->isRegistered());
}

// ---------------------------------------------------------------------------------------------
// Rays

TEST_F(PhysicsTest, RaycastAllGivesTheNearestFirstWithinDistanceMaskAndBuffer) {
    // Made out of order, so that creation order is not distance order.
    auto* far = Make<BoxCollider>("far", {0, 0, 15}, false, false);
    // The nearest box is a trigger, so the results also show that rays hit triggers.
    Make<BoxCollider>("near", {0, 0, 5}, true, false);
    Make<BoxCollider>("mid", {0, 0, 10}, false, false);
    Make<SphereCollider>("ball", {0, 0, 7}, true, true);  // rays pass through spheres
    far->gameObject().layer = 3;
    struct Case {
        const char* name;
        float maxDistance;
        int mask;
        size_t capacity;
        std::vector<std::string> hits;
    };
    // The near face of a box lies 0.5 before its centre, so the distances are 4.5, 9.5 and 14.5.
    // That is why 12 still admits "mid" and 4.49 finds nothing.
    const Case cases[] = {
        {"all", Physics::kInfinity, Physics::kAllLayers, 8, {"near", "mid", "far"}},
        {"short buffer keeps the nearest", Physics::kInfinity, Physics::kAllLayers, 2, {"near", "mid"}},
        {"within 12", 12, Physics::kAllLayers, 8, {"near", "mid"}},
        {"just short of the near face", 4.49f, Physics::kAllLayers, 8, {}},
        {"mask without layer 3", Physics::kInfinity, ~(1 << 3), 8, {"near", "mid"}},
        {"only layer 3", Physics::kInfinity, 1 << 3, 8, {"far"}},
        {"empty buffer", Physics::kInfinity, Physics::kAllLayers, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The capacity is the buffer's length, and the returned count must stay within it, as the
        // loop below indexes the buffer by that count.
        std::vector<RaycastHit> buffer(c.capacity);
        int n = Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}), buffer, c.maxDistance, c.mask);
        std::vector<std::string> names;
        for (int i = 0; i < n; ++i) names.push_back(buffer[static_cast<size_t>(i)].collider->gameObject().name);
        EXPECT_EQ(names, c.hits);
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider->gameObject().name, "near");
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    EXPECT_FLOAT_EQ(hit.point.z, 4.5f);
    EXPECT_FLOAT_EQ(hit.normal.z, -1.0f);
}

// The box's top is at y = 0.5 and the plane at y = -1, so a ray down from y = 5 travels 4.5 or 6.
// A plane is hit from both sides, but a ray starting inside a box does not report that box.
TEST_F(PhysicsTest, RaysMeetTurnedScaledBoxesAndPlanes) {
    auto* box = Make<BoxCollider>("box", {0, 0, 0}, false, false);
    box->size = {2, 1, 2};
    box->transform().SetEulerAngles({0, 45, 0});
    auto* ground = Make<PlaneCollider>("ground", {0, -1, 0}, false, false);
    struct Case {
        const char* name;
        Ray ray;
        const char* first;
        float distance;
    };
    const Case cases[] = {
        // Turned 45 degrees the box reaches x = 1.414 on its diagonal.
        {"corner of the turned box", Ray({1.3f, 5, 0}, {0, -1, 0}), "box", 4.5f},
        {"past the corner", Ray({1.5f, 5, 0}, {0, -1, 0}), "ground", 6.0f},
        {"plane from below", Ray({30, -4, 0}, {0, 1, 0}), "ground", 3.0f},
        {"parallel to the plane", Ray({30, 0, 0}, {1, 0, 0}), nullptr, 0},
        {"starting inside the box", Ray({0, 0, 0}, {1, 0, 0}), nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        bool any = Physics::Raycast(c.ray, hit);
        ASSERT_EQ(any, c.first != nullptr);
        if (!any) continue;
        EXPECT_EQ(hit.collider->gameObject().name, c.first);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    }
    // Scaled, the box reaches 3 along its own z axis, which the turn points toward (0.707, 0.707).
    // The point (2, 2) lies 2.83 along it, inside now but outside the unscaled reach of 1.
    box->transform().SetLocalScale({1, 1, 3});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({2, 5, 2}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.collider, box);
    ground->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(Ray({30, 5, 0}, {0, -1, 0}), hit));
}

// ---------------------------------------------------------------------------------------------
// Sphere overlaps

TEST_F(PhysicsTest, OverlapSphereFindsGroundShapesOfNowInCreationOrderWithinMaskAndBuffer) {
    // Unturned, the box would begin at x = 3. Its turned corner at 2.586 is why a radius of 2.7
    // finds it and 2.5 does not.
    auto* box = Make<BoxCollider>("box", {4, 0, 0}, false, false);  // a plain collider, no body
    box->size = {2, 1, 2};
    box->transform().SetEulerAngles({0, 45, 0});  // its corner reaches x = 4 - 1.414
    auto* ball = Make<SphereCollider>("ball", {0, 9, 0}, true, true);  // high up: heights are not compared
    ball->radius = 0.5f;
    auto* capsule = Make<CapsuleCollider>("capsule", {-2, 0, 0}, true, false);
    capsule->radius = 0.5f;
    capsule->transform().SetLocalScale({2, 1, 1});  // radius 1 on the ground
    capsule->gameObject().layer = 3;
    Make<PlaneCollider>("ground", {0, 0, 0}, false, false);  // planes are never found
    auto* off = Make<SphereCollider>("off", {0, 0, 0}, true, false);
    off->SetEnabled(false);
    struct Case {
        const char* name;
        Vector3 at;
        float radius;
        int mask;
        size_t capacity;
        std::vector<std::string> found;
    };
    // The capsule row reaches from -3.8 to -2.9, which touches a radius of 1 around -2 but not the
    // unscaled 0.5. A full buffer keeps "box" although "ball" is closer: unlike RaycastAll, the
    // overlap does not sort by distance. Radius 0 still finds a shape around the point, while a
    // negative radius finds nothing.
    const Case cases[] = {
        {"everything in reach", {0, 0, 0}, 2.7f, Physics::kAllLayers, 8, {"box", "ball", "capsule"}},
        {"short of the turned box's corner", {0, 0, 0}, 2.5f, Physics::kAllLayers, 8, {"ball", "capsule"}},
        {"the capsule by its scaled radius", {-3.8f, 0, 0}, 0.9f, Physics::kAllLayers, 8, {"capsule"}},
        {"a full buffer keeps the earliest made", {0, 0, 0}, 2.7f, Physics::kAllLayers, 2, {"box", "ball"}},
        {"mask without layer 3", {0, 0, 0}, 2.7f, ~(1 << 3), 8, {"box", "ball"}},
        {"radius 0 at a centre", {0, -5, 0}, 0.0f, Physics::kAllLayers, 8, {"ball"}},
        {"negative radius", {0, 0, 0}, -1.0f, Physics::kAllLayers, 8, {}},
        {"empty buffer", {0, 0, 0}, 2.7f, Physics::kAllLayers, 0, {}},
    };
    auto names = [](const Case& c) {
        std::vector<Collider*> buffer(c.capacity);
        const int n = Physics::OverlapSphereNonAlloc(c.at, c.radius, buffer, c.mask);
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) out.push_back(buffer[static_cast<size_t>(i)]->gameObject().name);
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(names(c), c.found);
    }
    // Moved after the last step: the query reads where the collider stands now.
    ball->transform().SetPosition({20, 0, 0});
    // No frame runs between the move and the query. The expected list in this row is empty because
    // the lambda does not read it.
    EXPECT_EQ(names({"moved", {20, 0, 0}, 0.1f, Physics::kAllLayers, 8, {}}), std::vector<std::string>{"ball"});
}
