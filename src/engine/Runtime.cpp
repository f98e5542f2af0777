/*
 * Drives a scene of objects and components one frame at a time, together with their coroutines and
 * delayed calls. A frame reads the clock, advances scaled and unscaled time, walks the components
 * and resumes waiting routines in a fixed order, and frees what was marked for destruction at its
 * end. Awaiting inside a routine writes the wait into the entry being resumed, and later walks
 * compare it with the same clocks. Callbacks may start, stop, cancel or destroy things during a
 * walk, so lists are copied or entries are only marked and swept later.
 */
#include "engine/Runtime.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"

namespace engine {
namespace {
// Set at the end of the constructor and cleared at the end of the destructor, so teardown
// callbacks can still reach the runtime.
Runtime* g_Current = nullptr;
}

// One started routine with its nested routines. The entry owns only the root frame: a nested frame
// belongs to the Routine object being awaited, so destroying the root releases the nested ones
// too.
struct Runtime::RoutineEntry {
    uint64_t id = 0;
    Handle<Component> owner;
    // Tells a routine started without an owner from one whose owner has since died; the handle is
    // empty in both cases.
    bool hasOwner = false;
    Routine::Handle root;
    std::vector<Routine::Handle> stack;  // back() runs
    WaitKind wait = WaitKind::None;
    // Absolute time on the scaled or the unscaled clock, depending on the wait kind; the other
    // kinds leave it alone.
    int64_t wakeNs = 0;
    int64_t waitFrame = 0;
    std::function<bool()> predicate;
    bool done = false;
    // A stop request. The frame may be executing or listed in a walk at that moment, so destroying
    // it can be left to ResumeRoutines or StartRoutine.
    bool stopped = false;
    bool running = false;
};

// ---------------------------------------------------------------------------------------------
// Routine plumbing

namespace detail {
void SetCurrentWait(WaitKind kind, double seconds, std::function<bool()> predicate) {
    Runtime* rt = Runtime::Current();
    if (!rt || !rt->m_CurrentRoutine) return;
    auto& e = *rt->m_CurrentRoutine;
    e.wait = kind;
    // Remembering the frame keeps a routine that waits during this frame from being resumed again
    // in it by the NextFrame pass.
    e.waitFrame = rt->m_Time.frameCount;
    e.predicate = std::move(predicate);
    int64_t span = Time::SecondsToNanoseconds(seconds);
    // With scaledNs at 2,000,000,000, a wait of 0.5 seconds gives a wakeNs of 2,500,000,000.
    if (kind == WaitKind::ScaledSeconds) e.wakeNs = rt->m_Time.scaledNs + span;
    if (kind == WaitKind::RealSeconds) e.wakeNs = rt->m_Time.unscaledNs + span;
}

void PushCurrentChild(Routine::Handle child) {
    Runtime* rt = Runtime::Current();
    if (!rt || !rt->m_CurrentRoutine) return;
    rt->m_CurrentRoutine->stack.push_back(child);
    // The child's own first wait overwrites this. If the child ends without waiting, ResumeEntry
    // pops it and continues the parent.
    rt->m_CurrentRoutine->wait = WaitKind::Child;
}
}  // namespace detail

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<>) {
    Runtime* rt = Runtime::Current();
    if (!rt || !rt->m_CurrentRoutine) {
        // Awaited outside the scheduler: run it to its first wait and resume nothing.
        return std::noop_coroutine();
    }
    detail::PushCurrentChild(m_Handle);
    // Transfers control straight into the child, so it starts without waiting for a frame.
    return m_Handle;
}

// ---------------------------------------------------------------------------------------------

Runtime::Runtime(std::unique_ptr<IClock> clock) {
    if (g_Current) throw std::logic_error("a runtime already exists");
    if (!clock) {
        auto manual = std::make_unique<ManualClock>();
        m_ManualClock = manual.get();
        clock = std::move(manual);
    } else {
        // A manual clock passed in by the caller is recognised too, so Step works with it.
        m_ManualClock = dynamic_cast<ManualClock*>(clock.get());
    }
    m_Clock = std::move(clock);
    m_LastClockNs = m_Clock->NowNanoseconds();
    m_Components.reserve(256);
    g_Current = this;
}

