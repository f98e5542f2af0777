#pragma once
// Process-wide registry of controllers, one per type.
#include <typeindex>
#include <unordered_map>

#include "engine/Log.h"

class Controllers {
public:
    template <class T>
    static void Add(T* controller) {
        if (!controller) engine::Log::Error("add null controller");
        Dict()[std::type_index(typeid(T))] = controller;
    }
    // The controller stored under T, or null. Never creates anything.
    template <class T>
    static T* Get() {
        auto& d = Dict();
        auto it = d.find(std::type_index(typeid(T)));
        return it == d.end() ? nullptr : static_cast<T*>(it->second);
    }
    static void ResetForTests() { Dict().clear(); }

private:
    static std::unordered_map<std::type_index, void*>& Dict() {
        static std::unordered_map<std::type_index, void*> m_Dict;
        return m_Dict;
    }
};
