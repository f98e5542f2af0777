// One frame of the desktop window at 1080 x 1920 with SDL's software renderer (dummy video driver),
// heap allocations counted: a board-like scene of stand-in shapes with labels, a HUD canvas of
// images, fills, a mask and rich texts, and an ImGui window; beside it, in the same run, an empty
// frame that is only cleared and presented; and a frame of the game itself in a fight (the whole
// game scene of a new install, its first battle held), drawn the same way.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include "AllocationCounter.h"

#include <imgui.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ImGuiLayer.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/Window.h"
#include "battle/GameController.h"
#include "core/ProcessReset.h"
#include "engine/Settings.h"
#include "scene/GameScene.h"
#include "state/ConfigAssets.h"

#include <filesystem>
#include <unistd.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The offset goes in as the anchored position and the size as the size delta, so the anchors keep
// whatever RectTransform gives a new object.
engine::GameObject* UiRect(engine::GameObject* parent, engine::Vector2 offset, engine::Vector2 size) {
    engine::GameObject* go = engine::GameObject::Create("Rect", parent);
    engine::RectTransform& r = engine::RectTransform::Of(*go);
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(offset);
    return go;
}

engine::Image* UiImage(engine::GameObject* parent, engine::Vector2 offset, engine::Vector2 size, engine::Color c) {
    auto* image = UiRect(parent, offset, size)->AddComponent<engine::Image>();
    image->color = c;
    return image;
}

// The label has no offset or size of its own: it is stretched over its parent and centred there,
// so placing the parent places the text.
void UiText(engine::GameObject* parent, const std::string& text, int size) {
    engine::GameObject* go = engine::GameObject::Create("Text", parent);
    engine::RectTransform::Of(*go).Stretch();
    auto* t = go->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = engine::TextAnchor::MiddleCenter;
}

