// The game's executable. It opens the desktop window and plays the scene there on the real clock;
// with --headless (or where no window can open) it runs the scene headless for a number of frames.
// With --headless --autoplay the game plays itself for --levels level ends (scene/AutoPlayRun.h).
// The exit statuses are GameRun's (scene/GameRun.h) and, for --autoplay, AutoPlayRun's.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>

#include "core/RandomUtils.h"
#include "engine/Random.h"
#include "frontend/Window.h"
#include "scene/AutoPlayRun.h"
#include "scene/GameRun.h"

// The options are bound to local variables first, and parsing then fills them. Three routes
// follow: --autoplay hands over to AutoPlayRun and returns, a window that opens becomes the play
// callback of GameRun, and otherwise GameRun gets no callback.
int main(int argc, char** argv) {
    CLI::App app{"Merge Skirmish"};
    GameRunOptions options;
    bool headless = false;
    frontend::WindowOptions windowOptions;
    std::string windowSize = "540x960";
    std::optional<int32_t> seed;
    // The option object is kept because its count() later tells a --frames the user typed from the
    // default in options.frames.
    auto* framesOption =
        app.add_option("--frames", options.frames, "frames to run (headless: 120 by default, 60 per second; window: until closed)")
            ->check(CLI::NonNegativeNumber);
    app.add_option("--data-dir", options.dataFolder, "folder for the player's saved data");
    app.add_flag("--headless", headless, "run without a window");
    // The check runs while parsing. An empty string accepts the text and any other string is the
    // error shown, so w and h are thrown away here and the text is parsed again once it is known
    // to be well formed.
    app.add_option("--window", windowSize, "window size in pixels, WxH")
        ->check([](const std::string& text) {
            int w = 0, h = 0;
            return frontend::WindowOptions::ParseSize(text, w, h) ? std::string() : "expected WxH, e.g. 540x960";
        });
    // An optional keeps "not given" apart from --seed 0, which is a valid seed.
    app.add_option("--seed", seed, "seed for every random source (default: from the clock)");
    bool autoplay = false;
    AutoPlayOptions autoplayOptions;
    app.add_flag("--autoplay", autoplay, "with --headless: the game plays itself (seed 1 unless --seed)");
    app.add_option("--levels", autoplayOptions.levels, "--autoplay: level ends to play (30 by default)")
        ->check(CLI::PositiveNumber);
    app.add_flag("--upload", autoplayOptions.upload, "--autoplay: sign in and upload won line-ups (else no network)");
    app.add_option("--start-time", autoplayOptions.startTime,
                   "--autoplay: the device clock's start, yyyy-MM-ddTHH:mm:ss (UTC; 2024-01-01T09:00:00 by default)");
    app.footer(
        "Exit statuses: 0 the run ended and the data is saved; 2 a bad configuration asset; 3 the data could not be\n"
        "saved. With --autoplay also: 4 an invariant breached; 5 a stall (no level end in 600 s of game time);\n"
        "6 an exception caught by the engine's guard; 7 a --start-time that does not read.");
    // The macro returns from main on --help or a bad option, so nothing below runs with half-read
    // options.
    CLI11_PARSE(app, argc, argv);
    // This branch comes before any window or seeding code; --frames and --window have no effect on
    // it.
    if (autoplay) {
        if (!headless) {
            std::fprintf(stderr, "skirmish: --autoplay runs only with --headless\n");
            return AutoPlayRun::kExitBadOption;
        }
        autoplayOptions.seed = seed.value_or(1);
        autoplayOptions.dataFolder = options.dataFolder;
        return AutoPlayRun::Run(autoplayOptions, std::cout, std::cerr);
    }
    frontend::WindowOptions::ParseSize(windowSize, windowOptions.width, windowOptions.height);
    // Seeding comes before the window opens and the run starts, so that draws made there already
    // follow the seed.
    if (seed) RandomUtils::SeedAllSources(*seed);

    std::unique_ptr<frontend::Window> window;
    // The pointer stays null both with --headless and when opening fails, so both cases take the
    // same path below.
    if (!headless) {
        std::string error;
        window = frontend::Window::Open(windowOptions, error);
        if (!window) std::printf("skirmish: no window can open (%s); running headless\n", error.c_str());
        std::fflush(stdout);
    }
    if (window) {
        // The default frame count is meant for headless runs, so a window gets 0 unless --frames
        // was typed: no option gives 0, --frames 300 gives 300.
        const int frames = framesOption->count() > 0 ? options.frames : 0;
        // The callback holds the window by reference, so the window must outlive GameRun::Run; it
        // does, as a local of main.
        options.play = [&window, frames](engine::Runtime& runtime) { window->Run(runtime, frames); };
    }
    return GameRun::Run(options, std::cout, std::cerr);
}
