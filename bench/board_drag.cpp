// One frame of dragging on a full 40-slot board, through the real input and camera: the pointer
// alternates between two occupied slots that take nothing, so every frame casts the ray, finds the
// slot, sorts the drop candidates (eight equal groups far away) and moves the highlight, the drag
// parent and the tooltip. Heap allocations per frame are reported (the aim is none). The frame of
// the same scene with the pointer up is the baseline.
#include <benchmark/benchmark.h>

#include <memory>

#include "battle/BoardScene.h"
#include "battle/IUnitFactory.h"
#include "battle/MergeController.h"
#include "battle/SpawnController.h"
#include "core/EventController.h"
#include "core/GameEvents.h"
#include "core/Pool.h"
#include "core/ProcessReset.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "state/BaseGameConfig.h"
#include "state/Game.h"
#include "state/PlayerSecret.h"

#include "AllocationCounter.h"

namespace {
using namespace Quenzo;

// Units as plain objects; the looks change nothing.
class PlainUnits : public engine::Component, public IUnitFactory {
public:
    engine::Component* AddUnit(bool, CharacterClass, CharacterGroupTier, engine::Vector3 position, engine::Vector3,
                               engine::Transform* parent) override {
        // A null parent puts the unit at the scene root. The position is set after parenting, as a
        // world position, so the parent's own transform does not shift it.
        engine::GameObject* g = engine::GameObject::Create("Unit", parent ? &parent->gameObject() : nullptr);
        g->transform().SetPosition(position);
        // The bare component is only a handle: RemoveUnit reaches the unit's game object through
        // it and destroys the whole object.
        return g->AddComponent<engine::Component>();
    }
    void RemoveUnit(engine::Component& unit) override { engine::GameObject::Destroy(&unit.gameObject()); }
    void CheckEnableButtonBuy() override {}
    int64_t CurrentPriceLand() override { return 0; }
    void InitLevel(int) override {}
    void SetNormalMaterial(engine::Component&) override {}
    void SetDisableMergeMaterial(engine::Component&) override {}
    void SetAnimFloating(engine::Component&, bool) override {}
    void SetMerged(engine::Component&) override {}
    void SetPossibleMergeEffect(engine::Component&, CharacterMergeEffectState) override {}
};

// Builds one class record with a row for each tier, pushed in tier order so that row t describes
// tier t. All tiers have five units and both classes weigh the same, so neither affects the
// comparison between slots.
std::shared_ptr<ClassTierData> Class(CharacterClass c) {
    auto data = std::make_shared<ClassTierData>();
    data->unitClass = c;
    data->weight = 1;
    for (int t = 0; t < CharacterGroupTiers::kCount; ++t) {
        auto row = std::make_shared<UnitValueConfig>();
        row->unitTier = static_cast<CharacterGroupTier>(t);
        row->unitCount = 5;
        data->tierConfig.push_back(row);
    }
    return data;
}

// A full board ready for dragging. The shared records are filled before the scene is built, and
// the spawn event is raised last, so a benchmark's first frame is the one after the spawn.
struct DragScene {
    std::unique_ptr<engine::Runtime> runtime;
    engine::Camera* camera = nullptr;
    BoardScene board;

