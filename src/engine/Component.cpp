/*
 * Passes a component's coroutines and delayed calls to its object's runtime, naming the component
 * as owner so they can be stopped together, and turns changes of the enabled flag into lifecycle
 * calls. Starting or stopping them requires an attached object; the enabled flag can be set
 * without one.
 */
#include "engine/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace engine {

// The object pointer and the lifecycle flags keep their defaults, so a copy starts unattached and
// not yet awoken.
Component::Component(const Component& other) : Object(other), m_Enabled(other.m_Enabled) {}

Transform& Component::transform() const { return m_GameObject->transform(); }

bool Component::isActiveAndEnabled() const {
    return m_Enabled && m_GameObject && m_GameObject->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (m_Enabled == value) return;
    m_Enabled = value;
    // The new value is already stored; without an active object or before Awake, no hook is
    // delivered here.
    if (!m_GameObject || !m_GameObject->activeInHierarchy() || !m_Awoken) return;
    Runtime& rt = m_GameObject->runtime();
    if (value)
        rt.DeliverAwakeAndEnable(this);
    else
        rt.DeliverDisable(this);
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // If demangling fails, the raw name is returned. The demangled buffer comes from malloc, hence
    // the free, which accepts null.
    std::string out = (status == 0 && d) ? d : mangled;
    std::free(d);
    return out;
}

RoutineId Component::StartCoroutine(Routine routine) {
    return m_GameObject->runtime().StartRoutine(this, std::move(routine));
}
void Component::StopCoroutine(RoutineId id) { m_GameObject->runtime().StopRoutine(id); }
void Component::StopAllCoroutines() { m_GameObject->runtime().StopAllRoutines(this); }

uint64_t Component::Invoke(float seconds, std::function<void()> action, bool realTime) {
    return m_GameObject->runtime().Delay(this, seconds, std::move(action), realTime);
}
void Component::CancelInvoke(uint64_t id) { m_GameObject->runtime().CancelDelay(id); }
void Component::CancelAllInvokes() { m_GameObject->runtime().CancelDelays(this); }

}  // namespace engine
