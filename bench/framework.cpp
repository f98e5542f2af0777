// The controller host's per-frame walk and the event raise, with heap allocations counted.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/EventController.h"
#include "core/GameEvents.h"
#include "core/ProcessReset.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

#include "AllocationCounter.h"

namespace {
using namespace Quenzo;

class BenchController : public engine::Component,
                        public IEventBehaviour,
                        public IEventUpdate,
                        public IEventListener {
public:
    bool IsActive() override { return gameObject().activeSelf(); }
    void BehaviourUpdate(float dt) override { sum += dt; }
    void OnEventRaise(std::string_view gameEvent, EventParam param) override {
        if (gameEvent == GameEvent::GAME_OVER && param.p0.Get<bool>()) ++wins;
    }
    float sum = 0;
    long wins = 0;
};

struct Scene {
    std::unique_ptr<engine::Runtime> runtime;
    EventController* host = nullptr;
    Scene() {
        engine::Log::SetConsoleEnabled(false);
        ResetProcessStateForTests();
        runtime = std::make_unique<engine::Runtime>();
        runtime->BeginLoad();
        auto* root = engine::GameObject::Create("Host");
        host = root->AddComponent<EventController>();
        for (int i = 0; i < 40; ++i) engine::GameObject::Create("c", root)->AddComponent<BenchController>();
        runtime->EndLoad();
        runtime->Step(1.0f / 60.0f);
    }
    ~Scene() {
        runtime.reset();
        ResetProcessStateForTests();
    }
};

void BM_HostFrameWalk40(benchmark::State& state) {
    Scene scene;
    long before = g_Allocations.load();
    for (auto _ : state) scene.host->Update();
    state.counters["allocs_per_call"] =
        benchmark::Counter(static_cast<double>(g_Allocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HostFrameWalk40);

void BM_RaiseEvent40(benchmark::State& state) {
    Scene scene;
    long before = g_Allocations.load();
    for (auto _ : state) Events::RaiseGameOver(scene.host, true);
    state.counters["allocs_per_call"] =
        benchmark::Counter(static_cast<double>(g_Allocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RaiseEvent40);
}  // namespace
