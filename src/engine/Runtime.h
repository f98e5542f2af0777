#pragma once
// The runtime: owns the scene and runs the player loop. One frame, in this order:
//   1. Input        the main-thread action queue is drained, then input hooks
//   2. Physics      fixed steps (1/60 s by default) for the scaled time that passed: FixedUpdate,
//                   physics hooks (trigger enter, stay, exit: Collider.h), routines waiting for
//                   the fixed step
//   3. Start        Start on components enabled since the last frame
//   4. Update       Update on every active and enabled component, lower ExecutionOrder first
//                   (the controller host runs first), then creation order
//   5. Routines     routines whose wait is over are resumed
//   6. Delayed      delayed calls that are due run
//   7. Tweens       tween hooks
//   8. Navigation   navigation hooks (agents move toward their destinations: NavMeshAgent.h)
//   9. Animation    animation hooks (animators advance; their events run game code: Animator.h)
//  10. Late         LateUpdate, then late hooks (camera)
//  11. GUI          OnGUI, then GUI hooks
//  12. EndOfFrame   routines waiting for the end of the frame, then end-of-frame hooks
//  13. Destroy      objects and components whose destroy was asked for are removed
// Every call into game code is guarded: an exception is logged and ends that call only.
// Component walks go over the components that existed when the walk began. Hooks of one phase run
// in the order they were added; a hook added while hooks run first runs at the next walk of its
// phase, and a removed one is not called again. A steady frame allocates nothing.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/CallbackList.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Time.h"

namespace engine {

enum class FramePhase { Input, Physics, Update, Tweens, Navigation, Animation, Late, Gui, EndOfFrame, Count };

class Runtime {
public:
    // The runtime becomes the current one (used by GameObject::Create, Time, ...). At most one
    // exists at a time. Without a clock it uses a manual clock that Step advances.
    explicit Runtime(std::unique_ptr<IClock> clock = nullptr);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* Current();
    static Runtime& Require();

    // Runs one frame with the time read from the clock.
    void Frame();
    // Manual clock: advances it by `seconds`, then runs one frame. Fails on a real clock.
    void Step(float seconds);
    // Steps frames of `frameSeconds` until `seconds` have passed (at least one frame).
    void StepFor(float seconds, float frameSeconds = 1.0f / 60.0f);
    ManualClock* manualClock() { return m_ManualClock; }

    // Scene building: while loading, Awake and OnEnable are held back and delivered, in creation
    // order, when loading ends, so that every object of the scene exists when the first Awake runs.
    void BeginLoad();
    void EndLoad();
    bool isLoading() const { return m_LoadDepth > 0; }

    const std::vector<GameObject*>& roots() const { return m_Roots; }
    // First component of type T in the scene (roots in order, depth-first).
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto* r : m_Roots)
            if (!r->m_DestroyRequested)
                if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto* r : m_Roots)
            if (!r->m_DestroyRequested)
                for (auto* t : r->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
        return out;
    }
    GameObject* Find(const std::string& name) const;

    // Routines.
    RoutineId StartRoutine(Component* owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines(Component* owner);
    bool IsRoutineRunning(RoutineId id) const;
    size_t RoutineCount() const;

    // Delayed calls: run once after `seconds` of scaled (or real) time; dropped with their owner.
    uint64_t Delay(Component* owner, float seconds, std::function<void()> action, bool realTime = false);
    void CancelDelay(uint64_t id);
    void CancelDelays(Component* owner);
    size_t DelayCount() const;

    // Phase hooks for engine subsystems (tweens, physics, GUI, input sources).
    int AddHook(FramePhase phase, std::function<void()> hook);
    void RemoveHook(int id);

    // Application callbacks.
    void Pause(bool paused);
    void Focus(bool focused);
    void Quit();
    bool isQuitting() const { return m_Quitting; }

    int targetFrameRate = -1;
    bool isEditor = false;

    TimeState& time() { return m_Time; }
    const TimeState& time() const { return m_Time; }

    // Runs `fn` with the exception boundary; `where` names the call in the log.
    template <class F>
    static void Guard(const char* where, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            LogGuarded(where, &e);
        } catch (...) {
            LogGuarded(where, nullptr);
        }
    }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class Routine;
    friend void detail::SetCurrentWait(WaitKind, double, std::function<bool()>);
    friend void detail::PushCurrentChild(std::coroutine_handle<Routine::promise_type>);

    struct RoutineEntry;
    struct DelayEntry {
        uint64_t id;
        Handle<Component> owner;
        bool hasOwner;
        bool realTime;
        int64_t dueNs;
        std::function<void()> action;
        bool cancelled = false;
    };

    static void LogGuarded(const char* where, const std::exception* e);

    // Scene bookkeeping (GameObject and Component call these).
    GameObject* NewObject(std::string name, GameObject* parent);
    void RegisterComponent(Component* c);
    void OnHierarchyActivityChanged(GameObject& root, bool wasActive);
    void DeliverAwakeAndEnable(Component* c);
    void DeliverDisable(Component* c);
    void RequestDestroy(Object* o);
    void SetRootIndex(GameObject* g, int index);
    void AddRoot(GameObject* g);
    void RemoveRoot(GameObject* g);

    void AdvanceTime(int64_t unscaledDeltaNs);
    void RunHooks(FramePhase phase);
    void RunFixedSteps();
    void ResumeRoutines(WaitKind phase);
    void RunDelays();
    // Calls `call(component)` under the guard named `where` for each component of the update
    // order for which `take` holds, over a snapshot taken when the walk begins. Walks may nest
    // (an Update that pauses or quits the application): each depth has its own snapshot.
    template <class Call>
    void WalkComponents(const char* where, bool (*take)(const Component&), Call&& call);
    static bool IsRunning(const Component& c);  // started, not being destroyed, active and enabled
    static bool IsAwoken(const Component& c);   // awoken and not being destroyed
    void FlushDestroys();
    void DestroyNow(GameObject* g);
    void DestroyComponentNow(Component* c);
    bool ResumeEntry(RoutineEntry& e);
    bool OwnerGone(const RoutineEntry& e) const;

    std::unique_ptr<IClock> m_Clock;
    ManualClock* m_ManualClock = nullptr;
    int64_t m_LastClockNs = 0;
    bool m_FirstFrame = true;
    TimeState m_Time;

    std::vector<std::unique_ptr<GameObject>> m_Objects;  // every live object
    std::vector<GameObject*> m_Roots;                      // scene order of root objects
    std::vector<Component*> m_Components;                  // update order
    std::deque<std::vector<Component*>> m_Walks;           // reused snapshots, one per walk depth
    size_t m_WalkDepth = 0;
    std::vector<Component*> m_PendingLoad;                 // awakes held back while loading
    std::vector<Object*> m_DestroyQueue;
    int m_LoadDepth = 0;
    bool m_ComponentsDirty = false;

    std::vector<std::unique_ptr<RoutineEntry>> m_Routines;
    std::vector<RoutineEntry*> m_RoutineWalk;
    RoutineEntry* m_CurrentRoutine = nullptr;
    bool m_WalkingRoutines = false;  // ResumeRoutines' walk is running: stopped routines wait for its sweep
    uint64_t m_NextRoutineId = 1;

    std::vector<DelayEntry> m_Delays;
    std::vector<DelayEntry> m_DelayWalk;
    uint64_t m_NextDelayId = 1;

    CallbackList<void()> m_Hooks;  // ordered by phase
    bool m_Quitting = false;
};

}  // namespace engine
