#pragma once
// Process-wide registry of controllers, one per type. A controller that is a scene object is held
// by its liveness token: once it is destroyed, Get reads nothing, never a dangling pointer.
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/Object.h"

class Controllers {
public:
    template <class T>
    static void Add(T* controller) {
        if (!controller) engine::Log::Error("add null controller");
        Entry e;
        e.ptr = controller;
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            if (controller) e.life = controller->LivenessToken();
        }
        Dict()[std::type_index(typeid(T))] = std::move(e);
    }
    // The controller stored under T, or null (also once it has been destroyed). Never creates anything.
    template <class T>
    static T* Get() {
        auto& d = Dict();
        auto it = d.find(std::type_index(typeid(T)));
        if (it == d.end()) return nullptr;
        const Entry& e = it->second;
        if (e.life && !e.life->alive) return nullptr;
        return static_cast<T*>(e.ptr);
    }
    static void ResetForTests() { Dict().clear(); }

private:
    struct Entry {
        void* ptr = nullptr;
        std::shared_ptr<const engine::Liveness> life;  // empty for a controller that is no scene object
    };
    static std::unordered_map<std::type_index, Entry>& Dict() {
        static std::unordered_map<std::type_index, Entry> m_Dict;
        return m_Dict;
    }
};
