// One steady frame of the player loop, headless, with heap allocations counted: the scene the game
// builds, and an empty runtime beside it as the baseline.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include "AllocationCounter.h"

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Settings.h"
#include "scene/GameScene.h"
#include "services/ServicesReset.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A fresh runtime in a clean process state; the game scene in it when asked for, with its data in
// a temporary folder and no analytics file.
struct FrameScene {
    std::filesystem::path folder;
    std::unique_ptr<engine::Runtime> runtime;

    explicit FrameScene(bool withGame) {
        engine::Log::SetConsoleEnabled(false);
        Quenzo::ResetServicesStateForTests();
        engine::Settings::SetOverride("analytics_events_file", "off");
        runtime = std::make_unique<engine::Runtime>();
        if (withGame) {
            folder = std::filesystem::temp_directory_path() / ("skirmish-frame-bench-" + std::to_string(::getpid()));
            std::filesystem::remove_all(folder);
            GameSceneOptions options;
            options.dataFolder = folder.string();
            GameScene::Build(options);
        }
        runtime->StepFor(2.0f, kFrame);  // start-up is over: every Start has run, the services are up
    }
    ~FrameScene() {
        runtime.reset();
        Quenzo::ResetServicesStateForTests();
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }
};

void RunFrames(benchmark::State& state, bool withGame) {
    FrameScene scene(withGame);
    const long before = bench::g_Allocations.load();
    for (auto _ : state) scene.runtime->Step(kFrame);
    state.counters["allocs_per_frame"] = bench::AllocationsPerIteration(state, before);
}

void BM_EmptyRuntimeFrame(benchmark::State& state) { RunFrames(state, false); }
BENCHMARK(BM_EmptyRuntimeFrame);

void BM_GameSceneFrame(benchmark::State& state) { RunFrames(state, true); }
BENCHMARK(BM_GameSceneFrame);

}  // namespace
