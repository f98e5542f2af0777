// The controller host's per-frame walk and the event raise, with heap allocations counted. Each
// has a baseline in the same run: a bare loop over the same 40 controllers through their
// interfaces, doing the same work without the host (no handle checks, no arrays of entries).
#include <benchmark/benchmark.h>

#include <memory>
#include <new>
#include <vector>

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
    void OnEventRaise(std::string_view gameEvent, const EventParam& param) override {
        if (gameEvent == GameEvent::GAME_OVER && param.p0.Get<bool>()) ++wins;
    }
    float sum = 0;
    long wins = 0;
};

struct Scene {
    std::unique_ptr<engine::Runtime> runtime;
    EventController* host = nullptr;
    std::vector<BenchController*> controllers;
    Scene() {
        engine::Log::SetConsoleEnabled(false);
        ResetProcessStateForTests();
        runtime = std::make_unique<engine::Runtime>();
        runtime->BeginLoad();
        auto* root = engine::GameObject::Create("Host");
        host = root->AddComponent<EventController>();
        for (int i = 0; i < 40; ++i)
            controllers.push_back(engine::GameObject::Create("c", root)->AddComponent<BenchController>());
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

// The baseline of the walk: an active check and an update per controller, through the interfaces.
void BM_BareUpdateLoop40(benchmark::State& state) {
    Scene scene;
    std::vector<IEventBehaviour*> behaviours(scene.controllers.begin(), scene.controllers.end());
    std::vector<IEventUpdate*> updates(scene.controllers.begin(), scene.controllers.end());
    const float dt = 1.0f / 60.0f;
    for (auto _ : state) {
        for (size_t i = 0; i < updates.size(); ++i)
            if (behaviours[i]->IsActive()) updates[i]->BehaviourUpdate(dt);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BareUpdateLoop40);

void BM_RaiseEvent40(benchmark::State& state) {
    Scene scene;
    long before = g_Allocations.load();
    for (auto _ : state) Events::RaiseGameOver(scene.host, true);
    state.counters["allocs_per_call"] =
        benchmark::Counter(static_cast<double>(g_Allocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RaiseEvent40);

// The baseline of the raise: an active check and the listener's event-name compare per controller.
void BM_BareRaiseLoop40(benchmark::State& state) {
    Scene scene;
    std::vector<IEventBehaviour*> behaviours(scene.controllers.begin(), scene.controllers.end());
    std::vector<IEventListener*> listeners(scene.controllers.begin(), scene.controllers.end());
    const EventParam param(engine::Box::Ref(scene.host), engine::Box(true));
    for (auto _ : state) {
        for (size_t i = 0; i < listeners.size(); ++i)
            if (behaviours[i]->IsActive()) listeners[i]->OnEventRaise(GameEvent::GAME_OVER, param);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BareRaiseLoop40);
}  // namespace
