#pragma once
// A list of listeners (std::function) that a widget invokes: button clicks, value changes.
// Each listener is called in place with the runtime's exception boundary, so one that throws is
// logged and the others still run. A listener added while the event runs is first called by the
// next Invoke; one removed while it runs is not called again (see CallbackList).
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/CallbackList.h"
#include "engine/Runtime.h"

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    uint64_t AddListener(Listener listener) { return m_Listeners.Add(std::move(listener)); }
    void RemoveListener(uint64_t id) { m_Listeners.Remove(id); }
    void RemoveAllListeners() { m_Listeners.Clear(); }
    size_t GetListenerCount() const { return m_Listeners.Count(); }

    void Invoke(Args... args) const {
        m_Listeners.Walk([&](Listener& fn) { Runtime::Guard("UI event listener", [&] { fn(args...); }); });
    }

    UiEvent& operator+=(Listener listener) {
        AddListener(std::move(listener));
        return *this;
    }

private:
    mutable CallbackList<void(Args...)> m_Listeners;  // an Invoke marks and settles it
};

}  // namespace engine
