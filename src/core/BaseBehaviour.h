#pragma once
// Base of many scene components: lookup caches. Each lookup searches only the first time for
// its key; the result, an empty one included, is cached and never refreshed. A cached object
// that was destroyed since stays cached and reads as gone (null).
#include <any>
#include <functional>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/Box.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

class BaseBehaviour : public engine::Component {
public:
    BaseBehaviour() = default;
    BaseBehaviour(const BaseBehaviour& other) : engine::Component(other) {}  // caches start empty

    // First object of type T in the scene, cached for the whole process.
    template <class T>
    static T* SingleFind() {
        auto& d = FindDictionary();
        auto key = std::type_index(typeid(T));
        auto it = d.find(key);
        if (it == d.end()) {
            engine::Runtime* rt = engine::Runtime::Current();
            T* found = rt ? rt->FindObjectOfType<T>() : nullptr;
            it = d.emplace(key, engine::Handle<engine::Component>(found)).first;
        }
        return dynamic_cast<T*>(it->second.Get());
    }

    template <class T>
    T* SingleGet() {
        auto key = std::type_index(typeid(T));
        auto it = GetDictionary.find(key);
        if (it == GetDictionary.end())
            it = GetDictionary.emplace(key, engine::Handle<engine::Component>(gameObject().GetComponent<T>())).first;
        return dynamic_cast<T*>(it->second.Get());
    }

    template <class T>
    T* SingleGetChild(bool includeInactive = false) {
        auto key = std::type_index(typeid(T));
        auto it = GetChildDictionary.find(key);
        if (it == GetChildDictionary.end())
            it = GetChildDictionary
                     .emplace(key, engine::Handle<engine::Component>(gameObject().GetComponentInChildren<T>(includeInactive)))
                     .first;
        return dynamic_cast<T*>(it->second.Get());
    }

    // The value stored under `customName` (or T's full name when empty), created once by createFunc.
    template <class T>
    T& SingleCreateIfNotExist(const std::function<T()>& createFunc, const std::string& customName = "") {
        std::string key = customName.empty() ? FullName<T>() : customName;
        auto it = CreateIfNotExistDictionary.find(key);
        if (it == CreateIfNotExistDictionary.end()) it = CreateIfNotExistDictionary.emplace(key, std::any(createFunc())).first;
        T* v = std::any_cast<T>(&it->second);
        if (!v) throw std::bad_cast();
        return *v;
    }
    template <class T>
    T& SingleCreateIfNotExist(const std::string& customName, const std::function<T()>& createFunc) {
        return SingleCreateIfNotExist<T>(createFunc, customName);
    }

    // Drops the entry stored under T's full name; custom-named entries stay.
    template <class T>
    void SingleClear() {
        CreateIfNotExistDictionary.erase(FullName<T>());
    }

    template <class T>
    static std::string FullName() {
        return engine::TypeDisplayName(typeid(T));
    }

    static void ResetForTests() { FindDictionary().clear(); }

protected:
    std::unordered_map<std::type_index, engine::Handle<engine::Component>> GetDictionary;
    std::unordered_map<std::type_index, engine::Handle<engine::Component>> GetChildDictionary;
    std::unordered_map<std::string, std::any> CreateIfNotExistDictionary;

private:
    static std::unordered_map<std::type_index, engine::Handle<engine::Component>>& FindDictionary() {
        static std::unordered_map<std::type_index, engine::Handle<engine::Component>> d;
        return d;
    }
};
