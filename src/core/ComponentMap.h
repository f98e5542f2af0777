/*
 * Owns components by object id and keeps the ids in insertion order beside the hash map. Adding
 * and removing change the map and m_Order together but only flag the two cached id lists, which
 * are rebuilt when next asked for. Removed components go to the pool, and AddNew draws from it
 * before a new one is made.
 */
#pragma once
// Components of one type by object id, with cached id lists. Ids enumerate in insertion order.
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/ComponentPool.h"

namespace Quenzo {

class IComponentMap {
public:
    virtual ~IComponentMap() = default;
    virtual void Remove(int objID) = 0;
    virtual void RemoveAll() = 0;
};

template <class T>
class ComponentMap : public IComponentMap {
public:
    // A recycled component arrives with the state it had when freed, since neither the pool nor
    // this method resets it.
    T* AddNew(int objID) {
        auto c = m_Pool.Get();
        T* raw = c.get();
        Add(objID, std::move(c));
        return raw;
    }
    void Add(int objID, std::unique_ptr<T> component) {
        if (m_Map.count(objID)) throw std::invalid_argument("an item with the same key has already been added: " + std::to_string(objID));
        m_Map.emplace(objID, std::move(component));
        m_Order.push_back(objID);
        m_IsArrayChanged = true;
        m_IsListChanged = true;
    }
    T* Get(int objID) const {
        auto it = m_Map.find(objID);
        if (it == m_Map.end()) throw std::out_of_range("the given key was not present: " + std::to_string(objID));
        return it->second.get();
    }
    bool IsContain(int objID) const { return m_Map.count(objID) != 0; }
    void Remove(int objID) override {
        auto it = m_Map.find(objID);
        if (it == m_Map.end()) return;
        m_Pool.Free(std::move(it->second));
        m_Map.erase(it);
        // The search is linear in the number of ids. With ids 5, 2, 9, removing 2 leaves 5, 9, and
        // adding it again gives 5, 9, 2.
        m_Order.erase(std::find(m_Order.begin(), m_Order.end(), objID));
        m_IsArrayChanged = true;
        m_IsListChanged = true;
    }
    void RemoveAll() override {
        for (int id : GetListObjID()) m_Pool.Free(std::move(m_Map[id]));
        m_Map.clear();
        m_Order.clear();
        m_IsArrayChanged = true;
        m_IsListChanged = true;
    }
    // The reference is to the cached copy, which Remove leaves untouched, so a caller may remove
    // while looping over it as long as this is not called again inside the loop.
    const std::vector<int>& GetArrayObjID() {
        if (m_IsArrayChanged) {
            m_ArrayObjID = m_Order;
            m_IsArrayChanged = false;
        }
        return m_ArrayObjID;
    }
    const std::vector<int>& GetListObjID() {
        if (m_IsListChanged) {
            m_ListObjID.assign(m_Order.begin(), m_Order.end());
            m_IsListChanged = false;
        }
        return m_ListObjID;
    }
    size_t Count() const { return m_Map.size(); }

private:
    std::unordered_map<int, std::unique_ptr<T>> m_Map;
    std::vector<int> m_Order;
    std::vector<int> m_ArrayObjID;
    std::vector<int> m_ListObjID;
    bool m_IsArrayChanged = true;
    bool m_IsListChanged = true;
    ComponentPool<T> m_Pool;
};

}  // namespace Quenzo
