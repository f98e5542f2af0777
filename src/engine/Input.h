#pragma once
// Pointer and keyboard input for the current frame: the mouse (buttons 0 left, 1 right, 2 middle),
// touches and keys. Screen coordinates are pixels from the bottom-left corner.
//
// Raw events are queued (InputScript) and applied in the Input phase of the next frame by a hook
// that the input installs in the current runtime when it is first needed (Input::Script(), or
// Input::Attach() from the UI event system and the immediate-mode GUI). The per-frame flags
// (GetMouseButtonDown/Up, GetKeyDown/Up, inputString, touch phases) hold for that whole frame.
//
// With simulateMouseWithTouches (the default) the first finger that touches the screen while no
// other finger is down also drives mouse button 0, as on a phone.
#include <string>
#include <vector>

#include "engine/InputEvent.h"
#include "engine/InputScript.h"
#include "engine/KeyCode.h"
#include "engine/Math.h"
#include "engine/Touch.h"

namespace engine {

class Runtime;

class Input {
public:
    // The scripted source; attaches the input to the current runtime.
    static InputScript& Script();
    // Makes sure the current runtime (or `runtime`) applies queued input each frame.
    static void Attach();
    static void Attach(Runtime& runtime);
    static void Enqueue(InputEvent event);

    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();
    static bool mousePresent() { return true; }

    static int touchCount();
    // The touch at `index` (0 .. touchCount - 1); out of range gives a default touch (finger -1).
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool touchSupported() { return true; }
    static bool simulateMouseWithTouches;

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    // Characters typed this frame (UTF-8).
    static const std::string& inputString();

    // Applies the queued events as the next frame's input (the runtime hook calls it).
    static void BeginFrame();
    // Test-only: drops queued events and all state.
    static void ResetForTests();
};

}  // namespace engine
