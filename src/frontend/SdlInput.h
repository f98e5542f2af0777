#pragma once
// SDL events into the engine's input (InputScript), and the window's own events as signals.
//
// - Mouse: positions in drawable pixels (a high-density window has more pixels than window
//   points), y flipped to the engine's bottom-left origin; buttons left 0, right 1, middle 2;
//   the wheel scrolls. Mouse events that SDL makes up from touches are dropped: the engine makes
//   its own mouse from the first finger.
// - Fingers: touches with small finger ids (the lowest free one from 0), positions as for the
//   mouse. Touches that SDL makes up from the mouse are dropped.
// - Keys: key down (repeats dropped) and up for the keys the engine knows; typed text.
#include <utility>
#include <vector>

#include <SDL.h>

#include "engine/KeyCode.h"
#include "engine/Math.h"

namespace frontend {

struct WindowGeometry {
    int windowWidth = 1, windowHeight = 1;      // window points (SDL's event coordinates)
    int drawableWidth = 1, drawableHeight = 1;  // pixels
};

enum class WindowSignal { None, Quit, Minimised, Restored, FocusGained, FocusLost, Resized };

class SdlInput {
public:
    // Queues the event's input for the next frame, or tells what happened to the window.
    WindowSignal Feed(const SDL_Event& event, const WindowGeometry& geometry);

    // The engine's key for an SDL key; KeyCode::None for keys it does not know.
    static engine::KeyCode KeyFor(SDL_Keycode key);
    // A window point in engine screen pixels.
    static engine::Vector2 ScreenPoint(float x, float y, const WindowGeometry& g);

    int liveFingers() const { return static_cast<int>(m_Fingers.size()); }

private:
    int FingerFor(SDL_FingerID id, bool create);
    void ReleaseFinger(SDL_FingerID id);

    std::vector<std::pair<SDL_FingerID, int>> m_Fingers;  // live fingers and their engine ids
};

}  // namespace frontend
