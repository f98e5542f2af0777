#pragma once
// The pointer on the board from the real input: down while the screen is touched or mouse button
// 0 is held; its screen point is the first touch's, else the mouse's. The ray from the main camera
// through that point is cast at most kMaxDistance on the board's merge-plane layers into a reused
// hit buffer; the first hit on the board's merge plane is the point (other colliders are skipped).
#include <array>

#include "battle/IBoardPointer.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/RaycastHit.h"

namespace Quenzo {

class CameraBoardPointer : public IBoardPointer {
public:
    static constexpr float kMaxDistance = 50.0f;
    static constexpr int kHitBufferSize = 16;

    // Without a camera the main camera is used, looked up again whenever the one found is gone.
    explicit CameraBoardPointer(engine::Camera* camera = nullptr);

    BoardPointerRead Read(const SpawnArea& board) override;

    // True while the screen is touched or mouse button 0 is held.
    static bool IsClick();
    // The first touch's screen position when the screen is touched, else the mouse position.
    static engine::Vector3 GetClickPos();

private:
    engine::Camera* Camera();

    engine::Handle<engine::Camera> m_Camera;
    bool m_IsMainCamera;
    std::array<engine::RaycastHit, kHitBufferSize> m_RaycastHits{};
};

}  // namespace Quenzo
