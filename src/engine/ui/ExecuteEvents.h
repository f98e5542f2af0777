#pragma once
// Delivers one UI event to the handlers of an object, or finds the object that handles it.
//
//   ExecuteEvents::Execute<IPointerClickHandler>(go, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
//
// Only active and enabled components receive events. Each handler call is guarded: an exception
// is logged and the other handlers still run. Handlers that go away while the event runs are skipped.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Runtime.h"

namespace engine::ExecuteEvents {

template <class I>
bool CanHandle(const GameObject* go) {
    if (!go || go->IsDestroyRequested()) return false;
    for (auto& c : go->components())
        if (!c->IsDestroyRequested() && c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return true;
    return false;
}

// Runs `call` on every handler of I on `go`; true when there was at least one.
template <class I, class F>
bool Execute(GameObject* go, F&& call) {
    if (!go || go->IsDestroyRequested()) return false;
    std::vector<Handle<Component>> targets;
    for (auto& c : go->components())
        if (!c->IsDestroyRequested() && c->isActiveAndEnabled() && dynamic_cast<I*>(c.get()))
            targets.emplace_back(c.get());
    for (auto& h : targets) {
        Component* c = h.Get();
        if (!c || c->IsDestroyRequested() || !c->isActiveAndEnabled()) continue;
        I* handler = dynamic_cast<I*>(c);
        Runtime::Guard("UI event handler", [&] { call(*handler); });
    }
    return !targets.empty();
}

// The object at or above `go` that handles I, or null.
template <class I>
GameObject* GetEventHandler(GameObject* go) {
    for (GameObject* g = go; g; g = g->parent())
        if (CanHandle<I>(g)) return g;
    return nullptr;
}

// Executes on the first object at or above `go` that handles I; returns that object or null.
template <class I, class F>
GameObject* ExecuteHierarchy(GameObject* go, F&& call) {
    GameObject* target = GetEventHandler<I>(go);
    if (target) Execute<I>(target, std::forward<F>(call));
    return target;
}

}  // namespace engine::ExecuteEvents
