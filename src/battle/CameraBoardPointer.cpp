/*
 * Samples the press and turns it into a point on the board. Read takes the screen point from
 * GetClickPos, casts a ray through the camera and searches the hits for the board's merge plane. A
 * read can be down without a hit, so hasHit has to be tested before point is used.
 */
#include "battle/CameraBoardPointer.h"

#include <span>

#include "battle/SpawnArea.h"
#include "engine/Input.h"
#include "engine/Physics.h"

namespace Quenzo {

CameraBoardPointer::CameraBoardPointer(engine::Camera* camera) : m_Camera(camera), m_IsMainCamera(camera == nullptr) {}

engine::Camera* CameraBoardPointer::Camera() {
    // A camera passed to the constructor is not replaced once it is gone; later reads then report
    // a press without a hit.
    if (!m_Camera && m_IsMainCamera) m_Camera = engine::Camera::main();
    return m_Camera.Get();
}

bool CameraBoardPointer::IsClick() { return engine::Input::touchCount() > 0 || engine::Input::GetMouseButton(0); }

engine::Vector3 CameraBoardPointer::GetClickPos() {
    if (engine::Input::touchCount() > 0) {
        const engine::Vector2 p = engine::Input::GetTouch(0).position;
        return {p.x, p.y, 0};
    }
    return engine::Input::mousePosition();
}

BoardPointerRead CameraBoardPointer::Read(const SpawnArea& board) {
    BoardPointerRead read;
    read.isDown = IsClick();
    engine::Camera* camera = read.isDown ? Camera() : nullptr;
    const engine::Collider* plane = board.mergePlane.Get();
    // isDown is already set here, so a press still counts when the camera or the plane is missing.
    if (!camera || !plane) return read;
    engine::Vector3 screen = GetClickPos();
    screen.z = 0;
    const int count = engine::Physics::RaycastAll(camera->ScreenPointToRay(screen), std::span<engine::RaycastHit>(m_RaycastHits),
                                                  kMaxDistance, board.mergePlaneLayerMask);
    for (int i = 0; i < count; ++i) {
        if (m_RaycastHits[static_cast<std::size_t>(i)].collider != plane) continue;
        read.hasHit = true;
        read.point = m_RaycastHits[static_cast<std::size_t>(i)].point;
        break;
    }
    return read;
}

}  // namespace Quenzo
