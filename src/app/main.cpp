// The game's executable. It opens the desktop window and plays the scene there on the real clock;
// with --headless (or where no window can open) it runs the scene headless for a number of frames.
// The exit statuses are GameRun's (scene/GameRun.h).
#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>

#include "core/RandomUtils.h"
#include "engine/Random.h"
#include "frontend/Window.h"
#include "scene/GameRun.h"

namespace {
// The process's random sources: the engine's global generator and RandomUtils' generator.
void SeedRandomSources(int32_t seed) {
    engine::Random::InitState(seed);
    RandomUtils::Seed(static_cast<uint32_t>(seed));
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Merge Skirmish"};
    GameRunOptions options;
    bool headless = false;
    frontend::WindowOptions windowOptions;
    std::string windowSize = "540x960";
    std::optional<int32_t> seed;
    auto* framesOption =
        app.add_option("--frames", options.frames, "frames to run (headless: 120 by default, 60 per second; window: until closed)")
            ->check(CLI::NonNegativeNumber);
    app.add_option("--data-dir", options.dataFolder, "folder for the player's saved data");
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
        std::fflush(stdout);
    }
    if (window) {
        const int frames = framesOption->count() > 0 ? options.frames : 0;
        options.play = [&window, frames](engine::Runtime& runtime) { window->Run(runtime, frames); };
    }
    return GameRun::Run(options, std::cout, std::cerr);
}
