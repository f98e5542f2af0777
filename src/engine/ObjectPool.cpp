/*
 * Recycles clones of template objects, keyed by the template's instance id. Take pops a free
 * instance or clones a new one, and Return uses the instance-to-template map filled by
 * MakeInstance to find the pool it goes back to. Idle instances sit under one inactive container
 * object, and handles let the pools notice objects destroyed elsewhere.
 */
#include "engine/ObjectPool.h"

#include <algorithm>

#include "engine/Runtime.h"

namespace engine {

ObjectPool& ObjectPool::Instance() {
    static ObjectPool pool;
    return pool;
}

GameObject* ObjectPool::Container() {
    // Also true when the old container was destroyed, so a new one is made on demand.
    if (!m_Container) {
        GameObject* c = GameObject::Create("[Pool]");
        c->SetActive(false);
        m_Container = c;
    }
    return m_Container.Get();
}

// Precondition: the template is still alive, since its handle is dereferenced here.
GameObject* ObjectPool::MakeInstance(PoolData& pool) {
    GameObject* inst = GameObject::Instantiate(*pool.original.Get(), Container());
    m_InstanceOf[inst->GetInstanceID()] = pool.original->GetInstanceID();
    return inst;
}

void ObjectPool::CreatePool(GameObject* original, int initialCount) {
    if (!original) return;
    // A second call for the same template adds to its free list instead of replacing it.
    auto& pool = m_Pools[original->GetInstanceID()];
    pool.original = original;
    for (int i = 0; i < initialCount; ++i) {
        GameObject* inst = MakeInstance(pool);
        pool.free.push_back(inst);
    }
}

bool ObjectPool::HasPool(const GameObject* original) const {
    return original && m_Pools.count(original->GetInstanceID()) != 0;
}

GameObject* ObjectPool::Take(GameObject* original, GameObject* parent) {
    if (!original) return nullptr;
    auto it = m_Pools.find(original->GetInstanceID());
    if (it == m_Pools.end()) {
        CreatePool(original, 0);
        it = m_Pools.find(original->GetInstanceID());
    }
    auto& pool = it->second;
    GameObject* inst = nullptr;
    // Takes from the back and drops handles of destroyed instances: with [A, destroyed], the first
    // pass yields null and the second yields A.
    while (!pool.free.empty() && !inst) {
        inst = pool.free.back().Get();
        pool.free.pop_back();
    }
    if (!inst) inst = MakeInstance(pool);
    inst->transform().SetParent(parent ? &parent->transform() : nullptr, false);
    inst->SetActive(true);
    return inst;
}

bool ObjectPool::Return(GameObject* instance) {
    if (!instance) return false;
    auto owner = m_InstanceOf.find(instance->GetInstanceID());
    if (owner == m_InstanceOf.end()) return false;
    auto it = m_Pools.find(owner->second);
    if (it == m_Pools.end()) return false;
    auto& free = it->second.free;
    // Without this check a double return would list the instance twice, and two Take calls could
    // hand out the same object.
    if (std::any_of(free.begin(), free.end(), [instance](const Handle<GameObject>& h) { return h.Get() == instance; }))
        return true;  // already back
    instance->SetActive(false);
    instance->transform().SetParent(&Container()->transform(), false);
    free.push_back(instance);
    return true;
}

size_t ObjectPool::FreeCount(const GameObject* original) const {
    if (!original) return 0;
    auto it = m_Pools.find(original->GetInstanceID());
    if (it == m_Pools.end()) return 0;
    return static_cast<size_t>(std::count_if(it->second.free.begin(), it->second.free.end(),
                                             [](const Handle<GameObject>& h) { return static_cast<bool>(h); }));
}

std::vector<GameObject*> ObjectPool::FreeInstances(const GameObject* original) const {
    std::vector<GameObject*> out;
    if (!original) return out;
    auto it = m_Pools.find(original->GetInstanceID());
    if (it == m_Pools.end()) return out;
    for (const Handle<GameObject>& h : it->second.free)
        if (GameObject* g = h.Get()) out.push_back(g);
    return out;
}

void ObjectPool::Clear() {
    m_Pools.clear();
    // Instances still in use are forgotten too, so a later Return of them gives false.
    m_InstanceOf.clear();
    m_Container.Reset();
}

}  // namespace engine
