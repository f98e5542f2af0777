/*
 * Opens the SDL window, runs the frame loop and tears everything down again. Open checks for a
 * display first, then builds window, renderer, SDL_ttf and painters, where later parts hold
 * references to earlier ones, so the destructor releases the painters before SDL_ttf, the renderer
 * and the window. Run repeats PumpEvents, Runtime::Frame, Draw and Present until a quit is asked
 * for. Signals reach that loop through one atomic flag, which PumpEvents turns into
 * m_QuitRequested.
 */
#include "frontend/Window.h"

#include <SDL_ttf.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "frontend/CanvasPainter.h"
#include "frontend/ImGuiPainter.h"
#include "frontend/Painter2D.h"
#include "frontend/SpritePlaceholders.h"
#include "frontend/TextRenderer.h"
#include "frontend/WorldPainter.h"

namespace frontend {
namespace {

constexpr SDL_Color kBackground{28, 30, 36, 255};
constexpr int kDefaultFrameRate = 60;
constexpr int kMinimisedWaitMs = 100;

std::atomic<bool> g_Interrupted{false};
// A signal handler may touch an atomic only when it is lock-free; with a lock inside, the handler
// could deadlock against the thread it interrupted.
static_assert(std::atomic<bool>::is_always_lock_free);

void OnInterrupt(int) { g_Interrupted.store(true); }

// SIGINT and SIGTERM ask the loop to quit while it runs; the previous handlers come back after.
class InterruptScope {
public:
    InterruptScope() {
        // Cleared before the handlers go in: a signal left from an earlier run must not end this
        // one, and one arriving right after the install must not be wiped.
        g_Interrupted.store(false);
        m_Int = std::signal(SIGINT, OnInterrupt);
        m_Term = std::signal(SIGTERM, OnInterrupt);
    }
    ~InterruptScope() {
        // std::signal returns SIG_ERR when the install failed; that is no handler to put back, so
        // the default takes its place.
        std::signal(SIGINT, m_Int == SIG_ERR ? SIG_DFL : m_Int);
        std::signal(SIGTERM, m_Term == SIG_ERR ? SIG_DFL : m_Term);
    }
    InterruptScope(const InterruptScope&) = delete;
    InterruptScope& operator=(const InterruptScope&) = delete;

private:
    void (*m_Int)(int) = SIG_DFL;
    void (*m_Term)(int) = SIG_DFL;
};

bool HasEnv(const char* name) {
    const char* v = std::getenv(name);
    // A variable that is set but empty counts as not set.
    return v && *v;
}

// A missing table and a load that throws both end in a default-constructed one, because Open
// dereferences the result for CanvasPainter.
std::shared_ptr<SpritePlaceholders> LoadSprites() {
    try {
        if (engine::Resources::Exists(SpritePlaceholders::kAssetName))
            return engine::Resources::Load<SpritePlaceholders>(SpritePlaceholders::kAssetName);
        engine::Log::Warning("Window: no sprite placeholder table; sprites draw as plain rectangles");
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Window: ") + e.what() + "; sprites draw as plain rectangles");
    }
    return std::make_shared<SpritePlaceholders>();
}

// Hands the painters what they draw, in hierarchy order: renderers of active objects, enabled
// canvases; nothing below a disabled canvas.
void Collect(engine::GameObject& object, bool belowCanvas, WorldPainter& world, CanvasPainter& canvases) {
    // Returning before the child loop leaves out the whole subtree, not just this object.
    if (object.IsDestroyRequested() || !object.activeSelf()) return;
    for (const auto& owned : object.components()) {
        engine::Component* c = owned.get();
        if (c->IsDestroyRequested()) continue;
        if (auto* renderer = dynamic_cast<engine::Renderer*>(c)) world.Add(*renderer);
        if (auto* canvas = dynamic_cast<engine::Canvas*>(c)) {
            if (!canvas->enabled()) return;
            // The second argument is true for a canvas with no canvas above it. belowCanvas is
            // passed by value, so setting it reaches later components and the children, but not
            // the object's siblings.
            canvases.Add(*canvas, !belowCanvas);
            belowCanvas = true;
        }
    }
    for (engine::Transform* child : object.transform().children())
        Collect(child->gameObject(), belowCanvas, world, canvases);
}

}  // namespace

bool WindowOptions::ParseSize(std::string_view text, int& width, int& height) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    auto side = [](std::string_view digits, int& out) {
        int v = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
        // from_chars stops at the first character that is no digit, so the end check refuses
        // trailing text: "540x960x2" splits at the first x and fails on "960x2". The outputs are
        // written only after both sides have passed.
        if (ec != std::errc() || end != digits.data() + digits.size() || v < 1 || v > 16384) return false;
        out = v;
        return true;
    };
    int w = 0, h = 0;
    if (!side(text.substr(0, x), w) || !side(text.substr(x + 1), h)) return false;
    width = w;
    height = h;
    return true;
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    // Without a display SDL would fall back to a window nobody sees; a driver asked for by name
    // (SDL_VIDEODRIVER=dummy in tests) is taken as it is.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool driverAsked = asked && *asked;
    if (!driverAsked && !HasEnv("DISPLAY") && !HasEnv("WAYLAND_DISPLAY")) {
        error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
        return nullptr;
    }
    // Hints have to be set before SDL_InitSubSystem, since SDL reads this one while it starts up.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // Run handles SIGINT itself
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // No Window exists yet to clean up, so this path quits the video subsystem by hand, after the
    // message has been built from the driver's name.
    if (!driverAsked && (driver == "offscreen" || driver == "dummy")) {
        error = "no display: SDL found only its " + std::string(driver) + " driver";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // From here on an early return destroys the half-built Window, and ~Window releases whatever
    // was made and quits the video subsystem. The constructor is private, hence new instead of
    // make_unique.
    std::unique_ptr<Window> w(new Window());
    w->m_Window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   std::max(1, options.width), std::max(1, options.height),
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (w->m_Window) {
        Uint32 flags = options.softwareRenderer ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
        w->m_Renderer = SDL_CreateRenderer(w->m_Window, -1, flags);
        if (!w->m_Renderer && !options.softwareRenderer)
            w->m_Renderer = SDL_CreateRenderer(w->m_Window, -1, SDL_RENDERER_SOFTWARE);
    }
    // Also catches a failed SDL_CreateWindow, because the renderer is then still null.
    if (!w->m_Renderer) {
        error = SDL_GetError();
        return nullptr;
    }
    if (TTF_Init() != 0) {
        error = TTF_GetError();
        return nullptr;
    }
    // Set only after TTF_Init succeeded, so that the destructor calls TTF_Quit exactly when there
    // is something to end.
    w->m_TtfStarted = true;
    SDL_SetRenderDrawBlendMode(w->m_Renderer, SDL_BLENDMODE_BLEND);
    SDL_StartTextInput();

    w->m_Painter = std::make_unique<Painter2D>(w->m_Renderer);
    w->m_Text = std::make_unique<TextRenderer>(w->m_Renderer);
    w->m_Text->InstallMeasurer();
    w->m_Sprites = LoadSprites();
    w->m_World = std::make_unique<WorldPainter>(*w->m_Painter, *w->m_Text);
    w->m_Canvases = std::make_unique<CanvasPainter>(*w->m_Painter, *w->m_Text, *w->m_Sprites);
    w->m_Canvases->uiReference = options.uiReference;
    w->m_ImGui = std::make_unique<ImGuiPainter>(w->m_Renderer);
    // Gives engine::Screen the real pixel size before the first frame runs.
    w->FollowDrawableSize();
    return w;
}

Window::~Window() {
    // The painters go first because they hold references to the text renderer and Painter2D. The
    // text renderer holds fonts and textures, so it must go before TTF_Quit and
    // SDL_DestroyRenderer.
    m_ImGui.reset();
    m_Canvases.reset();
    m_World.reset();
    m_Text.reset();  // takes its measurer out of engine::Text
    m_Painter.reset();
    if (m_TtfStarted) TTF_Quit();
    if (m_Renderer) SDL_DestroyRenderer(m_Renderer);
    if (m_Window) SDL_DestroyWindow(m_Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The window size is in screen units, the drawable size in pixels; on a high-DPI display 540 units
// may be 1080 pixels, so input needs both to convert positions.
WindowGeometry Window::geometry() const {
    WindowGeometry g;
    SDL_GetWindowSize(m_Window, &g.windowWidth, &g.windowHeight);
    SDL_GetRendererOutputSize(m_Renderer, &g.drawableWidth, &g.drawableHeight);
    return g;
}

void Window::FollowDrawableSize() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(m_Renderer, &w, &h) != 0) return;
    // SetResolution runs only on a real change; a failed size query above keeps the last known
    // resolution.
    if (w != engine::Screen::width() || h != engine::Screen::height()) engine::Screen::SetResolution(w, h);
}

void Window::Handle(WindowSignal signal, engine::Runtime& runtime) {
    switch (signal) {
        case WindowSignal::Quit:
            m_QuitRequested = true;
            break;
        case WindowSignal::Minimised:
            // m_Minimised makes repeated signals harmless: two Minimised in a row pause the
            // runtime once, and Restored without a pause before it does nothing.
            if (!m_Minimised) runtime.Pause(true);
            m_Minimised = true;
            break;
        case WindowSignal::Restored:
            if (m_Minimised) runtime.Pause(false);
            m_Minimised = false;
            break;
        case WindowSignal::FocusGained:
            runtime.Focus(true);
            break;
        case WindowSignal::FocusLost:
            runtime.Focus(false);
            break;
        // A resize needs no work here, as PumpEvents calls FollowDrawableSize once after the whole
        // batch of events.
        case WindowSignal::Resized:
        case WindowSignal::None:
            break;
    }
}

void Window::PumpEvents(engine::Runtime& runtime) {
    const WindowGeometry g = geometry();
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(m_Input.Feed(e, g), runtime);
    // exchange reads and clears the flag in one step, so a signal landing between a separate read
    // and write cannot be lost.
    if (g_Interrupted.exchange(false)) m_QuitRequested = true;
    FollowDrawableSize();
}

void Window::Draw() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_Renderer, &w, &h);
    // The clip rectangle stays in the renderer between frames; one left over from the last would
    // cut off what is drawn now.
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    SDL_SetRenderDrawColor(m_Renderer, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
    SDL_RenderClear(m_Renderer);
    m_Painter->SetScreenHeight(h);
    // Both lists are refilled each frame. The world's holds raw renderer pointers, so what it
    // gathered must not be used once objects may have been destroyed.
    m_World->Begin();
    m_Canvases->Begin();
    if (engine::Runtime* rt = engine::Runtime::Current())
        for (engine::GameObject* root : rt->roots()) Collect(*root, false, *m_World, *m_Canvases);
    m_World->Draw();
    m_Canvases->Draw();
    m_ImGui->Draw();
    // Sweep comes after the painters, so that the blocks they have just used count as used.
    m_Text->Sweep();
}

