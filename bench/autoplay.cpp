// The game playing itself headless: seed 1's first 10 level ends per iteration, with levels and
// frames per wall second and the heap allocations per frame before the fight (set-up, cards,
// fight button) and during it, beside an empty runtime's frame.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include "AllocationCounter.h"

#include <memory>
#include <sstream>

#include "battle/GameController.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Settings.h"
#include "scene/AutoPlayRun.h"
#include "services/ServicesReset.h"

namespace {

constexpr int kLevels = 10;

void BM_AutoPlayTenLevels(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    long fightFrames = 0, fightAllocs = 0, preFrames = 0, preAllocs = 0, frames = 0;
    for (auto _ : state) {
        Quenzo::ResetServicesStateForTests();
        AutoPlayOptions options;
        options.seed = 1;
        options.levels = kLevels;
        long last = bench::g_Allocations.load();
        options.afterFrame = [&](int stateAtStart) {
            const long now = bench::g_Allocations.load();
            const auto s = static_cast<GameController::GameState>(stateAtStart);
            if (s == GameController::GameState::Fighting) {
                ++fightFrames;
                fightAllocs += now - last;
            } else if (s != GameController::GameState::GameOver) {
                ++preFrames;
                preAllocs += now - last;
            }
            ++frames;
            last = bench::g_Allocations.load();  // the hook's own work is left out
        };
        std::ostringstream out, err;
        if (AutoPlayRun::Run(options, out, err) != AutoPlayRun::kExitOk) state.SkipWithError(err.str().c_str());
    }
    Quenzo::ResetServicesStateForTests();
    state.counters["levels_per_s"] = benchmark::Counter(static_cast<double>(kLevels) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["allocs_per_prefight_frame"] = preFrames ? static_cast<double>(preAllocs) / preFrames : 0.0;
    state.counters["allocs_per_fight_frame"] = fightFrames ? static_cast<double>(fightAllocs) / fightFrames : 0.0;
}
BENCHMARK(BM_AutoPlayTenLevels)->Unit(benchmark::kMillisecond)->Iterations(3);

// The baseline: one frame of an empty runtime.
void BM_EmptyRuntimeFrame(benchmark::State& state) {
    engine::Runtime runtime;
    const long before = bench::g_Allocations.load();
    for (auto _ : state) runtime.Step(1.0f / 60.0f);
    state.counters["allocs_per_frame"] = bench::AllocationsPerIteration(state, before);
}
BENCHMARK(BM_EmptyRuntimeFrame);

}  // namespace
