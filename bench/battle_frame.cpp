// One steady battle frame of the game's units (triggers, the unit pass, navigation, animators with
// their damage events), with heap allocations counted: allies and enemies alternate on a grid inside
// the battle area, each touching its neighbours, all fighting, none dying (their hit points are out
// of reach), each with its gold text shown above it (turned to its fixed rotation every frame). The
// empty frame (the same scene without units) is the baseline. The mixed army has, in
// every eight units, four punch men, two archers, a rock thrower and a grenade thrower: ranged shots
// (routines, tween sequences, knock-back flights) are made as they are fired, so they allocate.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "battle/BaseCharacter.h"
#include "battle/BattleReset.h"
#include "battle/BattleScene.h"
#include "battle/CharacterCommon.h"
#include "battle/EffectCoinSprite.h"
#include "battle/GameController.h"
#include "core/RandomUtils.h"
#include "engine/BoxCollider.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

#include "AllocationCounter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Battle {
    std::unique_ptr<engine::Runtime> runtime;
    BattleScene scene;

    // The class of unit i: punch men only, or the mixed army.
    static CharacterClass ClassOf(int i, bool mixed) {
        if (!mixed) return CharacterClass::PunchMan;
        static constexpr CharacterClass kEight[] = {CharacterClass::PunchMan,    CharacterClass::PunchMan,
                                                    CharacterClass::Archer,      CharacterClass::RockThrower,
                                                    CharacterClass::PunchMan,    CharacterClass::PunchMan,
                                                    CharacterClass::Archer,      CharacterClass::GrenadeThrower};
        return kEight[i % 8];
    }

    explicit Battle(int units, bool mixed = false) {
        Quenzo::ResetBattleStateForTests();
        engine::Log::SetConsoleEnabled(false);
        runtime = std::make_unique<engine::Runtime>();
        engine::Time::SetFixedDeltaTime(kFrame);
        engine::Random::InitState(3);
        RandomUtils::Seed(3);
        scene = BattleScene::Build();
        // The grid outgrows the shipped battle area: every unit must stand inside it.
        scene.arena.waitArea->GetComponent<engine::BoxCollider>()->size = {200.0f, 1.0f, 200.0f};
        scene.arena.battleArea->GetComponent<engine::BoxCollider>()->size = {200.0f, 1.0f, 200.0f};
        GameController& gc = *scene.controller.Get();
        gc.currentGameState = GameController::GameState::Fighting;
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(units))));
        for (int i = 0; i < units; ++i) {
            const int row = i / side, column = i % side;
            const bool ally = (row + column) % 2 == 0;
            const engine::Vector3 at{-5.0f + static_cast<float>(column) * 0.8f, 0.0f, static_cast<float>(row) * 0.8f};
            BaseCharacter* u = gc.AddUnit(ally, ClassOf(i, mixed), CharacterGroupTier::Tier1, at,
                                          {0.0f, ally ? 0.0f : 180.0f, 0.0f}, nullptr);
            u->hitPoint = u->maxHitPoint = 1e30f;
            u->MoveToBattleArea();
            // Shown without its rise: a rise is made per kill, and none dies here.
            if (CharacterCommon* common = u->characterCommon())
                if (EffectCoinSprite* coin = common->effectCoinSprite.Get()) {
                    coin->text()->text = "12";
                    coin->gameObject().SetActive(true);
                }
        }
        // Steady: every unit in the area and fighting, the crowds settled (units push into their
        // targets, so contact lists grow while the clusters form), every buffer at its size. Stepped
        // until a whole second passes without an allocation, at most a minute of game time.
        for (int i = 0; i < 240; ++i) runtime->Step(kFrame);
        for (int second = 0; second < 60; ++second) {
            const long before = g_Allocations.load();
            for (int i = 0; i < 60; ++i) runtime->Step(kFrame);
            if (g_Allocations.load() == before) break;
        }
    }
    ~Battle() {
        runtime.reset();
        Quenzo::ResetBattleStateForTests();
    }
};

void RunBattleFrame(benchmark::State& state, bool mixed) {
    const int units = static_cast<int>(state.range(0));
    Battle battle(units, mixed);
    long before = g_Allocations.load();
    for (auto _ : state) battle.runtime->Step(kFrame);
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(g_Allocations.load() - before) / frames);
    state.counters["units"] = units;
    if (units > 0)
        state.counters["per_unit"] = benchmark::Counter(static_cast<double>(units) * frames,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The fight is real: blows land (the counter reads the hit effects played meanwhile).
    long fighting = 0;
    for (const auto& h : battle.scene.controller->listUnit.items())
        if (h && h->isFighting && h->isCanTarget) ++fighting;
    state.counters["fighting"] = static_cast<double>(fighting);
}
void BM_BattleFrame(benchmark::State& state) { RunBattleFrame(state, false); }
BENCHMARK(BM_BattleFrame)->Arg(0)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

void BM_BattleFrameMixed(benchmark::State& state) { RunBattleFrame(state, true); }
BENCHMARK(BM_BattleFrameMixed)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
