#pragma once
// The desktop window: an SDL window and renderer that show the current runtime's scene and feed the
// mouse, fingers and keys into it.
//
// One frame of the window, as Run does it:
//   1. PumpEvents   SDL events become engine input for the next Runtime::Frame (SdlInput.h);
//                   engine::Screen follows the drawable size; close and SIGINT ask to quit, a
//                   minimised window pauses the application (Runtime::Pause) until it is restored
//   2. Frame        Runtime::Frame on the runtime's clock
//   3. Draw         clear, the world's renderers (WorldPainter.h), the canvases (CanvasPainter.h),
//                   the immediate-mode GUI (ImGuiPainter.h); then unused text blocks are dropped
//   4. Present
//   5. Sleep        until the next frame is due at the runtime's targetFrameRate (60 when unset)
// While minimised it waits for events instead of running frames. When the loop ends it calls
// Runtime::Quit, so the application's quit callbacks (the save) run.
//
// Tests and tools drive the steps themselves on a manual clock (PumpEvents, Runtime::Step, Draw,
// Capture) with SDL_VIDEODRIVER=dummy and the software renderer, which draws the same pixels on
// every run.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <SDL.h>

#include "engine/Math.h"
#include "frontend/SdlInput.h"

namespace engine {
class Runtime;
}

namespace frontend {

class CanvasPainter;
class ImGuiPainter;
class Painter2D;
class SpritePlaceholders;
class TextRenderer;
class WorldPainter;

struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title = "Merge Skirmish";
    // SDL's software renderer (tests, benchmarks); otherwise the best one there is.
    bool softwareRenderer = false;
    // The size the UI is laid out for (CanvasPainter.h).
    engine::Vector2 uiReference{1080.0f, 1920.0f};

    // "WxH" (e.g. "540x960"), each side 1 to 16384; false, leaving the sizes as they are, otherwise.
    static bool ParseSize(std::string_view text, int& width, int& height);
};

class Window {
public:
    // Opens the window and installs the text measurer; null with `error` set when no window can
    // open (no display, say).
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Runs frames on the runtime's clock until the player quits (or `maxFrames` frames, when not 0).
    void Run(engine::Runtime& runtime, int64_t maxFrames = 0);

    // Handles the waiting SDL events; `runtime` receives pause, resume and focus.
    void PumpEvents(engine::Runtime& runtime);
    // Draws the current scene into the back buffer.
    void Draw();
    void Present();
    // The back buffer as a new 24-bit RGB surface (the caller frees it); null on failure.
    SDL_Surface* Capture() const;

    bool quitRequested() const { return m_QuitRequested; }
    void RequestQuit() { m_QuitRequested = true; }
    bool minimised() const { return m_Minimised; }
    WindowGeometry geometry() const;

    SDL_Window* sdlWindow() const { return m_Window; }
    SDL_Renderer* sdlRenderer() const { return m_Renderer; }
    TextRenderer& text() { return *m_Text; }

private:
    Window() = default;
    void FollowDrawableSize();
    void Handle(WindowSignal signal, engine::Runtime& runtime);

    SDL_Window* m_Window = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    bool m_TtfStarted = false;
    SdlInput m_Input;
    std::unique_ptr<Painter2D> m_Painter;
    std::unique_ptr<TextRenderer> m_Text;
    std::shared_ptr<SpritePlaceholders> m_Sprites;
    std::unique_ptr<WorldPainter> m_World;
    std::unique_ptr<CanvasPainter> m_Canvases;
    std::unique_ptr<ImGuiPainter> m_ImGui;
    bool m_QuitRequested = false;
    bool m_Minimised = false;
};

}  // namespace frontend
