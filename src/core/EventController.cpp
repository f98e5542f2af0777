#include "core/EventController.h"

#include <clocale>
#include <locale>
#include <string>

#include "core/Controllers.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace Quenzo {

EventController* EventController::s_Instance = nullptr;
EventController::StartupHook EventController::s_TweenSetup = nullptr;

namespace {
// The host walk: each direct child of the host, then that child's direct children.
// Walks copies of the child lists: a visit may move objects (the single service hub moves itself
// into a newcomer's place while registering).
template <class F>
void WalkHost(engine::GameObject& host, F&& visit) {
    const std::vector<engine::Transform*> children = host.transform().children();
    for (engine::Transform* child : children) {
        visit(child->gameObject());
        const std::vector<engine::Transform*> grandchildren = child->gameObject().transform().children();
        for (engine::Transform* grandchild : grandchildren) visit(grandchild->gameObject());
    }
}

template <class I>
I* FirstImplementing(engine::GameObject& g, engine::Component*& component) {
    for (auto& c : g.components()) {
        if (c->IsDestroyRequested()) continue;
        if (auto* i = dynamic_cast<I*>(c.get())) {
            component = c.get();
            return i;
        }
    }
    return nullptr;
}
}  // namespace

void EventController::RaiseEvent(std::string_view gameEvent, const EventParam& param) {
    if (s_Instance) s_Instance->RaiseEventLocal(gameEvent, param);
}

void EventController::RaiseEventDelay(float timeDelay, std::string_view gameEvent, EventParam param) {
    if (!s_Instance) return;
    s_Instance->StartCoroutine(s_Instance->DelayedRaise(timeDelay, std::string(gameEvent), std::move(param)));
}

engine::Routine EventController::DelayedRaise(float timeDelay, std::string name, EventParam param) {
    co_await engine::WaitForSeconds{timeDelay};
    RaiseEventLocal(name, param);
}

void EventController::RaiseEventLocal(std::string_view gameEvent, const EventParam& param) {
    // The arrays are built once, in Awake, and never change afterwards: a listener that raises
    // nested events (or destroys controllers) leaves this walk intact. Every listener gets the one
    // payload, not a copy.
    if (s_RaiseObserver) s_RaiseObserver(gameEvent, param, false);
    for (const auto& e : m_Listeners)
        if (e.IsActive()) e.target->OnEventRaise(gameEvent, param);
    if (s_RaiseObserver) s_RaiseObserver(gameEvent, param, true);
}

void EventController::LocateController() {
    Controllers::Add<EventController>(this);
    WalkHost(gameObject(), [](engine::GameObject& g) {
        engine::Component* c = nullptr;
        if (auto* controller = FirstImplementing<IController>(g, c); controller && g.activeSelf())
            controller->LocateController();
    });
}

template <class I>
void EventController::BuildArray(std::vector<Entry<I>>& out) {
    out.clear();
    WalkHost(gameObject(), [&](engine::GameObject& g) {
        engine::Component* c = nullptr;
        I* target = FirstImplementing<I>(g, c);
        if (!target) return;
        Entry<I> e{target, dynamic_cast<IEventBehaviour*>(c), engine::Handle<engine::Component>(c)};
        if (e.IsActive()) out.push_back(e);
    });
}

void EventController::Awake() {
    // 1. Culture-neutral text everywhere.
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
    // 2. Tweening set-up.
    bool isEditor = gameObject().runtime().isEditor;
    if (s_TweenSetup) s_TweenSetup(isEditor);
    // 3. Registration.
    s_Instance = this;
    LocateController();
    // 4. The five arrays, built once.
    BuildArray(m_Listeners);
    BuildArray(m_AwakeEvents);
    BuildArray(m_StartEvents);
    BuildArray(m_UpdateEvents);
    BuildArray(m_FixedUpdateEvents);
    m_Built = true;
    // 5. Frame rate cap.
    gameObject().runtime().targetFrameRate = 60;
    // 6. Wake.
    for (size_t i = 0; i < m_AwakeEvents.size(); ++i)
        if (m_AwakeEvents[i].IsActive()) m_AwakeEvents[i].target->BehaviourAwake();
}

void EventController::Start() {
    for (size_t i = 0; i < m_StartEvents.size(); ++i)
        if (m_StartEvents[i].IsActive()) m_StartEvents[i].target->BehaviourStart();
}

void EventController::Update() {
    const float deltaTime = engine::Time::deltaTime();
    for (const auto& e : m_UpdateEvents)
        if (e.IsActive()) e.target->BehaviourUpdate(deltaTime);
}

void EventController::FixedUpdate() {
    const float deltaTime = engine::Time::fixedDeltaTime();
    for (const auto& e : m_FixedUpdateEvents)
        if (e.IsActive()) e.target->BehaviourFixedUpdate(deltaTime);
}

void EventController::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
}

void EventController::ResetForTests() {
    s_Instance = nullptr;
    s_RaiseObserver = nullptr;
}

}  // namespace Quenzo
