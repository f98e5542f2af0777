/*
 * Tests the order of a runtime frame and what happens when callbacks or components change a list
 * that is being walked. The first test logs component methods and phase hooks into one string. The
 * middle part runs the same scenario against runtime hooks and UI event listeners through a common
 * interface, and compares the letters the callbacks write over two runs. The last part pauses the
 * application and adds components from inside an update.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/UiEvent.h"

using namespace engine;

namespace {

// ---------------------------------------------------------------------------------------------
// Frame order

class PhaseProbe : public Component {
public:
    explicit PhaseProbe(std::string* log) : m_Log(log) {}
    // Each method appends its own name, so comparing the whole string checks the order and also
    // that nothing ran twice or was left out.
    void FixedUpdate() override { *m_Log += "FixedUpdate "; }
    void Start() override { *m_Log += "Start "; }
    void Update() override { *m_Log += "Update "; }
    void LateUpdate() override { *m_Log += "LateUpdate "; }
    void OnGUI() override { *m_Log += "OnGUI "; }

private:
    std::string* m_Log;
};

TEST(PlayerLoopTest, HooksRunInTheirPhaseInTheOrderTheyWereAdded) {
    Runtime rt;
    std::string log;
    GameObject::Create("probe")->AddComponent<PhaseProbe>(&log);
    // Added against the frame order, so that a hook run by adding order instead of by phase shows.
    const std::pair<FramePhase, const char*> hooks[] = {
        {FramePhase::EndOfFrame, "end"}, {FramePhase::Gui, "gui"},     {FramePhase::Late, "late"},
        {FramePhase::Animation, "anim"}, {FramePhase::Navigation, "nav"}, {FramePhase::Tweens, "tween"},
        {FramePhase::Physics, "phys"},   {FramePhase::Input, "input"},    {FramePhase::Input, "input2"},
    };
    for (const auto& [phase, name] : hooks) rt.AddHook(phase, [&log, name = std::string(name)] { log += name + " "; });
    // 0.01 s is too short for a fixed step, so neither FixedUpdate nor the physics hook runs. The
    // next frame brings the total to 0.025 s, enough for one, and Start does not come again.
    rt.Step(0.01f);  // no fixed step yet; the probe starts
    EXPECT_EQ(log, "input input2 Start Update tween nav anim LateUpdate late OnGUI gui end ");
    log.clear();
    rt.Step(0.015f);  // one fixed step
    EXPECT_EQ(log, "input input2 FixedUpdate phys Update tween nav anim LateUpdate late OnGUI gui end ");
}

// ---------------------------------------------------------------------------------------------
// Callbacks that change their own list while it runs

// One list under test: the runtime's hooks of one phase, or a UI event's listeners.
struct CallbackTarget {
    // The targets are deleted through this base, and the virtual functions also allow the
    // dynamic_cast that names the target in a failure.
    virtual ~CallbackTarget() = default;
    virtual uint64_t Add(std::function<void()> fn) = 0;
    virtual void Remove(uint64_t id) = 0;
    virtual void RemoveAll(const std::vector<uint64_t>& ids) = 0;
    virtual void Run() = 0;
};

struct HookTarget : CallbackTarget {
    Runtime rt;
    uint64_t Add(std::function<void()> fn) override {
        return static_cast<uint64_t>(rt.AddHook(FramePhase::Tweens, std::move(fn)));
    }
    void Remove(uint64_t id) override { rt.RemoveHook(static_cast<int>(id)); }
    // Hooks are removed one by one through their ids, while the listener version ignores the ids
    // and clears the event in a single call.
    void RemoveAll(const std::vector<uint64_t>& ids) override {
        for (uint64_t id : ids) Remove(id);
    }
    void Run() override { rt.Step(1.0f / 60.0f); }
};

struct ListenerTarget : CallbackTarget {
    UiEvent<> event;
    uint64_t Add(std::function<void()> fn) override { return event.AddListener(std::move(fn)); }
    void Remove(uint64_t id) override { event.RemoveListener(id); }
    void RemoveAll(const std::vector<uint64_t>&) override { event.RemoveAllListeners(); }
    void Run() override { event.Invoke(); }
};

enum class Act { Nothing, RemoveItself, RemoveNext, RemovePrevious, AddTwo, RemoveAll, RunAgain };

// Callbacks A, B, C; B acts on its first call. Each callback writes its letter after acting, from
// its own captures: a callback destroyed or moved while it runs would show under the sanitizers.
struct Scenario {
    Scenario(CallbackTarget& t, Act a) : target(t), act(a) {}
    CallbackTarget& target;
    Act act;
    std::string log;
    std::vector<uint64_t> ids;
    bool acted = false;

    void Call(int index) {
        if (index == 1 && !acted) {
            // Set before acting: RunAgain calls back into this function for B, which would
            // otherwise run the target again without end.
            acted = true;
            switch (act) {
                case Act::Nothing: break;
                case Act::RemoveItself: target.Remove(ids[1]); break;
                case Act::RemoveNext: target.Remove(ids[2]); break;
                case Act::RemovePrevious: target.Remove(ids[0]); break;
                case Act::AddTwo:
                    // The added callbacks write a small d, which tells them apart from A, B and C.
                    // Their ids are not kept, as nothing removes them.
                    for (int i = 0; i < 2; ++i) target.Add([this] { log += 'd'; });
                    break;
                case Act::RemoveAll: target.RemoveAll(ids); break;
                case Act::RunAgain: target.Run(); break;
            }
        }
        // Written after the action, so a nested run logs first: A, then the inner ABC, then the
        // outer B and C give AABCBC.
        log += static_cast<char>('A' + index);
    }
    // The ids are stored in adding order, so ids[0] belongs to A. The callbacks hold this, so the
    // target must not run once the scenario is gone; each target serves one scenario only.
    std::string RunTwice() {
        for (int i = 0; i < 3; ++i) ids.push_back(target.Add([this, i] { Call(i); }));
        target.Run();
        log += '|';
        target.Run();
        return log;
    }
};

TEST(PlayerLoopTest, CallbacksChangedWhileTheyRunAreCalledOnceOrNotAtAll) {
    struct Case {
        const char* name;
        Act act;
        const char* expected;  // first run | second run
        bool listenersOnly;    // a frame cannot run inside one of its hooks
    };
    // A removal counts at once, an addition only from the next run. Removing C from B gives AB in
    // the same run, removing A comes too late for it to miss the first run, and the two added
    // callbacks appear only after the bar.
    const Case cases[] = {
        {"nothing changes", Act::Nothing, "ABC|ABC", false},
        {"B removes itself", Act::RemoveItself, "ABC|AC", false},
        {"B removes the next one", Act::RemoveNext, "AB|AB", false},
        {"B removes the one before", Act::RemovePrevious, "ABC|BC", false},
        {"B adds two, called from the next run", Act::AddTwo, "ABC|ABCdd", false},
        {"B removes all", Act::RemoveAll, "AB|", false},
        {"B raises the event again", Act::RunAgain, "AABCBC|ABC", true},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<CallbackTarget>> targets;
        if (!c.listenersOnly) targets.push_back(std::make_unique<HookTarget>());
        targets.push_back(std::make_unique<ListenerTarget>());
        for (auto& target : targets) {
            SCOPED_TRACE(std::string(c.name) + (dynamic_cast<HookTarget*>(target.get()) ? " (hooks)" : " (listeners)"));
            Scenario s(*target, c.act);
            EXPECT_EQ(s.RunTwice(), c.expected);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Component walks inside component walks

class Counter : public Component {
public:
    void Update() override { ++updates; }
    void OnApplicationPause(bool) override { ++pauses; }
    int updates = 0;
    int pauses = 0;
};

// On its armed update: adds components, then pauses the application while the updates run.
class Pauser : public Component {
public:
    // Growing the component list and then pausing starts a second walk inside the update walk. The
    // flag is cleared first, so this happens in one update only.
    void Update() override {
        if (!armed) return;
        armed = false;
        for (int i = 0; i < 64; ++i) added.push_back(GameObject::Create("added")->AddComponent<Counter>());
        gameObject().runtime().Pause(true);
    }
    bool armed = false;
    std::vector<Counter*> added;
};

TEST(PlayerLoopTest, PausingFromAnUpdateLeavesTheUpdateWalkIntact) {
    Runtime rt;
    auto* pauser = GameObject::Create("pauser")->AddComponent<Pauser>();
    std::vector<Counter*> counters;
    // Created after the pauser and in large number, so that much of the update walk can still be
    // ahead when the pause cuts in.
    for (int i = 0; i < 300; ++i) counters.push_back(GameObject::Create("c")->AddComponent<Counter>());
    // The pauser is still unarmed here, so this frame gives the counters their first, undisturbed
    // update.
    rt.Step(1.0f / 60.0f);
    pauser->armed = true;
    rt.Step(1.0f / 60.0f);
    // Two updates in two frames mean the nested walk made the outer one neither skip nor repeat a
    // counter.
    for (Counter* c : counters) {
        EXPECT_EQ(c->updates, 2);
        EXPECT_EQ(c->pauses, 1);
    }
    // Components added during the walk already hear the pause, although their own updates have not
    // begun.
    for (Counter* c : pauser->added) {
        EXPECT_EQ(c->updates, 0) << "starts next frame";
        EXPECT_EQ(c->pauses, 1);
    }
}

}  // namespace
