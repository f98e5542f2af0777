#pragma once
// On a train head: onBecameVisible runs when the head's box enters the main camera's view, once per
// entry. The check runs in the late phase (LateUpdate), after the frame's tweens have moved the head.
// A head that is not active (back in its pool) sees nothing; taken again it starts unseen.
//
// The box is the first BoxCollider on the head; it is in view when the bounding rectangle of its
// eight corners on the viewport meets (0, 0)-(1, 1) and their depths meet the camera's near-far
// range. Corners behind a perspective camera are left out.
#include <functional>

#include "engine/Component.h"

namespace engine {
class BoxCollider;
class Camera;
}  // namespace engine

class Train : public engine::Cloneable<Train> {
public:
    std::function<void()> onBecameVisible;

    bool isVisible() const { return m_IsVisible; }
    // Whether `box` is in the view of `camera` now.
    static bool IsInView(const engine::Camera& camera, const engine::BoxCollider& box);

    void OnEnable() override { m_IsVisible = false; }
    void LateUpdate() override;

private:
    bool m_IsVisible = false;
};
