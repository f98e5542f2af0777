/*
 * Detects the moment a train head comes into the main camera's view and then runs its callback.
 * LateUpdate compares this frame's result of IsInView with the stored one, so a head that stays in
 * view does not fire again.
 */
#include "battle/Train.h"

#include <algorithm>

#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"

bool Train::IsInView(const engine::Camera& camera, const engine::BoxCollider& box) {
    const engine::Transform& t = box.transform();
    const engine::Vector3 half = box.size * 0.5f;
    float minX = 0, maxX = 0, minY = 0, maxY = 0, minZ = 0, maxZ = 0;
    bool any = false;
    for (int i = 0; i < 8; ++i) {
        // The three bits of i pick the signs of x, y and z: i = 5 is +x, -y, +z.
        const engine::Vector3 local{box.center.x + ((i & 1) ? half.x : -half.x),
                                    box.center.y + ((i & 2) ? half.y : -half.y),
                                    box.center.z + ((i & 4) ? half.z : -half.z)};
        const engine::Vector3 v = camera.WorldToViewportPoint(t.TransformPoint(local));
        if (!camera.orthographic && v.z <= 0.0f) continue;
        // The first usable corner seeds the ranges; starting from the zeros would stretch them to
        // the viewport's origin.
        if (!any) {
            minX = maxX = v.x;
            minY = maxY = v.y;
            minZ = maxZ = v.z;
            any = true;
            continue;
        }
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
        minZ = std::min(minZ, v.z), maxZ = std::max(maxZ, v.z);
    }
    return any && maxX >= 0.0f && minX <= 1.0f && maxY >= 0.0f && minY <= 1.0f && maxZ >= camera.nearClipPlane &&
           minZ <= camera.farClipPlane;
}

void Train::LateUpdate() {
    const engine::Camera* camera = engine::Camera::main();
    const auto* box = gameObject().GetComponent<engine::BoxCollider>();
    // Without a main camera or a box the head counts as unseen, so it can enter again later.
    const bool visible = camera && box && IsInView(*camera, *box);
    const bool entered = visible && !m_IsVisible;
    m_IsVisible = visible;
    if (!entered || !onBecameVisible) return;
    // A copy: the action may set onBecameVisible again.
    const std::function<void()> action = onBecameVisible;
    action();
}
