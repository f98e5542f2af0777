#pragma once
// Feeds input events into engine::Input. Events queued now are applied together in the input
// phase of the next frame, in the order they were queued. Tests use it as a scripted pointer and
// keyboard; the window front end feeds its events through it as well.
//
//   engine::Input::Script().Press(100, 200);   // next frame: button 0 down at (100, 200)
//   rt.Step(1 / 60.f);
//   engine::Input::Script().Release();          // next frame: button 0 up
//
// Positions are screen pixels from the bottom-left corner.
#include <string_view>

#include "engine/KeyCode.h"
#include "engine/Math.h"

namespace engine {

class InputScript {
public:
    InputScript& Move(float x, float y);
    // Moves the mouse there and presses the button.
    InputScript& Press(float x, float y, int button = 0);
    // Releases at the current mouse position, or moves there first.
    InputScript& Release(int button = 0);
    InputScript& Release(float x, float y, int button = 0);
    // Press now, release on its own in the following frame.
    InputScript& Click(float x, float y, int button = 0);
    InputScript& Scroll(float dx, float dy);

    InputScript& KeyDown(KeyCode key);
    InputScript& KeyUp(KeyCode key);
    // Key down now, up in the following frame.
    InputScript& KeyTap(KeyCode key);
    // UTF-8 characters typed this frame (Input::inputString).
    InputScript& Type(std::string_view utf8);

    InputScript& TouchBegin(int fingerId, float x, float y);
    InputScript& TouchMove(int fingerId, float x, float y);
    InputScript& TouchEnd(int fingerId);
    InputScript& TouchEnd(int fingerId, float x, float y);
    InputScript& TouchCancel(int fingerId);
};

}  // namespace engine