// Creates its objects in the current runtime and registers a drawer with the ImGui layer, so
// WindowBench calls it only after the runtime exists and the window has opened.
void BuildScene() {
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 12, -11});
    cam->transform().SetEulerAngles({45, 0, 0});
    cam->AddComponent<engine::Camera>();

    // Each call makes a new material, so no two shapes share one, even where their colours are
    // equal.
    auto material = [](engine::Color c) { return std::make_shared<engine::Material>("placeholder", 1, c); };
    auto shape = [&](engine::Renderer::Shape s, engine::Vector3 at, engine::Vector3 size, engine::Color c,
                     std::string label) {
        engine::GameObject* go = engine::GameObject::Create("Shape");
        go->transform().SetPosition(at);
        if (s != engine::Renderer::Shape::Box) go->transform().SetEulerAngles({90, 0, 0});  // laid on the ground
        auto* r = go->AddComponent<engine::MeshRenderer>();
        r->shape = s;
        r->size = size;
        r->label = std::move(label);
        r->SetSharedMaterial(material(c));
    };
    shape(engine::Renderer::Shape::GroundQuad, {0, 0, 0}, {12, 18, 0}, {0.3f, 0.5f, 0.3f}, "");
    // Forty tiles, 1.6 apart and 1.4 wide, which leaves a gap of 0.2. Columns 0 to 4 give x from
    // -3.2 to 3.2, and rows 0 to 7 give z from -6.4 to 4.8.
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 5; ++col) {
            engine::Vector3 at{(static_cast<float>(col) - 2.0f) * 1.6f, 0, (static_cast<float>(row) - 4.0f) * 1.6f};
            shape(engine::Renderer::Shape::GroundQuad, at, {1.4f, 1.4f, 0}, {0.4f, 0.6f, 0.4f}, "");
            // A chequerboard: 20 of the 40 tiles carry a box. The labels run from P1 to P9 and
            // then repeat: row 1, column 1 gives 1 + 6 % 9, so P7, and row 2, column 0 gives 1 +
            // 10 % 9, so P2.
            if ((row + col) % 2 == 0)
                shape(engine::Renderer::Shape::Box, at, {0.8f, 1.2f, 0.8f}, {0.8f, 0.25f, 0.2f},
                      "P" + std::to_string(1 + (row * 5 + col) % 9));
        }

    engine::GameObject* hud = engine::GameObject::Create("Hud");
    hud->AddComponent<engine::Canvas>();
    engine::Image* panel = UiImage(hud, {0, 860}, {1080, 200}, {0.1f, 0.15f, 0.3f, 0.9f});
    UiText(&panel->gameObject(), "<b>LEVEL</b> <color=#FFD700>12</color> <sprite=0> 1.25K", 72);
    for (int i = 0; i < 4; ++i) {
        // The four offsets are -405, -135, 135 and 405. With a width of 240 the buttons stand 30
        // apart.
        engine::Image* button = UiImage(hud, {-405.0f + 270.0f * static_cast<float>(i), -820}, {240, 160}, {0.2f, 0.5f, 0.9f});
        UiText(&button->gameObject(), i == 0 ? "BUY" : i == 1 ? "LAND" : i == 2 ? "FIGHT" : "SHOP", 48);
    }
    // No fill method is set here, so this image is drawn with the default one, while the bar below
    // asks for a horizontal fill. The two differ in method as well as in amount.
    engine::Image* radial = UiImage(hud, {-400, 600}, {200, 200}, {1, 0.6f, 0.1f});
    radial->type = engine::Image::Type::Filled;
    radial->SetFillAmount(0.7f);
    engine::Image* bar = UiImage(hud, {150, 600}, {600, 50}, {0.2f, 0.8f, 0.3f});
    bar->type = engine::Image::Type::Filled;
    bar->fillMethod = engine::Image::FillMethod::Horizontal;
    bar->SetFillAmount(0.35f);
    engine::Image* mask = UiImage(hud, {0, -600}, {900, 120}, {0, 0, 0, 0.6f});
    mask->gameObject().AddComponent<engine::RectMask2D>();
    mask->gameObject().AddComponent<engine::CanvasGroup>()->SetAlpha(0.8f);
    UiText(&mask->gameObject(), "Merge two equal units into a stronger one, then fight", 44);

    // The lambda captures nothing, so it holds no pointer into the scene. Position and size are
    // set again on each call, which keeps the window in one place, and End has to follow Begin
    // whatever Begin returns.
    engine::ImGuiLayer::Require().AddDrawer([] {
        ImGui::SetNextWindowPos(ImVec2(20, 1500));
        ImGui::SetNextWindowSize(ImVec2(400, 200));
        ImGui::Begin("Console");
        ImGui::Button("Show FPS");
        ImGui::Button("Time Scale");
        ImGui::End();
    });
}

// Owns the runtime and the window of one benchmark. The window stays null when it could not be
// opened, so callers test it before they call Frame.
struct WindowBench {
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<frontend::Window> window;

    // Turns the flag into a build function, with null for an empty scene. Passing a function such
    // as BuildGame picks the other constructor, because a function pointer matches it better than
    // bool does.
    explicit WindowBench(bool withScene) : WindowBench(withScene ? BuildScene : nullptr) {}
    explicit WindowBench(void (*build)()) {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        engine::Log::SetConsoleEnabled(false);
        runtime = std::make_unique<engine::Runtime>();
        frontend::WindowOptions options;
        options.width = 1080;
        options.height = 1920;
        options.softwareRenderer = true;
        std::string error;
        // The driver variable has to be set before this call, since SDL chooses its video driver
        // when its video part starts.
        window = frontend::Window::Open(options, error);
        // Without a window nothing is built and no frame runs; the benchmark then reports the
        // error itself.
        if (!window) return;
        if (build) build();
        for (int i = 0; i < 10; ++i) Frame();  // layout, text blocks and buffers are in place
    }
    // The runtime goes first, while the window still exists. Left to the members' own destruction
    // the order would be the reverse, as the window is declared last.
    ~WindowBench() {
        runtime.reset();
        window.reset();
    }
    // One turn of the loop: input, a step of fixed length, drawing, presenting. Game time advances
    // by 1/60 s however long the drawing takes, so runs step through the same amount of game time.
    void Frame() {
        window->PumpEvents(*runtime);
        runtime->Step(kFrame);
        window->Draw();
        window->Present();
    }
};

