/*
 * Keeps two stores keyed by type: plain shared objects, reached through Get, GetShared and Set,
 * and component maps, reached through GetMap. Each component map also goes into one common list,
 * which Remove and RemoveAll walk to reach maps of different types through IComponentMap. The raw
 * pointers handed out are owned here and stay valid until ResetForTests.
 */
#pragma once
// Process-wide registry of shared data objects, one instance per type, created with its defaults
// on first use. Replacing an object keeps the old one alive, so earlier holders stay valid.
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/ComponentMap.h"

namespace Quenzo {

class Pool {
public:
    template <class T>
    static T* Get() {
        auto& d = Dict();
        auto key = std::type_index(typeid(T));
        auto it = d.find(key);
        // The shared_ptr<void> keeps the deleter that make_shared set up for T, so the object is
        // destroyed as a T although its type is erased here.
        if (it == d.end()) it = d.emplace(key, std::static_pointer_cast<void>(std::make_shared<T>())).first;
        return static_cast<T*>(it->second.get());
    }
    template <class T>
    static std::shared_ptr<T> GetShared() {
        // Creates the object when absent; otherwise the operator[] below would insert an empty
        // pointer.
        Get<T>();
        return std::static_pointer_cast<T>(Dict()[std::type_index(typeid(T))]);
    }
    template <class T>
    static void Set(std::shared_ptr<T> t) {
        auto& slot = Dict()[std::type_index(typeid(T))];
        // Retired holds the replaced object so that raw pointers from an earlier Get do not
        // dangle. They keep showing the old object, so code that needs the new one must call Get
        // again.
        if (slot) Retired().push_back(slot);
        slot = std::static_pointer_cast<void>(std::move(t));
    }
    template <class T>
    static void Set(T value) {
        Set<T>(std::make_shared<T>(std::move(value)));
    }
    template <class T>
    static bool Has() {
        // Does not create the object, unlike Get; after a Get the answer is true.
        return Dict().count(std::type_index(typeid(T))) != 0;
    }

    template <class T>
    static ComponentMap<T>* GetMap() {
        auto& m = Maps();
        auto key = std::type_index(typeid(T));
        auto it = m.find(key);
        if (it == m.end()) {
            auto map = std::make_shared<ComponentMap<T>>();
            ListMap().push_back(map);
            it = m.emplace(key, map).first;
        }
        return static_cast<ComponentMap<T>*>(it->second.get());
    }
    // A fresh map, listed for Remove and RemoveAll but not stored under T.
    template <class T>
    static ComponentMap<T>* NewMap(ComponentMap<T>* /*ignored*/ = nullptr) {
        auto map = std::make_shared<ComponentMap<T>>();
        // The list is the map's owner, and each call adds another entry that stays until
        // ResetForTests.
        ListMap().push_back(map);
        return map.get();
    }
    static void Remove(int objID) {
        for (auto& m : ListMap()) m->Remove(objID);
    }
    static void RemoveAll() {
        for (auto& m : ListMap()) m->RemoveAll();
    }

    static void ResetForTests() {
        // Drops the ownership held here, so pointers obtained earlier from Get, GetMap or NewMap
        // must not be used afterwards.
        Dict().clear();
        Retired().clear();
        Maps().clear();
        ListMap().clear();
    }

private:
    static std::unordered_map<std::type_index, std::shared_ptr<void>>& Dict() {
        static std::unordered_map<std::type_index, std::shared_ptr<void>> m_Dict;
        return m_Dict;
    }
    static std::vector<std::shared_ptr<void>>& Retired() {
        static std::vector<std::shared_ptr<void>> retired;
        return retired;
    }
    static std::unordered_map<std::type_index, std::shared_ptr<IComponentMap>>& Maps() {
        static std::unordered_map<std::type_index, std::shared_ptr<IComponentMap>> m_DictMap;
        return m_DictMap;
    }
    static std::vector<std::shared_ptr<IComponentMap>>& ListMap() {
        static std::vector<std::shared_ptr<IComponentMap>> s_ListMap;
        return s_ListMap;
    }
};

}  // namespace Quenzo