    DragScene() {
        // The records live in a process-wide pool, so whatever an earlier benchmark left there has
        // to go before this scene adds its own 40 groups.
        ResetProcessStateForTests();
        engine::Log::SetConsoleEnabled(false);
        runtime = std::make_unique<engine::Runtime>();
        auto config = std::make_shared<BaseGameConfig>();
        config->classTierData = {Class(CharacterClass::PunchMan), Class(CharacterClass::StickMan)};
        Pool::Set<BaseGameConfig>(config);
        Pool::Get<Game>()->SetClassData(config->classTierData);
        PlayerSecret& player = *Pool::Get<PlayerSecret>();
        player.countMerge = 1;
        // Slot 0 is dragged; 30 to 37 could take it; every other slot holds a group that cannot.
        for (int p = 0; p < 40; ++p) {
            // Nine groups are PunchMan of Tier3: slot 0 and slots 30 to 37. The other 31 are
            // StickMan, with tiers cycling by p % 3, so they differ from the dragged group in
            // class whatever their tier. Slots 12 and 13, used for hovering, get tier values 0 and
            // 1.
            const bool equal = p == 0 || (p >= 30 && p < 38);
            player.groups.push_back(std::make_shared<GroupUnit>(equal ? CharacterClass::PunchMan : CharacterClass::StickMan,
                                                                equal ? CharacterGroupTier::Tier3 : static_cast<CharacterGroupTier>(p % 3),
                                                                p));
        }
        runtime->BeginLoad();
        engine::GameObject* host = engine::GameObject::Create("Host");
        host->AddComponent<EventController>();
        engine::GameObject::Create("GameController", host)->AddComponent<PlainUnits>();
        board = BoardScene::Build(*host);
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        eye->tag = "MainCamera";
        eye->transform().SetPosition({-5, 20, -9});
        // Pitched by 90 degrees the camera looks straight down on the board, and being
        // orthographic it shows slots without perspective, so ScreenOf gives a plain mapping from
        // slot to pointer position.
        eye->transform().SetEulerAngles({90, 0, 0});
        camera = eye->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 10;
        runtime->EndLoad();
        Frame();
        EventController::RaiseEvent(GameEvent::SPAWN_UNITS);
    }
    ~DragScene() {
        // Members would be destroyed only after this body, so the runtime is released by hand: its
        // objects must be gone before the shared state they use is reset.
        runtime.reset();
        ResetProcessStateForTests();
    }
    void Frame() { runtime->Step(1.0f / 60.0f); }
    // Screen position of a point inside the slot: one unit in from its corner along x and z, at
    // ground height. Aiming at the corner itself could land on the border with a neighbouring
    // slot. Needs the built board and the camera.
    engine::Vector3 ScreenOf(int slot) {
        const engine::Vector3 corner = board.spawnController->spawnArea().GetGroupPos(slot);
        return camera->WorldToScreenPoint({corner.x + 1, 0, corner.z + 1});
    }
};

void BM_DragFrameOverASlotThatTakesNothing(benchmark::State& state) {
    DragScene scene;
    const engine::Vector3 from = scene.ScreenOf(0);
    const engine::Vector3 hover[2] = {scene.ScreenOf(12), scene.ScreenOf(13)};
    engine::Input::Script().Press(from.x, from.y);
    // The press is only scripted input until a frame is stepped, so the check for the lifted group
    // has to come after this one.
    scene.Frame();
    if (scene.board.mergeController->currentGroupDrag() != 0) state.SkipWithError("the group was not lifted");
    int next = 0;
    // After an even number of toggles next is 0 again while the pointer rests on slot 13, so the
    // first timed frame moves to slot 12 and is a real change like those after it.
    for (int i = 0; i < 120; ++i, next ^= 1) {  // every buffer at its size
        engine::Input::Script().Move(hover[next].x, hover[next].y);
        scene.Frame();
    }
    // Read after the warm-up, so building the scene, lifting the group and growing the buffers are
    // not charged to the timed frames.
    const long before = g_Allocations.load();
    for (auto _ : state) {
        engine::Input::Script().Move(hover[next].x, hover[next].y);
        scene.Frame();
        next ^= 1;
    }
    // Checks that the expensive path was measured: the candidates start at slot 30, so a lower
    // highlight means it stayed near the pointer or was never set.
    if (scene.board.mergeController->currentGroupHighlight() < 30) state.SkipWithError("no jump to a candidate");
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(g_Allocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_DragFrameOverASlotThatTakesNothing);

// Uses the same scene and the same 120 warm-up frames as the drag benchmark but scripts no input,
// so the difference between the two results is the cost of dragging.
void BM_BoardFramePointerUp(benchmark::State& state) {
    DragScene scene;
    for (int i = 0; i < 120; ++i) scene.Frame();
    const long before = g_Allocations.load();
    for (auto _ : state) scene.Frame();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(g_Allocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_BoardFramePointerUp);

}  // namespace
