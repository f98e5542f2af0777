/*
 * Runs game objects through whole frames and checks when their components are called, how
 * transforms combine and how the pool hands instances out. Probe components append "tag.call"
 * entries to one shared trace vector, so a test can compare the exact order of lifecycle calls.
 * The fixture points the global at its own vector before a test and owns the Runtime, whose Step
 * plays one frame: Start, Update and the delayed destruction happen there, while Awake and
 * OnEnable can run without a frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ObjectPool.h"
#include "engine/Runtime.h"

using namespace engine;

namespace {
// Null between tests, and Note then records nothing.
std::vector<std::string>* g_Trace = nullptr;

class Probe : public Cloneable<Probe> {
public:
    explicit Probe(std::string tag = "p", int order = 0) : m_Tag(std::move(tag)), m_Order(order) {}
    int ExecutionOrder() const override { return m_Order; }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        // Counted before the throw, so an Update that fails still shows as having run.
        ++updates;
        Note("Update");
        if (throwInUpdate) throw std::runtime_error("boom from " + m_Tag);
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    int updates = 0;
    bool throwInUpdate = false;
    int payload = 0;

private:
    void Note(const char* what) {
        if (g_Trace) g_Trace->push_back(m_Tag + "." + what);
    }
    std::string m_Tag;
    int m_Order;
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pool is one shared instance, so free counts left by an earlier test would otherwise
        // show up here.
        ObjectPool::ResetForTests();
        g_Trace = &trace;
    }
    // Runs before rt is destroyed, so calls made while the Runtime shuts down are not recorded.
    void TearDown() override { g_Trace = nullptr; }
    std::vector<std::string> trace;
    Runtime rt;
};
}  // namespace

TEST_F(SceneTest, DestroyTakesEffectAtTheEndOfTheFrameAndHandlesReadAsGone) {
    GameObject* g = GameObject::Create("unit");
    Probe* p = g->AddComponent<Probe>();
    Handle<GameObject> hg = g;
    Handle<Probe> hp = p;
    GameObject::Destroy(g);
    EXPECT_TRUE(hg) << "still alive until the frame ends";
    GameObject::Destroy(g);  // twice is harmless
    rt.Step(0.016f);
    EXPECT_FALSE(hg);
    EXPECT_FALSE(hp);
    EXPECT_EQ(hp.Get(), nullptr);
    EXPECT_EQ(trace.back(), "p.OnDestroy");
}

TEST_F(SceneTest, LifecycleFollowsActivityInTheHierarchy) {
    GameObject* parent = GameObject::Create("parent");
    // The parent must be inactive before the Probe is added, or AddComponent would wake it at
    // once.
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", parent);
    child->AddComponent<Probe>("c");
    EXPECT_TRUE(trace.empty()) << "nothing wakes under an inactive parent";
    parent->SetActive(true);
    // Both calls come from SetActive itself; Start waits for the first frame and so lands at index
    // 2.
    EXPECT_EQ(trace, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    rt.Step(0.016f);
    EXPECT_EQ(trace[2], "c.Start");
    EXPECT_EQ(trace[3], "c.Update");
    trace.clear();
    parent->SetActive(false);
    rt.Step(0.016f);
    EXPECT_EQ(trace, (std::vector<std::string>{"c.OnDisable"}));
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
}

TEST_F(SceneTest, LoadingHoldsAwakeBackUntilTheSceneExists) {
    rt.BeginLoad();
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Probe>("a");
    GameObject::Create("b", a)->AddComponent<Probe>("b");
    EXPECT_TRUE(trace.empty());
    // EndLoad finishes Awake and OnEnable for one object before it goes on to the next.
    rt.EndLoad();
    EXPECT_EQ(trace, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
}

TEST_F(SceneTest, AnExceptionEndsOnlyThatCallAndTheNextFrameRuns) {
    LogCapture log;
    GameObject* g = GameObject::Create("g");
    Probe* bad = g->AddComponent<Probe>("bad");
    Probe* good = g->AddComponent<Probe>("good");
    bad->throwInUpdate = true;
    rt.Step(0.016f);
    rt.Step(0.016f);
    // Two updates mean that the first throw did not disable the component; good comes after bad in
    // the order, so its count shows that the frame went on.
    EXPECT_EQ(bad->updates, 2);
    EXPECT_EQ(good->updates, 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom from bad"));
}

TEST_F(SceneTest, UpdatesRunByExecutionOrderThenCreationOrder) {
    GameObject* g = GameObject::Create("g");
    g->AddComponent<Probe>("late", 5);
    g->AddComponent<Probe>("first", 0);
    g->AddComponent<Probe>("host", -1000);
    g->AddComponent<Probe>("second", 0);
    rt.Step(0.016f);
    std::vector<std::string> updates;
    for (auto& t : trace)
        if (t.ends_with(".Update")) updates.push_back(t);
    EXPECT_EQ(updates, (std::vector<std::string>{"host.Update", "first.Update", "second.Update", "late.Update"}));
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPose) {
    GameObject* a = GameObject::Create("a");
    a->transform().SetPosition({10, 0, 0});
    a->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    a->transform().SetLocalScale({2, 2, 2});
    GameObject* b = GameObject::Create("b");
    b->transform().SetPosition({1, 2, 3});
    // By default the local values are recomputed: b gets local position (-1.5, 1, -4.5) and local
    // scale 0.5 under a's scale of 2.
    b->transform().SetParent(&a->transform());
    Vector3 p = b->transform().position();
    EXPECT_NEAR(p.x, 1, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(p.z, 3, 1e-4);
    EXPECT_NEAR(b->transform().lossyScale().x, 1, 1e-5);
    // With false the local values stay as they are, so without a parent b stands at (-1.5, 1,
    // -4.5).
    b->transform().SetParent(nullptr, false);
    EXPECT_NE(b->transform().position(), p);
}

TEST_F(SceneTest, EulerAnglesApplyZThenXThenY) {
    // The order matters: with y applied first, forward would become +x, which the x turn leaves
    // alone, and f.y would be 0.
    Quaternion q = Quaternion::Euler(90, 90, 0);
    Vector3 f = q * Vector3::Forward();  // x 90 turns forward to down, y 90 keeps it down
    EXPECT_NEAR(f.y, -1, 1e-5);
    Vector3 r = Quaternion::Euler(0, 90, 0) * Vector3::Forward();
    EXPECT_NEAR(r.x, 1, 1e-5);  // left-handed: +90 about y turns +z to +x
    Vector3 e = Quaternion::Euler(10, 20, 30).EulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-3);
    EXPECT_NEAR(e.y, 20, 1e-3);
    EXPECT_NEAR(e.z, 30, 1e-3);
}

TEST_F(SceneTest, PoolReusesInstancesAndASecondReturnIsHarmless) {
    GameObject* tmpl = GameObject::Create("unit");
    tmpl->SetActive(false);
    tmpl->AddComponent<Probe>("t")->payload = 7;
    GameObject::Create("arm", tmpl);
    auto& pool = ObjectPool::Instance();
    pool.CreatePool(tmpl, 2);
    EXPECT_EQ(pool.FreeCount(tmpl), 2u);
    GameObject* parent = GameObject::Create("board");
    GameObject* a = pool.Take(tmpl, parent);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->parent(), parent);
    EXPECT_EQ(a->GetComponent<Probe>()->payload, 7);
    EXPECT_NE(a->FindChild("arm"), nullptr);
    EXPECT_TRUE(pool.Return(a));
    // The second return also reports true but does not list the instance twice; the count stays 2
    // instead of 3.
    EXPECT_TRUE(pool.Return(a));
    EXPECT_EQ(pool.FreeCount(tmpl), 2u);
    EXPECT_FALSE(a->activeInHierarchy());
    EXPECT_EQ(pool.Take(tmpl), a);
    GameObject* stranger = GameObject::Create("stranger");
    EXPECT_FALSE(pool.Return(stranger));
}
