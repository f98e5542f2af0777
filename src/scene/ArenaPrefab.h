#pragma once
// The arena around the boards and the road as the scene places it: the ground and the road's
// surface, the main camera (orthographic, tagged "MainCamera", turned 50 degrees down toward +z)
// with its framing, the two battlefield maps (inactive templates of scenery boxes on both sides of
// the road) with the map controller, and the screen-fit controller. The controllers go under the
// controller host (map, then screen fit).
#include "engine/Camera.h"
#include "engine/GameObject.h"

class CameraController;
namespace Quenzo {
class MapController;
class ScaleIpadController;
}  // namespace Quenzo

struct ArenaParts {
    engine::Camera* camera = nullptr;
    CameraController* framing = nullptr;
    Quenzo::MapController* maps = nullptr;
    Quenzo::ScaleIpadController* screenFit = nullptr;
};

class ArenaPrefab {
public:
    static constexpr float kCameraPitch = 50.0f;
    static ArenaParts Build(engine::GameObject* host);
};