void Window::Present() { SDL_RenderPresent(m_Renderer); }

// Call it after Draw and before Present: SDL does not promise the back buffer's content once it
// has been presented.
SDL_Surface* Window::Capture() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(m_Renderer, &w, &h) != 0) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!s) return nullptr;
    if (SDL_RenderReadPixels(m_Renderer, nullptr, SDL_PIXELFORMAT_RGB24, s->pixels, s->pitch) != 0) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

void Window::Run(engine::Runtime& runtime, int64_t maxFrames) {
    using Clock = std::chrono::steady_clock;
    // Lives until Run returns, so it covers runtime.Quit() as well: a second SIGINT only sets the
    // flag and does not cut the quit callbacks short.
    InterruptScope interrupts;
    Clock::time_point next = Clock::now();
    int64_t frames = 0;
    while (true) {
        PumpEvents(runtime);
        if (m_QuitRequested || runtime.isQuitting()) break;
        if (m_Minimised) {
            // The null event pointer leaves the event in the queue for the next PumpEvents. The
            // timeout lets the loop notice a quit even when no event comes. Resetting next keeps
            // the minimised time from being caught up later.
            SDL_WaitEventTimeout(nullptr, kMinimisedWaitMs);
            next = Clock::now();
            continue;
        }
        runtime.Frame();
        Draw();
        Present();
        if (maxFrames > 0 && ++frames >= maxFrames) break;
        const int rate = runtime.targetFrameRate > 0 ? runtime.targetFrameRate : kDefaultFrameRate;
        const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(1'000'000'000 / rate));
        // Counting from the last deadline instead of from now keeps the average rate steady. At 60
        // frames the period is 16,666,666 ns: a frame 10 ms late is made up by sleeping less,
        // while one 50 ms late is over a period behind and resets the schedule.
        next += period;
        const Clock::time_point now = Clock::now();
        if (next + period < now) next = now;  // far behind: start afresh rather than rush
        std::this_thread::sleep_until(next);
    }
    runtime.Quit();
}

}  // namespace frontend
