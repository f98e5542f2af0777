#pragma once
// One finger on the screen, as the input reports it for the current frame.
#include "engine/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;
    Vector2 position{};       // screen pixels from the bottom-left corner
    Vector2 deltaPosition{};  // movement since the last frame
    float deltaTime = 0.0f;   // seconds since the last change
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Canceled;
};

}  // namespace engine
