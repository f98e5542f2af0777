#pragma once
// Pools of template objects: Take gives an instance (a clone made on demand) under a parent,
// Return puts it back inactive. Returning an instance twice, or one that no pool made, is harmless.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"

namespace engine {

class ObjectPool {
public:
    static ObjectPool& Instance();

    // Creates the pool of `original` with `initialCount` instances made ahead.
    void CreatePool(GameObject* original, int initialCount);
    bool HasPool(const GameObject* original) const;
    GameObject* Take(GameObject* original, GameObject* parent = nullptr);
    // False when the instance came from no pool (it is then left as it is).
    bool Return(GameObject* instance);
    size_t FreeCount(const GameObject* original) const;
    // The instances waiting in the pool of `original`, in pool order (checks and tools).
    std::vector<GameObject*> FreeInstances(const GameObject* original) const;

    // Drops every pool (the runtime's scene owns the objects).
    void Clear();
    static void ResetForTests() { Instance().Clear(); }

private:
    struct PoolData {
        Handle<GameObject> original;
        std::vector<Handle<GameObject>> free;
    };
    GameObject* Container();
    GameObject* MakeInstance(PoolData& pool);

    std::unordered_map<uint64_t, PoolData> m_Pools;        // by template id
    std::unordered_map<uint64_t, uint64_t> m_InstanceOf;   // instance id -> template id
    Handle<GameObject> m_Container;
};

}  // namespace engine