Runtime::~Runtime() {
    // Coroutine frames go before the scene, as their locals may refer to objects in it.
    for (auto& r : m_Routines) {
        if (r->root) r->root.destroy();
    }
    m_Routines.clear();
    m_Delays.clear();
    // A copy, because teardown callbacks can change m_Roots, for example by creating an object.
    auto roots = m_Roots;
    for (auto* r : roots) Guard("scene teardown", [&] { DestroyNow(r); });
    m_Objects.clear();
    g_Current = nullptr;
}

Runtime* Runtime::Current() { return g_Current; }

Runtime& Runtime::Require() {
    if (!g_Current) throw std::logic_error("no runtime: create an engine::Runtime first");
    return *g_Current;
}

void Runtime::LogGuarded(const char* where, const std::exception* e) {
    if (e)
        Log::Exception(where, *e);
    else
        Log::UnknownException(where);
}

// ---------------------------------------------------------------------------------------------
// Scene

GameObject* Runtime::NewObject(std::string name, GameObject* parent) {
    auto obj = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject* raw = obj.get();
    m_Objects.push_back(std::move(obj));
    if (parent) {
        raw->m_Transform.m_Parent = &parent->m_Transform;
        parent->m_Transform.m_Children.push_back(&raw->m_Transform);
    } else {
        m_Roots.push_back(raw);
    }
    return raw;
}

void Runtime::AddRoot(GameObject* g) { m_Roots.push_back(g); }

void Runtime::RemoveRoot(GameObject* g) { std::erase(m_Roots, g); }

void Runtime::SetRootIndex(GameObject* g, int index) {
    // Erasing first makes the index count among the other roots. With three roots and index 9, two
    // remain, the index is clamped to 2 and the object ends up last.
    std::erase(m_Roots, g);
    index = std::clamp(index, 0, static_cast<int>(m_Roots.size()));
    m_Roots.insert(m_Roots.begin() + index, g);
}

