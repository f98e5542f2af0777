// One frame of the engine's battle systems (triggers, navigation agents, animators with events),
// with heap allocations counted: units on a grid, each touching its neighbours, all walking and
// attacking. The empty frame is the baseline.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "core/ProcessReset.h"
#include "engine/Animator.h"
#include "engine/CapsuleCollider.h"
#include "engine/GameObject.h"
#include "engine/NavMeshAgent.h"
#include "engine/Rigidbody.h"
#include "engine/Runtime.h"

#include "AllocationCounter.h"

namespace {
using namespace engine;

// Counts contacts and blows; asks for the next blow at the attack's end.
class Fighter : public Component, public AnimationEventReceiver {
public:
    // The animator is looked up once here, so it must already be on the object; Battle adds it
    // before the Fighter.
    void Awake() override { m_Animator = gameObject().GetComponent<Animator>(); }
    void OnTriggerStay(Collider&) override { ++contacts; }
    void OnAnimationClipEvent(const AnimationClipEvent& e) override {
        // The event with parameter 0 sits at the end of the attack clip, so each attack starts the
        // next one and the unit keeps fighting without outside help. The mid-clip event carries 1
        // and counts as a blow.
        if (e.intParameter == 0) m_Animator->SetTrigger(kFight);
        else ++blows;
    }
    // Hashed once for all fighters, so no string is hashed per blow. The name must match the
    // trigger parameter declared in Controller.
    static inline const int kFight = Animator::StringToHash("fight");
    long contacts = 0;
    long blows = 0;

private:
    Animator* m_Animator = nullptr;
};

// Builds the controller that all units share. The trigger leads to Attack, which runs to its end
// and falls back to Idle. At attackSpeed 1.25 the one-second clip lasts 0.8 s, or 48 frames, with
// the blow at 0.4 s.
std::shared_ptr<const AnimatorController> Controller() {
    using Type = AnimatorControllerParameterType;
    AnimatorController c;
    c.name = "bench";
    c.parameters = {{.name = "attackSpeed", .type = Type::Float, .defaultFloat = 1.25f},
                    {.name = "fight", .type = Type::Trigger}};
    c.clips = {{.name = "Attack",
                .length = 1.0f,
                .events = {{.time = 0.5f, .functionName = "OnAnimationEvent", .intParameter = 1},
                           {.time = 1.0f, .functionName = "OnAnimationEvent", .intParameter = 0}}},
               {.name = "Idle", .length = 1.0f, .loop = true}};
    c.states = {{.name = "Idle", .clip = "Idle"},
                {.name = "Attack", .clip = "Attack", .speedParameter = "attackSpeed", .runsToEnd = true, .next = "Idle"}};
    c.transitions = {{.to = "Attack", .conditions = {{.parameter = "fight"}}}};
    return AnimatorController::Make(std::move(c));
}

struct Battle {
    std::unique_ptr<Runtime> runtime;
    Battle(int units) {
        Quenzo::ResetProcessStateForTests();
        runtime = std::make_unique<Runtime>();
        auto controller = Controller();
        // The smallest square that holds all units: 50 gives side 8, 200 gives 15. With no units
        // side is 0, but the loop that divides by it never runs.
        int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(units))));
        for (int i = 0; i < units; ++i) {
            GameObject* g = GameObject::Create("unit");
            g->transform().SetPosition({static_cast<float>(i % side) * 0.8f, 0, static_cast<float>(i / side) * 0.8f});
            g->transform().SetLocalScale({0.3f, 0.3f, 0.3f});
            auto* capsule = g->AddComponent<CapsuleCollider>();
            // Scaled by 0.3 the radius is 0.45, so a capsule is 0.9 wide on a 0.8 grid: row and
            // column neighbours overlap by 0.1, while diagonal ones, about 1.13 apart, do not
            // touch.
            capsule->radius = 1.5f;
            capsule->isTrigger = true;
            g->AddComponent<Rigidbody>();
            auto* agent = g->AddComponent<NavMeshAgent>();
            agent->speed = 0.001f;  // walks, barely: the contacts stay
            auto* animator = g->AddComponent<Animator>();
            animator->SetController(controller);
            g->AddComponent<Fighter>();
            // The target is relative to the unit's own place, so all walk in parallel and keep
            // their spacing, and at this speed none arrives during a run.
            agent->SetDestination(g->transform().position() + Vector3{0, 0, 1000});
            // Only the first attack is started here; Fighter asks for the following ones.
            animator->SetTrigger(Fighter::kFight);
        }
        // Two seconds cover two whole attacks, so both kinds of clip event have fired before
        // anything is counted.
        for (int i = 0; i < 120; ++i) runtime->Step(1.0f / 60.0f);  // every buffer at its size
    }
    ~Battle() {
        // The runtime goes first, so no object outlives the state that is reset next.
        runtime.reset();
        Quenzo::ResetProcessStateForTests();
    }
};

void BM_BattleSystemsFrame(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)));
    long before = g_Allocations.load();
    for (auto _ : state) battle.runtime->Step(1.0f / 60.0f);
    auto frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(g_Allocations.load() - before) / frames);
    state.counters["units"] = static_cast<double>(state.range(0));
    // Inverting the rate gives time per unit and frame: 200 units in a 100 microsecond frame read
    // as 0.5 microseconds. The empty scene is left out, as it has no units to divide by.
    if (state.range(0) > 0)
        state.counters["per_unit"] = benchmark::Counter(
        static_cast<double>(state.range(0)) * frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Each step from 50 up has four times the units, so a per_unit figure that stays level means the
// cost grows linearly.
BENCHMARK(BM_BattleSystemsFrame)->Arg(0)->Arg(50)->Arg(200)->Arg(800);
}  // namespace