void BM_WindowEmptyFrameClearedAndPresented(benchmark::State& state) {
    WindowBench bench(false);
    if (!bench.window) return state.SkipWithError("no window");
    // The loop below talks to SDL directly and leaves out Frame, so neither the runtime step nor
    // the window's own drawing is part of this baseline.
    SDL_Renderer* r = bench.window->sdlRenderer();
    const long before = bench::g_Allocations.load();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 28, 30, 36, 255);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
    }
    state.counters["allocs_per_frame"] = bench::AllocationsPerIteration(state, before);
}
BENCHMARK(BM_WindowEmptyFrameClearedAndPresented)->Unit(benchmark::kMillisecond);

void BM_WindowSceneFrame(benchmark::State& state) {
    WindowBench bench(true);
    if (!bench.window) return state.SkipWithError("no window");
    // Read after the constructor's ten frames, so building the scene and warming up do not count
    // towards the allocations per frame.
    const long before = bench::g_Allocations.load();
    for (auto _ : state) bench.Frame();
    state.counters["allocs_per_frame"] = bench::AllocationsPerIteration(state, before);
}
BENCHMARK(BM_WindowSceneFrame)->Unit(benchmark::kMillisecond);

// The game scene of a new install in a fresh data folder, its first battle started and held.
std::filesystem::path GameFolder() {
    // The process id keeps runs at the same time apart, while every call within one process gives
    // the same path, so set-up and clean-up reach the same folder.
    return std::filesystem::temp_directory_path() / ("skirmish-bench-" + std::to_string(::getpid()));
}
// Carries the controller out of BuildGame, which as a plain build function returns nothing. It
// does not own the object, and it stays null when the window fails to open.
GameController* g_Game = nullptr;
void BuildGame() {
    Quenzo::ResetProcessStateForTests();
    engine::Log::SetConsoleEnabled(false);
    engine::Settings::SetOverride("analytics_events_file", "off");
    // Has to come before Build, so that no data left under this path is there for the scene to
    // load.
    std::filesystem::remove_all(GameFolder());
    Quenzo::ConfigAssets::LoadAll();
    GameSceneOptions options;
    options.dataFolder = GameFolder().string();
    g_Game = GameScene::Build(options).gameController;
}

void BM_WindowGameFightFrame(benchmark::State& state) {
    WindowBench bench(BuildGame);
    if (!bench.window || !g_Game) return state.SkipWithError("no window");
    // Two seconds of game time (120 / 60) before the fight button is pressed.
    for (int i = 0; i < 120; ++i) bench.Frame();
    g_Game->OnClickFight();
    // Waits for the fight to begin, for at most 600 frames or ten seconds of game time, so a fight
    // that never starts ends in an error and not in an endless loop.
    for (int i = 0; i < 600 && g_Game->currentGameState != GameController::GameState::Fighting; ++i) bench.Frame();
    if (g_Game->currentGameState != GameController::GameState::Fighting) return state.SkipWithError("no fight");
    // The hold is given only once the fight is on; another 60 frames then pass before the counting
    // starts.
    g_Game->OnHoldFight();
    for (int i = 0; i < 60; ++i) bench.Frame();
    const long before = bench::g_Allocations.load();
    for (auto _ : state) bench.Frame();
    state.counters["allocs_per_frame"] = bench::AllocationsPerIteration(state, before);
    // Shows whether the state was still Fighting after the last measured frame: with 0, some of
    // the frames may have measured something else.
    state.counters["fighting"] = g_Game->currentGameState == GameController::GameState::Fighting ? 1 : 0;
    // Torn down by hand because bench would otherwise outlive the reset and the folder removal
    // below. Its destructor later finds both pointers empty and does nothing.
    g_Game = nullptr;
    bench.runtime.reset();
    bench.window.reset();
    Quenzo::ResetProcessStateForTests();
    std::filesystem::remove_all(GameFolder());
}
// A fight lasts some hundred frames: the measured ones stay inside it.
BENCHMARK(BM_WindowGameFightFrame)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
