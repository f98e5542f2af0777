#pragma once
// Orbit by drag: mouse button 0 pressed starts the drag, released ends it; while dragging, the
// object turns around RotateTarget's position, about its up axis, by the horizontal mouse
// movement since the last frame x cameraRotateSpeed degrees.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

class CameraScript : public engine::Cloneable<CameraScript> {
public:
    bool MouseClick = false;
    float cameraRotateSpeed = 5.0f;
    engine::Handle<engine::GameObject> RotateTarget;

    void Update() override;

private:
    float m_LastMouseX = 0.0f;
};
