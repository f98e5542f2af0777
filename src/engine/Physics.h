#pragma once
// Queries and settings of the physics world. Triggers and their order: Collider.h.
//
// Layers are the object's `layer`, 0 to 31; a layer mask has bit (1 << layer) set for each layer it
// takes. The layer collision matrix says which layer pairs may trigger each other: all of them until
// IgnoreLayerCollision says otherwise. Ray casts test the current transforms, not those of the last
// fixed step.
#include <span>

#include "engine/Ray.h"
#include "engine/RaycastHit.h"

namespace engine {

class Collider;

class Physics {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int kAllLayers = -1;
    static constexpr float kInfinity = 3.402823466e+38f;

    // Every box and plane collider that the ray meets within maxDistance on a layer of layerMask,
    // nearest first, written into `hits`. When more are hit than `hits` holds, the nearest ones are
    // kept. Returns how many were written. Equal distances keep collider creation order.
    static int RaycastAll(const Ray& ray, std::span<RaycastHit> hits, float maxDistance = kInfinity,
                          int layerMask = kAllLayers);
    // The nearest hit only.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kAllLayers);

    // Every box, sphere and capsule collider (triggers included) on a layer of layerMask whose
    // ground-plane shape (Collider.h: heights are not compared) overlaps the circle of `radius`
    // around (position.x, position.z), written into `results` in collider creation order. Shapes
    // come from the current transforms. When more overlap than `results` holds, the earliest made
    // are kept. Returns how many were written; a negative or non-finite radius finds nothing.
    static int OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Collider*> results,
                                     int layerMask = kAllLayers);

    // Layer collision matrix (symmetric). Layers outside 0..31 are ignored (and read as colliding).
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // The matrix back to "everything collides".
    static void ResetForTests();
};

}  // namespace engine