GameObject* Runtime::Find(const std::string& name) const {
    // Active objects only, roots first, then depth-first.
    std::vector<const GameObject*> stack(m_Roots.rbegin(), m_Roots.rend());
    while (!stack.empty()) {
        const GameObject* g = stack.back();
        stack.pop_back();
        // Skipping an object skips its whole subtree, since its children are not pushed.
        if (!g->m_ActiveSelf || g->m_DestroyRequested) continue;
        if (g->name == name) return const_cast<GameObject*>(g);
        auto& ch = g->m_Transform.children();
        // Pushed in reverse so that the first child is popped first.
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
    return nullptr;
}

void Runtime::RegisterComponent(Component* c) {
    int order = c->ExecutionOrder();
    // upper_bound puts a newcomer behind those of equal order, so registration order decides ties:
    // a new 0 among 0, 0, 10 goes to index 2.
    auto it = std::upper_bound(m_Components.begin(), m_Components.end(), order,
                               [](int o, Component* x) { return x && o < x->ExecutionOrder(); });
    // Null slots (destroyed, not yet compacted) don't take part in the ordering.
    m_Components.insert(it, c);
}

// Brings a component as far as its state allows and may be called repeatedly: Awake runs once, and
// OnEnable once until the next OnDisable. On an inactive object nothing happens until
// OnHierarchyActivityChanged calls again.
void Runtime::DeliverAwakeAndEnable(Component* c) {
    if (c->m_DestroyRequested) return;
    // During a load callbacks wait until the outermost EndLoad, so no Awake delivered here sees a
    // half-built scene. The search keeps a component from being queued twice.
    if (m_LoadDepth > 0) {
        if (std::find(m_PendingLoad.begin(), m_PendingLoad.end(), c) == m_PendingLoad.end())
            m_PendingLoad.push_back(c);
        return;
    }
    if (!c->m_GameObject->activeInHierarchy()) return;
    if (!c->m_Awoken) {
        // Set before the call, so an Awake that toggles its own object does not run a second time.
        c->m_Awoken = true;
        Guard("Awake", [&] { c->Awake(); });
    }
    // All conditions are tested again, because Awake may have disabled, deactivated or destroyed
    // the component.
    if (c->m_Enabled && !c->m_EnabledCalled && !c->m_DestroyRequested && c->m_GameObject->activeInHierarchy()) {
        c->m_EnabledCalled = true;
        Guard("OnEnable", [&] { c->OnEnable(); });
    }
}

// Runs OnDisable only to match an earlier OnEnable, so a component that was never enabled gets
// neither.
void Runtime::DeliverDisable(Component* c) {
    if (!c->m_EnabledCalled) return;
    c->m_EnabledCalled = false;
    Guard("OnDisable", [&] { c->OnDisable(); });
}

// The caller passes the activity from before its change; a switch under an inactive parent alters
// nothing and returns early.
void Runtime::OnHierarchyActivityChanged(GameObject& root, bool wasActive) {
    bool now = root.activeInHierarchy();
    if (now == wasActive) return;
    // Every object below that is active by itself changes with the root.
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // A child switched off by itself was inactive before and stays so, and its subtree with
        // it.
        if (g != &root && !g->m_ActiveSelf) continue;
        // An index loop, since a callback may add components to this object and move the vector's
        // storage.
        for (size_t i = 0; i < g->m_Components.size(); ++i) {
            Component* c = g->m_Components[i].get();
            if (now) {
                DeliverAwakeAndEnable(c);
            } else {
                DeliverDisable(c);
                StopAllRoutines(c);
            }
        }
        auto& ch = g->m_Transform.children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
}

void Runtime::BeginLoad() { ++m_LoadDepth; }

void Runtime::EndLoad() {
    // An EndLoad without a BeginLoad is ignored, which keeps the depth from dropping below zero.
    if (m_LoadDepth == 0) return;
    if (--m_LoadDepth > 0) return;
    // Taken out first, because an Awake may begin another load and fill m_PendingLoad again while
    // this loop runs.
    auto pending = std::move(m_PendingLoad);
    m_PendingLoad.clear();
    for (auto* c : pending) DeliverAwakeAndEnable(c);
}

// Only marks and queues. The object stays allocated until FlushDestroys, and the mark keeps it
// from being queued twice.
void Runtime::RequestDestroy(Object* o) {
    if (o->m_DestroyRequested) return;
    o->m_DestroyRequested = true;
    m_DestroyQueue.push_back(o);
}

// Runs the last callbacks while the component is still attached, then removes what refers to it.
// Erasing it from its object's list frees it, so that step must come last.
void Runtime::DestroyComponentNow(Component* c) {
    DeliverDisable(c);
    if (c->m_Awoken) Guard("OnDestroy", [&] { c->OnDestroy(); });
    StopAllRoutines(c);
    CancelDelays(c);
    // The slot is nulled and FlushDestroys compacts the list later, in one pass for all the
    // components destroyed.
    for (auto& slot : m_Components)
        if (slot == c) slot = nullptr;
    m_ComponentsDirty = true;
    std::erase(m_PendingLoad, c);
    auto& list = c->m_GameObject->m_Components;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

// Destroys depth-first: children before the object's own components, and those from last to first.
void Runtime::DestroyNow(GameObject* g) {
    g->m_DestroyRequested = true;
    // A copy, since each child detaches itself from this list while the loop runs.
    auto children = g->m_Transform.children();
    for (auto* ch : children) DestroyNow(&ch->gameObject());
    while (!g->m_Components.empty()) DestroyComponentNow(g->m_Components.back().get());
    g->m_Transform.DetachFromParent();
    // An object queued on its own and also destroyed with its parent must leave the queue before
    // it is freed.
    std::erase(m_DestroyQueue, static_cast<Object*>(g));
    auto it = std::find_if(m_Objects.begin(), m_Objects.end(), [g](auto& p) { return p.get() == g; });
    if (it != m_Objects.end()) {
        // Holding the object here delays its deletion until m_Objects is consistent again. The
        // last element fills the gap, so the list does not keep creation order.
        std::unique_ptr<GameObject> keep = std::move(*it);
        *it = std::move(m_Objects.back());
        m_Objects.pop_back();
    }
}

void Runtime::FlushDestroys() {
    // Reads the queue afresh each round, so objects marked by an OnDestroy go in the same flush.
    while (!m_DestroyQueue.empty()) {
        Object* o = m_DestroyQueue.front();
        m_DestroyQueue.erase(m_DestroyQueue.begin());
        if (auto* g = dynamic_cast<GameObject*>(o)) {
            DestroyNow(g);
        } else if (auto* c = dynamic_cast<Component*>(o)) {
            DestroyComponentNow(c);
        }
    }
    if (m_ComponentsDirty) {
        std::erase(m_Components, nullptr);
        m_ComponentsDirty = false;
    }
}

// ---------------------------------------------------------------------------------------------
// Frame

void Runtime::Step(float seconds) {
    if (!m_ManualClock) throw std::logic_error("Step needs a manual clock");
    m_ManualClock->AdvanceNanoseconds(Time::SecondsToNanoseconds(seconds));
    Frame();
}

// Runs at least one frame and shortens the last to fit: 0.625 seconds in frames of 0.25 gives
// 0.25, 0.25 and 0.125.
void Runtime::StepFor(float seconds, float frameSeconds) {
    int64_t total = Time::SecondsToNanoseconds(seconds);
    // A minimum of 1 ns guarantees progress when frameSeconds is zero.
    int64_t step = std::max<int64_t>(1, Time::SecondsToNanoseconds(frameSeconds));
    int64_t done = 0;
    do {
        int64_t s = std::min(step, std::max<int64_t>(total - done, 1));
        m_ManualClock->AdvanceNanoseconds(s);
        Frame();
        done += s;
    } while (done < total);
}

// The cap and the time scale affect only the scaled clock. With a raw 0.5 s, a maximum of 0.25 s
// and a scale of 0.5, unscaled time gains 0.5 s and scaled time 0.125 s.
void Runtime::AdvanceTime(int64_t rawNs) {
    if (rawNs < 0) rawNs = 0;
    m_Time.realNs += rawNs;
    m_Time.unscaledDeltaNs = rawNs;
    m_Time.unscaledNs += rawNs;
    int64_t capped = std::min(rawNs, Time::SecondsToNanoseconds(m_Time.maximumDeltaTime));
    m_Time.deltaNs = Time::SecondsToNanoseconds(static_cast<double>(capped) * 1e-9 * m_Time.timeScale);
    m_Time.scaledNs += m_Time.deltaNs;
    ++m_Time.frameCount;
}

void Runtime::RunHooks(FramePhase phase) {
    m_Hooks.WalkOrder(static_cast<int>(phase), [](std::function<void()>& hook) { Guard("frame hook", hook); });
}

// Requires Start to have run, so a new component gets no Update or FixedUpdate before it.
bool Runtime::IsRunning(const Component& c) {
    return c.m_Started && !c.m_DestroyRequested && c.isActiveAndEnabled();
}

// Looser than IsRunning: disabled and inactive components also hear about pause, focus and quit.
bool Runtime::IsAwoken(const Component& c) { return c.m_Awoken && !c.m_DestroyRequested; }

template <class Call>
void Runtime::WalkComponents(const char* where, bool (*take)(const Component&), Call&& call) {
    // Each nesting depth has its own buffer, so a walk begun inside a callback, such as Pause
    // called from Update, does not overwrite the outer list.
    if (m_Walks.size() <= m_WalkDepth) m_Walks.emplace_back();
    std::vector<Component*>& walk = m_Walks[m_WalkDepth];
    // Components registered during the walk are not in this copy and wait for the next walk. The
    // condition is tested just before each call, so one disabled by an earlier callback is
    // skipped.
    walk.assign(m_Components.begin(), m_Components.end());
    ++m_WalkDepth;
    for (Component* c : walk)
        if (c && take(*c)) Guard(where, [&] { call(*c); });
    walk.clear();
    --m_WalkDepth;
}

void Runtime::RunFixedSteps() {
    int64_t step = Time::SecondsToNanoseconds(m_Time.fixedDeltaTime);
    if (step <= 0) return;
    int guard = 0;
    // With a 20 ms step and 50 ms to cover, two steps run and 10 ms carries over to a later frame.
    while (m_Time.fixedNs + step <= m_Time.scaledNs && guard++ < 1000) {
        m_Time.fixedNs += step;
        m_Time.inFixedStep = true;
        WalkComponents("FixedUpdate", IsRunning, [](Component& c) { c.FixedUpdate(); });
        RunHooks(FramePhase::Physics);
        ResumeRoutines(WaitKind::FixedUpdate);
        m_Time.inFixedStep = false;
    }
    // After 1000 steps the remaining backlog is dropped, so a tiny step cannot stall the frame.
    if (guard >= 1000) m_Time.fixedNs = m_Time.scaledNs;
}

void Runtime::Frame() {
    int64_t now = m_Clock->NowNanoseconds();
    // On a real clock the time between construction and the first frame is not counted; on a
    // manual clock it is, because the caller advanced it on purpose.
    int64_t raw = m_FirstFrame ? 0 : now - m_LastClockNs;
    if (m_FirstFrame && m_ManualClock) raw = now - m_LastClockNs;
    m_FirstFrame = false;
    m_LastClockNs = now;
    AdvanceTime(raw);

    MainThreadQueue::Drain();
    RunHooks(FramePhase::Input);
    RunFixedSteps();
    WalkComponents(
        "Start",
        [](const Component& c) { return !c.m_Started && c.m_Awoken && !c.m_DestroyRequested && c.isActiveAndEnabled(); },
        [](Component& c) {
            // Set before the call, so a Start that throws is not repeated every frame.
            c.m_Started = true;
            c.Start();
        });
    WalkComponents("Update", IsRunning, [](Component& c) { c.Update(); });
    ResumeRoutines(WaitKind::NextFrame);
    RunDelays();
    RunHooks(FramePhase::Tweens);
    RunHooks(FramePhase::Navigation);
    RunHooks(FramePhase::Animation);
    WalkComponents("LateUpdate", IsRunning, [](Component& c) { c.LateUpdate(); });
    RunHooks(FramePhase::Late);
    WalkComponents("OnGUI", IsRunning, [](Component& c) { c.OnGUI(); });
    RunHooks(FramePhase::Gui);
    ResumeRoutines(WaitKind::EndOfFrame);
    RunHooks(FramePhase::EndOfFrame);
    // Comes last, so objects marked during the frame stay allocated while the walks above still
    // hold pointers to them.
    FlushDestroys();
}

int Runtime::AddHook(FramePhase phase, std::function<void()> hook) {
    return static_cast<int>(m_Hooks.Add(std::move(hook), static_cast<int>(phase)));
}

void Runtime::RemoveHook(int id) {
    if (id > 0) m_Hooks.Remove(static_cast<CallbackList<void()>::Id>(id));
}

// ---------------------------------------------------------------------------------------------
// Routines

bool Runtime::OwnerGone(const RoutineEntry& e) const {
    if (!e.hasOwner) return false;
    Component* c = e.owner.Get();
    return !c || c->m_DestroyRequested || !c->m_GameObject->activeInHierarchy();
}

// Runs the routine up to its first wait before returning. The id is valid even if the routine has
// already finished; IsRoutineRunning then gives false.
RoutineId Runtime::StartRoutine(Component* owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    if (owner && (owner->m_DestroyRequested || !owner->m_GameObject->activeInHierarchy())) {
        Log::Warning("routine not started: its owner " + owner->gameObject().name + " is inactive");
        h.destroy();
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = m_NextRoutineId++;
    entry->owner = owner;
    entry->hasOwner = owner != nullptr;
    entry->root = h;
    entry->stack.push_back(h);
    RoutineEntry* raw = entry.get();
    m_Routines.push_back(std::move(entry));
    RoutineId id{raw->id};
    bool alive = ResumeEntry(*raw);
    if (!alive) {
        raw->done = true;
        auto it = std::find_if(m_Routines.begin(), m_Routines.end(), [raw](auto& p) { return p.get() == raw; });
        // Erasing directly is possible even during ResumeRoutines, whose list was copied before
        // this entry existed.
        if (it != m_Routines.end() && !raw->running) {
            raw->root.destroy();
            m_Routines.erase(it);
        }
    }
    return id;
}

// Resumes the innermost routine, then unwinds: each finished child is popped and its parent
// continues at once, until one waits or the root ends. Returns false when the routine is over.
bool Runtime::ResumeEntry(RoutineEntry& e) {
    // Restored at the end, because a routine may start another one and must then record its own
    // waits again.
    RoutineEntry* previous = m_CurrentRoutine;
    m_CurrentRoutine = &e;
    e.running = true;
    bool alive = true;
    e.wait = WaitKind::None;
    e.stack.back().resume();
    while (true) {
        // Checked first, so a routine that stopped itself does not go on to its parent.
        if (e.stopped) {
            alive = false;
            break;
        }
        Routine::Handle top = e.stack.back();
        if (!top.done()) break;  // waiting
        if (top.promise().error) {
            try {
                std::rethrow_exception(top.promise().error);
            } catch (const std::exception& ex) {
                LogGuarded("routine", &ex);
            } catch (...) {
                LogGuarded("routine", nullptr);
            }
            // An exception ends the whole stack; the parent is not resumed and cannot catch it.
            alive = false;
            break;
        }
        if (e.stack.size() == 1) {
            alive = false;
            break;
        }
        e.stack.pop_back();
        e.wait = WaitKind::None;
        e.stack.back().resume();
    }
    e.running = false;
    m_CurrentRoutine = previous;
    if (!alive) e.done = true;
    return alive;
}

void Runtime::ResumeRoutines(WaitKind phase) {
    m_RoutineWalk.clear();
    for (auto& r : m_Routines) m_RoutineWalk.push_back(r.get());
    // While set, StopRoutine and StopAllRoutines only mark entries, since m_RoutineWalk holds raw
    // pointers to them.
    m_WalkingRoutines = true;
    for (RoutineEntry* e : m_RoutineWalk) {
        if (e->done || e->stopped || e->running) continue;
        if (OwnerGone(*e)) {
            e->stopped = true;
            continue;
        }
        bool due = false;
        bool laterFrame = m_Time.frameCount > e->waitFrame;
        switch (e->wait) {
            case WaitKind::None:
            // A suspension that recorded no wait is treated like NextFrame.
            case WaitKind::NextFrame: due = phase == WaitKind::NextFrame && laterFrame; break;
            case WaitKind::ScaledSeconds: due = phase == WaitKind::NextFrame && laterFrame && m_Time.scaledNs >= e->wakeNs; break;
            case WaitKind::RealSeconds: due = phase == WaitKind::NextFrame && laterFrame && m_Time.unscaledNs >= e->wakeNs; break;
            case WaitKind::Until: {
                if (phase == WaitKind::NextFrame && laterFrame) {
                    bool ok = false;
                    // If the predicate throws, ok stays false and the routine keeps waiting.
                    Guard("routine wait", [&] { ok = !e->predicate || e->predicate(); });
                    due = ok;
                }
                break;
            }
            // No later frame is needed, so a wait begun in Update ends in this same frame.
            case WaitKind::EndOfFrame: due = phase == WaitKind::EndOfFrame; break;
            // Needing a later frame limits such a routine to one resumption per frame, even when
            // several fixed steps run.
            case WaitKind::FixedUpdate: due = phase == WaitKind::FixedUpdate && laterFrame; break;
            case WaitKind::Child: break;
        }
        if (due) ResumeEntry(*e);
    }
    m_WalkingRoutines = false;
    // Sweep finished and stopped routines.
    for (size_t i = 0; i < m_Routines.size();) {
        auto& r = m_Routines[i];
        if ((r->done || r->stopped) && !r->running) {
            r->root.destroy();
            m_Routines.erase(m_Routines.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

void Runtime::StopRoutine(RoutineId id) {
    for (size_t i = 0; i < m_Routines.size(); ++i) {
        auto& r = m_Routines[i];
        if (r->id != id.value) continue;
        r->stopped = true;
        if (!r->running && !m_WalkingRoutines) {
            r->root.destroy();
            m_Routines.erase(m_Routines.begin() + static_cast<long>(i));
        }
        return;
    }
}

void Runtime::StopAllRoutines(Component* owner) {
    for (size_t i = 0; i < m_Routines.size();) {
        auto& r = m_Routines[i];
        // Also collects entries whose owner no longer exists; routines started without an owner
        // are left alone.
        if (r->hasOwner && (r->owner.Get() == owner || !r->owner)) {
            r->stopped = true;
            if (!r->running && !m_WalkingRoutines) {
                r->root.destroy();
                m_Routines.erase(m_Routines.begin() + static_cast<long>(i));
                continue;
            }
        }
        ++i;
    }
}

bool Runtime::IsRoutineRunning(RoutineId id) const {
    for (auto& r : m_Routines)
        if (r->id == id.value) return !r->done && !r->stopped;
    return false;
}

size_t Runtime::RoutineCount() const {
    size_t n = 0;
    for (auto& r : m_Routines)
        if (!r->done && !r->stopped) ++n;
    return n;
}

// ---------------------------------------------------------------------------------------------
// Delayed calls

uint64_t Runtime::Delay(Component* owner, float seconds, std::function<void()> action, bool realTime) {
    uint64_t id = m_NextDelayId++;
    int64_t base = realTime ? m_Time.unscaledNs : m_Time.scaledNs;
    m_Delays.push_back({id, Handle<Component>(owner), owner != nullptr, realTime,
                        base + Time::SecondsToNanoseconds(seconds), std::move(action)});
    return id;
}

// Only marks, as an action may cancel calls while RunDelays is iterating; the sweep there removes
// them.
void Runtime::CancelDelay(uint64_t id) {
    for (auto& d : m_Delays)
        if (d.id == id) d.cancelled = true;
}

void Runtime::CancelDelays(Component* owner) {
    for (auto& d : m_Delays)
        if (d.hasOwner && d.owner.Get() == owner) d.cancelled = true;
}

size_t Runtime::DelayCount() const {
    size_t n = 0;
    for (auto& d : m_Delays)
        if (!d.cancelled) ++n;
    return n;
}

void Runtime::RunDelays() {
    // Calls added by an action lie beyond this count and wait for the next frame, even with a
    // delay of zero.
    size_t n = m_Delays.size();
    for (size_t i = 0; i < n && i < m_Delays.size(); ++i) {
        auto& d = m_Delays[i];
        if (d.cancelled) continue;
        // Only a destroyed owner drops the call; an inactive one still gets it.
        if (d.hasOwner && (!d.owner || d.owner->IsDestroyRequested())) {
            d.cancelled = true;
            continue;
        }
        int64_t now = d.realTime ? m_Time.unscaledNs : m_Time.scaledNs;
        if (now < d.dueNs) continue;
        d.cancelled = true;
        // Moved out before the call, because the action may add a delay, and the growing vector
        // would leave d dangling.
        auto action = std::move(d.action);
        Guard("delayed call", action);
    }
    std::erase_if(m_Delays, [](const DelayEntry& d) { return d.cancelled; });
}

// ---------------------------------------------------------------------------------------------
// Application

void Runtime::Pause(bool paused) {
    WalkComponents("OnApplicationPause", IsAwoken, [paused](Component& c) { c.OnApplicationPause(paused); });
}

void Runtime::Focus(bool focused) {
    WalkComponents("OnApplicationFocus", IsAwoken, [focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Runtime::Quit() {
    if (m_Quitting) return;
    m_Quitting = true;
    WalkComponents("OnApplicationQuit", IsAwoken, [](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace engine
