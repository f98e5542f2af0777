// The game's executable. It opens the desktop window and plays the scene there on the real clock;
// with --headless (or where no window can open) it runs the scene headless for a number of frames.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <optional>

#include "core/EventController.h"
#include "core/RandomUtils.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "frontend/Window.h"
#include "scene/GameScene.h"

namespace {
// The process's random sources: the engine's global generator and RandomUtils' generator.
void SeedRandomSources(int32_t seed) {
    engine::Random::InitState(seed);
    RandomUtils::Seed(static_cast<uint32_t>(seed));
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Merge Skirmish"};
    int frames = 120;
    std::string dataFolder;
    bool headless = false;
    frontend::WindowOptions windowOptions;
    std::string windowSize = "540x960";
    std::optional<int32_t> seed;
    auto* framesOption =
        app.add_option("--frames", frames, "frames to run (headless: 120 by default, 60 per second; window: until closed)")
            ->check(CLI::NonNegativeNumber);
    app.add_option("--data-dir", dataFolder, "folder for the player's saved data");
    app.add_flag("--headless", headless, "run without a window");
    app.add_option("--window", windowSize, "window size in pixels, WxH")
        ->check([](const std::string& text) {
            int w = 0, h = 0;
            return frontend::WindowOptions::ParseSize(text, w, h) ? std::string() : "expected WxH, e.g. 540x960";
        });
    app.add_option("--seed", seed, "seed for every random source (default: from the clock)");
    CLI11_PARSE(app, argc, argv);
    frontend::WindowOptions::ParseSize(windowSize, windowOptions.width, windowOptions.height);
    if (seed) SeedRandomSources(*seed);

    std::unique_ptr<frontend::Window> window;
    if (!headless) {
        std::string error;
        window = frontend::Window::Open(windowOptions, error);
        if (!window) std::printf("skirmish: no window can open (%s); running headless\n", error.c_str());
    }

    engine::Runtime runtime(window ? std::make_unique<engine::RealClock>() : nullptr);
    GameSceneOptions options;
    options.dataFolder = dataFolder;
    GameScene scene = GameScene::Build(options);
    std::printf("skirmish: %s engine started, host \"%s\" with %zu controllers\n", window ? "window" : "headless",
                scene.host->name.c_str(), scene.ControllerNames().size());
    for (const auto& n : scene.ControllerNames()) std::printf("  controller %s\n", n.c_str());
    if (window) {
        window->Run(runtime, framesOption->count() > 0 ? frames : 0);
    } else {
        for (int i = 0; i < frames; ++i) runtime.Step(1.0f / 60.0f);
    }
    std::printf("skirmish: ran %lld frames, %.2f s of game time, frame cap %d\n",
                static_cast<long long>(engine::Time::frameCount()), engine::Time::timeAsDouble(), runtime.targetFrameRate);
    runtime.Quit();
    return 0;
}
