#pragma once
// One raw input event waiting for the next frame's input phase.
#include <string>

#include "engine/KeyCode.h"
#include "engine/Math.h"

namespace engine {

struct InputEvent {
    enum class Kind {
        MouseMove,
        MousePress,
        MouseRelease,
        MouseScroll,
        KeyDown,
        KeyUp,
        Text,
        TouchBegin,
        TouchMove,
        TouchEnd,
        TouchCancel,
    };
    Kind kind = Kind::MouseMove;
    Vector2 position{};  // pointer position, or the scroll delta
    int button = 0;      // mouse button, or finger id
    KeyCode key = KeyCode::None;
    std::string text;    // UTF-8 characters typed
    // A press that is released on its own in the following frame (a click or a key tap).
    bool releaseNextFrame = false;
};

}  // namespace engine
