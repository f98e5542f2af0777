// A battle frame on the road: an endless train on each track (50 wagons each), cars coming and
// going, and the road-box predictor's three tests (both flanks, then the centre) for an enemy
// waiting to leave, plus its own per-frame centre test. Heap allocations per frame are counted.
#include <benchmark/benchmark.h>

#include <memory>

#include "battle/CarController.h"
#include "battle/IRoadBoxPredictor.h"
#include "battle/IRoadUnit.h"
#include "battle/RoadBoxPredictor.h"
#include "battle/TrainController.h"
#include "core/EventController.h"
#include "core/GameEvents.h"
#include "core/Pool.h"
#include "core/ProcessReset.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "scene/RoadPrefab.h"
#include "state/ConfigAssets.h"
#include "state/PlayerSecret.h"
#include "state/SkarvelTimeConfig.h"

#include "AllocationCounter.h"

namespace {
using namespace Quenzo;

constexpr float kFrame = 1.0f / 60.0f;

class WaitingEnemy : public engine::Component, public IRoadUnit {
public:
    bool IsEnemyUnit() const override { return true; }
    bool IsSentToBattle() const override { return false; }
};

struct RoadBattle {
    std::unique_ptr<engine::Runtime> runtime;
    RoadParts road;
    WaitingEnemy* enemy = nullptr;

    explicit RoadBattle(bool withCars) {
        engine::Log::SetConsoleEnabled(false);
        ResetProcessStateForTests();
        runtime = std::make_unique<engine::Runtime>();
        engine::Random::InitState(7);
        Pool::Set<SkarvelTimeConfig>(ConfigAssets::LoadSkarvelTimeConfig());
        Pool::Get<PlayerSecret>()->level = 1;
        runtime->BeginLoad();
        engine::GameObject* cam = engine::GameObject::Create("MainCamera");
        cam->tag = "MainCamera";
        cam->transform().SetPosition({-6.0f, 30.0f, RoadPrefab::kRoadCenterZ});
        cam->transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 12.0f;
        engine::GameObject* host = engine::GameObject::Create("Host");
        host->AddComponent<EventController>();
        road = RoadPrefab::Build(host, camera);
        engine::GameObject* unit = engine::GameObject::Create("Enemy");
        unit->transform().SetPosition({-6.0f, 0.0f, 14.0f});
        enemy = unit->AddComponent<WaitingEnemy>();
        runtime->EndLoad();
        Pool::Get<RoadBoxPredictorRef>()->Set(road.predictor);
        road.predictor->SetUnit(enemy);
        road.predictor->SetUnitRadius(1.0f);
        if (!withCars) road.cars->m_ListCars.clear();
        runtime->Step(kFrame);

        // The sending window closes at once: the first train on each track is endless.
        EventController::RaiseEvent(GameEvent::SPAWN_UNITS);
        EventController::RaiseEvent(GameEvent::START_FIGHT);
        road.trains->isAllowSendArmyToArea = false;
        while (road.trains->ListTrains().size() < 2) runtime->Step(kFrame);
        for (int i = 0; i < 600; ++i) Frame();  // cars on the road, pools and buffers grown
    }
    ~RoadBattle() {
        runtime.reset();
        ResetProcessStateForTests();
    }
    bool Frame() {
        IRoadBoxPredictor* predictor = Pool::Get<RoadBoxPredictorRef>()->Get();
        predictor->SetUnit(enemy);
        const bool flank = predictor->IsPredictHitTrain(false, false);
        const bool centre = predictor->IsPredictHitTrain(false, true);
        runtime->Step(kFrame);
        return flank || centre;
    }
};

// Argument 1: with cars; 0: the trains and the predictor only.
void BM_RoadBattleFrame(benchmark::State& state) {
    RoadBattle battle(state.range(0) != 0);
    long hits = 0;
    long framesAllocating = 0;
    const long before = g_Allocations.load();
    for (auto _ : state) {
        const long at = g_Allocations.load();
        hits += battle.Frame();
        framesAllocating += g_Allocations.load() != at;
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(g_Allocations.load() - before) / frames);
    // Frames in which a car set off or came back (a tween is made and dropped then).
    state.counters["allocating_frames"] = benchmark::Counter(static_cast<double>(framesAllocating) / frames);
    state.counters["hit_frames"] = benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RoadBattleFrame)->Arg(1)->Arg(0);

// The predictor's three tests alone.
void BM_PredictorThreeTests(benchmark::State& state) {
    RoadBattle battle(true);
    IRoadBoxPredictor* predictor = Pool::Get<RoadBoxPredictorRef>()->Get();
    const long before = g_Allocations.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(predictor->IsPredictHitTrain(false, false));
        benchmark::DoNotOptimize(predictor->IsPredictHitTrain(false, true));
    }
    state.counters["allocs_per_call"] = benchmark::Counter(
        static_cast<double>(g_Allocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PredictorThreeTests);
}  // namespace
