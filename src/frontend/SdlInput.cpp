/*
 * Translates SDL events into calls on the engine's input script and window events into signals.
 * Feed is the way in: it switches on the event type, drops what SDL makes up between mouse and
 * touch, converts positions and passes the input on. The list of live fingers is the only state
 * kept between events; a finger enters it on down and leaves it on up, so events must be fed in
 * the order SDL delivers them. The geometry comes with each call and has to match the window at
 * that moment.
 */
#include "frontend/SdlInput.h"

#include <algorithm>

#include "engine/Input.h"

namespace frontend {
namespace {

using engine::KeyCode;

struct KeyPair {
    SDL_Keycode sdl;
    KeyCode key;
};
// Keys outside the letter and digit ranges, which KeyFor handles before it searches here. A key
// found in neither place is dropped by Feed.
constexpr KeyPair kKeys[] = {
    {SDLK_BACKSPACE, KeyCode::Backspace}, {SDLK_TAB, KeyCode::Tab},          {SDLK_RETURN, KeyCode::Return},
    {SDLK_ESCAPE, KeyCode::Escape},       {SDLK_SPACE, KeyCode::Space},      {SDLK_DELETE, KeyCode::Delete},
    {SDLK_KP_ENTER, KeyCode::KeypadEnter}, {SDLK_UP, KeyCode::UpArrow},      {SDLK_DOWN, KeyCode::DownArrow},
    {SDLK_RIGHT, KeyCode::RightArrow},    {SDLK_LEFT, KeyCode::LeftArrow},   {SDLK_INSERT, KeyCode::Insert},
    {SDLK_HOME, KeyCode::Home},           {SDLK_END, KeyCode::End},          {SDLK_PAGEUP, KeyCode::PageUp},
    {SDLK_PAGEDOWN, KeyCode::PageDown},   {SDLK_F1, KeyCode::F1},            {SDLK_F2, KeyCode::F2},
    {SDLK_F3, KeyCode::F3},               {SDLK_F4, KeyCode::F4},            {SDLK_F5, KeyCode::F5},
    {SDLK_F6, KeyCode::F6},               {SDLK_F7, KeyCode::F7},            {SDLK_F8, KeyCode::F8},
    {SDLK_F9, KeyCode::F9},               {SDLK_F10, KeyCode::F10},          {SDLK_F11, KeyCode::F11},
    {SDLK_F12, KeyCode::F12},             {SDLK_RSHIFT, KeyCode::RightShift}, {SDLK_LSHIFT, KeyCode::LeftShift},
    {SDLK_RCTRL, KeyCode::RightControl},  {SDLK_LCTRL, KeyCode::LeftControl}, {SDLK_RALT, KeyCode::RightAlt},
    {SDLK_LALT, KeyCode::LeftAlt},
};

// SDL numbers the middle button 2 and the right one 3, so the two change order here and
// subtracting 1 would not do. Other buttons give -1, which Feed drops.
int ButtonFor(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// Needs no window size, unlike ScreenPoint: with a drawable of 1000 by 800, (0.5, 0.25) gives
// (500, 600).
engine::Vector2 FingerPoint(const SDL_TouchFingerEvent& f, const WindowGeometry& g) {
    // Finger positions are fractions of the window, from the top-left.
    return {f.x * static_cast<float>(g.drawableWidth), (1.0f - f.y) * static_cast<float>(g.drawableHeight)};
}

WindowSignal SignalFor(const SDL_WindowEvent& w) {
    switch (w.event) {
        case SDL_WINDOWEVENT_CLOSE: return WindowSignal::Quit;
        case SDL_WINDOWEVENT_MINIMIZED: return WindowSignal::Minimised;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: return WindowSignal::Restored;
        case SDL_WINDOWEVENT_FOCUS_GAINED: return WindowSignal::FocusGained;
        case SDL_WINDOWEVENT_FOCUS_LOST: return WindowSignal::FocusLost;
        // SDL sends this for a size change by the user or by the program. SDL_WINDOWEVENT_RESIZED
        // can follow it for the same change, so it is left to the default case and one change
        // gives one signal.
        case SDL_WINDOWEVENT_SIZE_CHANGED: return WindowSignal::Resized;
        default: return WindowSignal::None;
    }
}

}  // namespace

KeyCode SdlInput::KeyFor(SDL_Keycode key) {
    // The cast relies on KeyCode using SDL's numbers for these keys, which are their ASCII codes.
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)) return static_cast<KeyCode>(key);
    for (const auto& k : kKeys)
        if (k.sdl == key) return k.key;
    return KeyCode::None;
}

