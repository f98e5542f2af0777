#pragma once
// The paths of the circle and rectangle neutral figures, as the battle scene places them: both
// parents on the road's centre (-6, 0, 6.2), the circle's figure 3.5 from it, and the rectangle's
// four corners at (+-3, 0, +-1.5) in clockwise order seen from above: (-3, -1.5), (-3, 1.5),
// (3, 1.5), (3, -1.5) (x, z).
#include "engine/GameObject.h"
#include "engine/Math.h"

class GameController;

struct NeutralPaths {
    static constexpr engine::Vector3 kCenter{-6.0f, 0.0f, 6.2f};
    static constexpr float kHalfX = 3.0f;
    static constexpr float kHalfZ = 1.5f;

    // The parents and corners in the current scene (under `parent`), handed to the controller.
    static void Build(GameController& controller, engine::GameObject* parent = nullptr);
};
