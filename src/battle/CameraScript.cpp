/*
 * Turns horizontal mouse movement into an orbit, holding the drag state in MouseClick between
 * frames.
 */
#include "battle/CameraScript.h"

#include "engine/Input.h"

void CameraScript::Update() {
    const float mouseX = engine::Input::mousePosition().x;
    const float moved = mouseX - m_LastMouseX;
    // Stored on frames without a drag too, so a new drag starts from the latest position instead
    // of jumping by the distance moved since the last one.
    m_LastMouseX = mouseX;
    if (engine::Input::GetMouseButtonDown(0)) {
        MouseClick = true;
    } else if (engine::Input::GetMouseButtonUp(0)) {
        MouseClick = false;
    } else if (MouseClick && RotateTarget) {
        const engine::Transform& pivot = RotateTarget->transform();
        const engine::Quaternion turn = engine::Quaternion::AngleAxis(moved * cameraRotateSpeed, pivot.up());
        engine::Transform& self = transform();
        const engine::Vector3 centre = pivot.position();
        // Rotating the offset from the pivot keeps the distance; applying the same turn to the
        // rotation keeps the pivot at the same place in view.
        self.SetPosition(centre + turn * (self.position() - centre));
        self.SetRotation(turn * self.rotation());
    }
}
