#pragma once
// A list of listeners (std::function) that a widget invokes: button clicks, value changes.
// Each listener is called with the runtime's exception boundary, so one that throws is logged and
// the others still run. Listeners added or removed while the event runs take effect next time.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/Runtime.h"

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    uint64_t AddListener(Listener listener) {
        uint64_t id = ++m_NextId;
        if (listener) m_Listeners.push_back({id, std::move(listener)});
        return id;
    }
    void RemoveListener(uint64_t id) {
        std::erase_if(m_Listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { m_Listeners.clear(); }
    size_t GetListenerCount() const { return m_Listeners.size(); }

    void Invoke(Args... args) const {
        auto snapshot = m_Listeners;
        for (auto& e : snapshot) Runtime::Guard("UI event listener", [&] { e.fn(args...); });
    }

    UiEvent& operator+=(Listener listener) {
        AddListener(std::move(listener));
        return *this;
    }

private:
    struct Entry {
        uint64_t id;
        Listener fn;
    };
    std::vector<Entry> m_Listeners;
    uint64_t m_NextId = 0;
};

}  // namespace engine
