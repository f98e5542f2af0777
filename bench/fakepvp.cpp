// The fake-PvP army: an opponent's board built from simulated Tier1 purchases with an automatic
// merge after each. Run for 30, 300 and 3000 purchases (the cap); "allocs_per_purchase" counts heap
// allocations per purchase: a purchase allocates only when the list grows, so the figure falls
// toward 0 as the count rises.
#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.h"
#include "core/Pool.h"
#include "core/ProcessReset.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "state/ClassTierData.h"
#include "state/Game.h"

namespace {

void InstallClasses(Quenzo::Game& game) {
    std::vector<std::shared_ptr<Quenzo::ClassTierData>> classes;
    const CharacterClass kinds[] = {CharacterClass::PunchMan, CharacterClass::StickMan, CharacterClass::GiantTanker,
                                    CharacterClass::RockThrower, CharacterClass::BatMan};
    int weight = 50;
    for (CharacterClass c : kinds) {
        auto data = std::make_shared<Quenzo::ClassTierData>();
        data->unitClass = c;
        data->weight = weight;
        weight -= 8;
        classes.push_back(data);
    }
    game.SetClassData(classes);
}

void BM_GenerateFakePvpData(benchmark::State& state) {
    Quenzo::ResetProcessStateForTests();
    engine::Log::SetConsoleEnabled(false);
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    InstallClasses(*Quenzo::Pool::Get<Quenzo::Game>());
    const int purchases = static_cast<int>(state.range(0));
    Quenzo::Game::GenerateFakePvpData(purchases);  // warms the merge scratch
    const long before = g_Allocations.load();
    for (auto _ : state) {
        engine::Random::InitState(1);
        benchmark::DoNotOptimize(Quenzo::Game::GenerateFakePvpData(purchases));
    }
    const double perIteration = static_cast<double>(g_Allocations.load() - before) /
                                static_cast<double>(state.iterations() > 0 ? state.iterations() : 1);
    state.counters["allocs_per_purchase"] = perIteration / purchases;
    state.counters["purchases"] = purchases;
    Quenzo::ResetProcessStateForTests();
}
BENCHMARK(BM_GenerateFakePvpData)->Arg(30)->Arg(300)->Arg(3000);

}  // namespace
