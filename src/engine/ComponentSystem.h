#pragma once
// Internal to the engine's per-frame systems: the components of one kind that a frame phase steps,
// kept in creation order. Components join in OnEnable and leave in OnDisable; a step walks a
// reused snapshot and skips those that left, were disabled or are being destroyed meanwhile, so
// that a step allocates nothing once the lists have grown.
#include <algorithm>
#include <vector>

#include "engine/PhaseHook.h"
#include "engine/Time.h"

namespace engine::detail {

template <class T>
class ComponentSystem {
public:
    ComponentSystem(FramePhase phase, void (*run)(), void (*gone)()) : m_Hook(phase, run, gone) {}

    void Add(T* c) {
        m_Hook.Ensure();
        auto it = std::lower_bound(m_Items.begin(), m_Items.end(), c, ByCreation);
        if (it != m_Items.end() && *it == c) return;
        m_Items.insert(it, c);
    }
    void Remove(T* c) {
        auto it = std::lower_bound(m_Items.begin(), m_Items.end(), c, ByCreation);
        if (it != m_Items.end() && *it == c) m_Items.erase(it);
    }
    bool Contains(const T* c) const {
        auto it = std::lower_bound(m_Items.begin(), m_Items.end(), c, ByCreation);
        return it != m_Items.end() && *it == c;
    }
    const std::vector<T*>& items() const { return m_Items; }
    void Clear() { m_Items.clear(); }

    // Calls fn on each component of the snapshot that still takes part.
    template <class F>
    void Walk(F&& fn) {
        if (m_Walking) return;  // a step started from inside a step would run twice
        m_Walking = true;
        m_Walk.assign(m_Items.begin(), m_Items.end());
        for (T* c : m_Walk)
            if (!c->IsDestroyRequested() && c->isActiveAndEnabled() && Contains(c)) fn(*c);
        m_Walk.clear();
        m_Walking = false;
    }

private:
    static bool ByCreation(const T* a, const T* b) { return a->GetInstanceID() < b->GetInstanceID(); }

    PhaseHook m_Hook;
    std::vector<T*> m_Items;
    std::vector<T*> m_Walk;
    bool m_Walking = false;
};

// The one system of T's components stepped in `Phase` with the scaled frame time, by calling
// (component.*Step)(seconds) in creation order.
template <class T, FramePhase Phase, void (T::*Step)(double)>
ComponentSystem<T>& SteppedSystem() {
    static auto* system = new ComponentSystem<T>(
        Phase,
        [] {
            double dt = static_cast<double>(Time::State().deltaNs) * 1e-9;
            SteppedSystem<T, Phase, Step>().Walk([dt](T& c) { (c.*Step)(dt); });
        },
        [] { SteppedSystem<T, Phase, Step>().Clear(); });
    return *system;
}

}  // namespace engine::detail
