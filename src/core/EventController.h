#pragma once
// The controller host and event bus. Controllers are the components on the host's direct
// children and grandchildren; the host fixes once, when it wakes, which of them take part and in
// which order, drives their lifecycle hooks and broadcasts string events to them.
#include <functional>
#include <string_view>
#include <vector>

#include "core/EventInterfaces.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace Quenzo {

class EventController : public engine::Component, public IController {
public:
    // Raises to every active listener, in host order, at once. Does nothing without a host.
    static void RaiseEvent(std::string_view gameEvent, const EventParam& param = {});
    // Raises after `timeDelay` seconds of scaled game time. Does nothing without a host.
    static void RaiseEventDelay(float timeDelay, std::string_view gameEvent, EventParam param = {});
    static EventController* Instance() { return s_Instance; }
    // Called for each raise before the first listener (`afterListeners` false) and after the last
    // (true): the auto-play driver's event log and checks. One observer at a time, none by default.
    using RaiseObserver = std::function<void(std::string_view gameEvent, const EventParam& param, bool afterListeners)>;
    static void SetRaiseObserver(RaiseObserver observer) { s_RaiseObserver = std::move(observer); }

    void RaiseEventLocal(std::string_view gameEvent, const EventParam& param);
    void LocateController() override;

    // The host's walk runs before every other per-frame component.
    int ExecutionOrder() const override { return -1000; }
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // Hooks for start-up step 2 (tweening set-up); set by the tween layer.
    using StartupHook = void (*)(bool isEditor);
    static void SetTweenSetupHook(StartupHook hook) { s_TweenSetup = hook; }

    // One taking-part controller. A controller destroyed after start-up stays in its array (the
    // arrays are never rebuilt) but reads as inactive, so the host never calls into freed memory.
    template <class I>
    struct Entry {
        I* target;
        IEventBehaviour* behaviour;
        engine::Handle<engine::Component> component;
        bool IsActive() const {
            engine::Component* c = component.Get();
            if (!c) return false;
            return behaviour ? behaviour->IsActive() : c->gameObject().activeSelf();
        }
    };

    size_t ListenerCount() const { return m_Listeners.size(); }
    size_t UpdateCount() const { return m_UpdateEvents.size(); }

    static void ResetForTests();

private:
    template <class I>
    void BuildArray(std::vector<Entry<I>>& out);
    engine::Routine DelayedRaise(float timeDelay, std::string name, EventParam param);

    static EventController* s_Instance;
    static StartupHook s_TweenSetup;
    static inline RaiseObserver s_RaiseObserver;

    std::vector<Entry<IEventListener>> m_Listeners;
    std::vector<Entry<IEventAwake>> m_AwakeEvents;
    std::vector<Entry<IEventStart>> m_StartEvents;
    std::vector<Entry<IEventUpdate>> m_UpdateEvents;
    std::vector<Entry<IEventFixedUpdate>> m_FixedUpdateEvents;
    bool m_Built = false;
};

}  // namespace Quenzo
