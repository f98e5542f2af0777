// The balance formulas as the game reads them: one level's enemy army (both compositions) and one
// price read, through the shared records, with the shipped formula parameters. Every read
// recomputes from the player record, so these are the per-read costs.
#include <benchmark/benchmark.h>

#include <memory>

#include "balance/FormulaController.h"
#include "core/Pool.h"
#include "core/ProcessReset.h"
#include "engine/Log.h"
#include "state/BaseGameConfig.h"
#include "state/Game.h"
#include "state/PlayerSecret.h"

namespace {

struct Records {
    Records() {
        Quenzo::ResetProcessStateForTests();
        engine::Log::SetConsoleEnabled(false);
        engine::Log::SetMinimumLevel(engine::LogLevel::Warning);  // the composition diagnostics are Info
        config = Quenzo::Pool::Get<BaseGameConfig>();
        player = Quenzo::Pool::Get<Quenzo::PlayerSecret>();
        game = Quenzo::Pool::Get<Quenzo::Game>();
        FormulaData& f = config->formulaData;
        f.a = 1.6f;
        f.b = 3.0f;
        f.c = 6.0f;
        f.d = 0.7f;
        f.e = 1.0f;
        f.k = 5.0f;
        f.cardPriceMultiply = {{10, 1.08f}, {30, 1.06f}, {60, 1.04f}, {100, 1.02f}};
        f.talentPriceMultiply = {{2, 1.25f}, {10, 1.15f}, {20, 1.1f}};
        config->firstSlotBuy = 4;
        config->slotPrice = {100, 120, 140, 160, 190, 230, 270, 320, 380, 440};
    }
    ~Records() { Quenzo::ResetProcessStateForTests(); }

    BaseGameConfig* config;
    Quenzo::PlayerSecret* player;
    Quenzo::Game* game;
    FormulaController controller;  // reads the shared records
};

// Army of the level index given as the argument (0-based), the composition with the surplus split.
void BM_ArmyCompositionNew(benchmark::State& state) {
    Records r;
    r.player->level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        int boss = 0;
        benchmark::DoNotOptimize(r.controller.GetNumberEnemyCountNew(boss));
    }
    state.counters["enemies"] = r.controller.EnemyCount();
}
BENCHMARK(BM_ArmyCompositionNew)->Arg(10)->Arg(200)->Arg(2000);

// The same level with the fixed-amount army (50 units).
void BM_ArmyCompositionNew3(benchmark::State& state) {
    Records r;
    r.game->isEnemyMergeFixedAmount = true;
    r.player->level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        float scale = 0.0f;
        benchmark::DoNotOptimize(r.controller.GetNumberEnemyCountNew3(scale));
    }
}
BENCHMARK(BM_ArmyCompositionNew3)->Arg(10)->Arg(200)->Arg(2000);

// One read of the unit card price after `range(0)` cards: the whole chain is recomputed.
void BM_RecruitPriceRead(benchmark::State& state) {
    Records r;
    r.player->numberCardBuy = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(r.controller.CurrentRecruitPriceTalentApply());
    state.counters["price"] = static_cast<double>(r.controller.CurrentRecruitPriceTalentApply());
}
BENCHMARK(BM_RecruitPriceRead)->Arg(0)->Arg(50)->Arg(500)->Arg(100000);

// Land and talent price reads.
void BM_LandAndTalentPriceRead(benchmark::State& state) {
    Records r;
    r.player->groups.resize(6);
    for (int i = 0; i < 25; ++i) r.player->UpgradeTalent(static_cast<TalentType>(i % 10));
    for (auto _ : state) {
        benchmark::DoNotOptimize(r.controller.CurrentBuyLandPrice());
        benchmark::DoNotOptimize(r.controller.CurrentUpgradeTalentPrice());
    }
}
BENCHMARK(BM_LandAndTalentPriceRead);

}  // namespace