// With a window of 800 by 600 and a drawable of 1600 by 1200, the point (100, 50) gives (200, 1200
// - 100) = (200, 1100). The max keeps a window size of 0 from dividing by zero.
engine::Vector2 SdlInput::ScreenPoint(float x, float y, const WindowGeometry& g) {
    const float sx = static_cast<float>(g.drawableWidth) / static_cast<float>(std::max(1, g.windowWidth));
    const float sy = static_cast<float>(g.drawableHeight) / static_cast<float>(std::max(1, g.windowHeight));
    return {x * sx, static_cast<float>(g.drawableHeight) - y * sy};
}

// A finger already known keeps its number even when create is set. A new one takes the lowest
// number not in use: with 0 and 2 live, the next gets 1. Without create an unknown finger gives
// -1.
int SdlInput::FingerFor(SDL_FingerID id, bool create) {
    for (const auto& [sdl, engineId] : m_Fingers)
        if (sdl == id) return engineId;
    if (!create) return -1;
    // The search ends because n live fingers can occupy at most n numbers.
    int free = 0;
    while (std::any_of(m_Fingers.begin(), m_Fingers.end(), [free](const auto& f) { return f.second == free; })) ++free;
    m_Fingers.emplace_back(id, free);
    return free;
}

void SdlInput::ReleaseFinger(SDL_FingerID id) {
    std::erase_if(m_Fingers, [id](const auto& f) { return f.first == id; });
}

WindowSignal SdlInput::Feed(const SDL_Event& e, const WindowGeometry& g) {
    engine::InputScript& script = engine::Input::Script();
    switch (e.type) {
        case SDL_QUIT:
            return WindowSignal::Quit;
        case SDL_WINDOWEVENT:
            return SignalFor(e.window);
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            const engine::Vector2 p = ScreenPoint(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), g);
            script.Move(p.x, p.y);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int button = ButtonFor(e.button.button);
            if (e.button.which == SDL_TOUCH_MOUSEID || button < 0) break;
            const engine::Vector2 p = ScreenPoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y), g);
            if (e.type == SDL_MOUSEBUTTONDOWN)
                script.Press(p.x, p.y, button);
            else
                script.Release(p.x, p.y, button);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // A flipped wheel reports opposite signs, and multiplying by -1 turns them back. The
            // precise values keep fractions of a step.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            script.Scroll(e.wheel.preciseX * flip, e.wheel.preciseY * flip);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            const engine::Vector2 p = FingerPoint(e.tfinger, g);
            // Only a down may add a finger; a move or an up has to find one that is already live.
            const int id = FingerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;  // a finger that went down before the window saw it
            if (e.type == SDL_FINGERDOWN) {
                script.TouchBegin(id, p.x, p.y);
            } else if (e.type == SDL_FINGERMOTION) {
                script.TouchMove(id, p.x, p.y);
            } else {
                script.TouchEnd(id, p.x, p.y);
                // Without this the number would stay taken and later fingers would get ever higher
                // ones.
                ReleaseFinger(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const KeyCode key = KeyFor(e.key.keysym.sym);
            // The repeat test applies to downs alone, so a held key gives one down and, when let
            // go, one up.
            if (key == KeyCode::None || (e.type == SDL_KEYDOWN && e.key.repeat)) break;
            if (e.type == SDL_KEYDOWN)
                script.KeyDown(key);
            else
                script.KeyUp(key);
            break;
        }
        case SDL_TEXTINPUT:
            // Text arrives as UTF-8 in an event of its own, apart from the key events of the same
            // press.
            script.Type(e.text.text);
            break;
        default:
            break;
    }
    // Input events end here whether they were queued or dropped.
    return WindowSignal::None;
}

}  // namespace frontend
