#pragma once
// Internal to physics: the registered colliders in creation order, the broadphase tree, the pairs
// that overlapped at the last fixed step, and the trigger messages of a step. One per process,
// hooked into the current runtime's Physics phase while colliders exist (Collider.h has the rules).
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/Collider.h"
#include "engine/Ray.h"
#include "engine/RaycastHit.h"

namespace engine::detail {

class PhysicsWorld {
public:
    static PhysicsWorld& Instance();

    void Register(Collider* c);
    void Unregister(Collider* c);
    size_t colliderCount() const;

    // One fixed step: shapes from the transforms, overlaps, then the messages.
    void Step();
    int RaycastAll(const Ray& ray, std::span<RaycastHit> hits, float maxDistance, int layerMask) const;
    int OverlapSphere(Vector3 position, float radius, std::span<Collider*> results, int layerMask) const;

    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    void ResetLayers();
    // Forgets every collider and pair (the runtime that held them is gone).
    void Clear();

private:
    struct Impl;
    PhysicsWorld();
    // Where a ray (unit direction) first meets a box or plane collider within maxDistance.
    static bool RaycastCollider(Collider& c, Vector3 origin, Vector3 dir, float maxDistance, RaycastHit& hit);
    std::unique_ptr<Impl> m;
};

}  // namespace engine::detail
