#pragma once
// The board scene for tests: the data controller, the service hub with a recording analytics sink,
// a recording unit factory in place of the battle controller, the board controllers, and a
// recorder of the bus events. The pointer is scripted slot by slot.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/BoardScene.h"
#include "battle/IBoardPointer.h"
#include "battle/IUnitFactory.h"
#include "battle/MergeController.h"
#include "battle/SpawnArea.h"
#include "battle/SpawnController.h"
#include "core/GameEvents.h"
#include "core/Pool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/EventSystem.h"
#include "services/DataController.h"
#include "services/HubTestSupport.h"
#include "services/JsonDocumentModule.h"
#include "services/SecurePlayerPrefsModule.h"
#include "state/BaseGameConfig.h"
#include "state/Game.h"
#include "state/PlayerSecret.h"

namespace board_test {

// A unit as the recording factory makes it: what the board asked of it.
class RecordedUnit : public engine::Component {
public:
    CharacterClass unitClass = CharacterClass::None;
    CharacterGroupTier tier = CharacterGroupTier::Tier1;
    bool isAlly = true;
    std::string look = "normal";  // or "cannot-merge"
    bool floating = false;
    CharacterMergeEffectState hint = CharacterMergeEffectState::DISABLE;
    int startEffects = 0;
};

// Stands in for the battle controller: makes plain objects with a RecordedUnit and logs the calls.
class RecordingUnitFactory : public engine::Component, public Quenzo::IUnitFactory {
public:
    engine::Component* AddUnit(bool isAlly, CharacterClass unitClass, CharacterGroupTier tier, engine::Vector3 position,
                               engine::Vector3 angles, engine::Transform* parent) override {
        engine::GameObject* g = engine::GameObject::Create("Unit", parent ? &parent->gameObject() : nullptr);
        g->transform().SetPosition(position);
        g->transform().SetEulerAngles(angles);
        auto* unit = g->AddComponent<RecordedUnit>();
        unit->unitClass = unitClass;
        unit->tier = tier;
        unit->isAlly = isAlly;
        units.emplace_back(unit);
        ++added;
        return unit;
    }
    void RemoveUnit(engine::Component& unit) override {
        ++removed;
        engine::GameObject::Destroy(&unit.gameObject());
    }
    void CheckEnableButtonBuy() override { ++buttonRefreshes; }
    // Grows with the board, so that a price read before and after a new slot differ.
    int64_t CurrentPriceLand() override {
        return 100 * static_cast<int64_t>(Quenzo::Pool::Get<Quenzo::PlayerSecret>()->groups.size());
    }
    void InitLevel(int level) override { initLevels.push_back(level); }

    void SetNormalMaterial(engine::Component& u) override { As(u).look = "normal"; }
    void SetDisableMergeMaterial(engine::Component& u) override { As(u).look = "cannot-merge"; }
    void SetAnimFloating(engine::Component& u, bool isFloating) override { As(u).floating = isFloating; }
    void SetMerged(engine::Component& u) override { ++As(u).startEffects; }
    void SetPossibleMergeEffect(engine::Component& u, CharacterMergeEffectState state) override { As(u).hint = state; }

    // Units not removed (destroy asked for or done), in creation order.
    std::vector<RecordedUnit*> Live() const {
        std::vector<RecordedUnit*> out;
        for (const auto& h : units)
            if (RecordedUnit* u = h.Get(); u && !u->gameObject().IsDestroyRequested()) out.push_back(u);
        return out;
    }

    std::vector<engine::Handle<RecordedUnit>> units;
    int added = 0;
    int removed = 0;
    int buttonRefreshes = 0;
    std::vector<int> initLevels;

private:
    static RecordedUnit& As(engine::Component& u) { return static_cast<RecordedUnit&>(u); }
};

// One scripted pointer frame per entry: down at a slot's centre, down at a point, down without a
// hit on the plane, or up. An empty script reads as up.
class ScriptedBoardPointer : public Quenzo::IBoardPointer {
public:
    void Press(int slot) { m_Frames.push_back({Kind::Slot, slot, {}}); }
    void PressAt(engine::Vector3 point) { m_Frames.push_back({Kind::Point, -1, point}); }
    void PressMiss() { m_Frames.push_back({Kind::Miss, -1, {}}); }
    void Release() { m_Frames.push_back({Kind::Up, -1, {}}); }

    Quenzo::BoardPointerRead Read(const Quenzo::SpawnArea& board) override {
        Quenzo::BoardPointerRead read;
        if (m_Frames.empty()) return read;
        const Frame f = m_Frames.front();
        m_Frames.pop_front();
        read.isDown = f.kind != Kind::Up;
        read.hasHit = f.kind == Kind::Slot || f.kind == Kind::Point;
        if (f.kind == Kind::Slot) {
            const engine::Vector3 corner = board.Corner(f.slot);
            read.point = {corner.x + board.groupSize.x / 2, 0, corner.z + board.groupSize.z / 2};
        } else {
            read.point = f.point;
        }
        return read;
    }
    bool Empty() const { return m_Frames.empty(); }

private:
    enum class Kind { Slot, Point, Miss, Up };
    struct Frame {
        Kind kind;
        int slot;
        engine::Vector3 point;
    };
    std::deque<Frame> m_Frames;
};

// A class table row per tier: `counts[i]` units at tier i + 1 (the last count repeats).
inline std::shared_ptr<Quenzo::ClassTierData> MakeClass(CharacterClass c, std::vector<int> counts) {
    auto data = std::make_shared<Quenzo::ClassTierData>();
    data->unitClass = c;
    data->weight = 1;
    for (int t = 0; t < CharacterGroupTiers::kCount; ++t) {
        auto row = std::make_shared<UnitValueConfig>();
        row->unitTier = static_cast<CharacterGroupTier>(t);
        row->unitCount = counts[std::min<std::size_t>(static_cast<std::size_t>(t), counts.size() - 1)];
        data->tierConfig.push_back(row);
    }
    return data;
}

class BoardFixture : public services_test::HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        engine::Log::SetConsoleEnabled(false);
        config = std::make_shared<BaseGameConfig>();
        config->classTierData = {MakeClass(CharacterClass::PunchMan, {1, 2, 3, 4, 5}),
                                 MakeClass(CharacterClass::StickMan, {1, 2, 3, 4, 5})};
        config->defaultGroups = {{CharacterClass::PunchMan, CharacterGroupTier::Tier1, 7},
                                 {CharacterClass::PunchMan, CharacterGroupTier::Tier1, 2}};
        config->defaultUnlockGroups = "2,3,7,8";
        config->unlockGroupOrder = "3,9,4";
    }

    // The player record the data controller finds in the store; none: a new player.
    void StoreRecord(const std::string& json) {
        Root::JsonDocumentModule jsonModule;
        Root::SecurePlayerPrefsModule secure(jsonModule);
        secure.SetString(Quenzo::DataController::PLAYER_DATA_KEY, json);
    }

    void BuildBoard() {
        runtime->BeginLoad();
        host = engine::GameObject::Create("Host");
        host->AddComponent<Quenzo::EventController>();
        dataController = engine::GameObject::Create("DataController", host)->AddComponent<Quenzo::DataController>();
        dataController->SetGameConfig(config);
        hub = engine::GameObject::Create("ServicesController", host)->AddComponent<Quenzo::ServicesController>();
        factory = engine::GameObject::Create("GameController", host)->AddComponent<RecordingUnitFactory>();
        board = Quenzo::BoardScene::Build(*host);
        auto script = std::make_unique<ScriptedBoardPointer>();
        pointer = script.get();
        board.mergeController->SetPointer(std::move(script));
        recorderA = engine::GameObject::Create("Recorder", host)->AddComponent<services_test::Recorder>("A", &log);
        eventSystem = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        runtime->EndLoad();
        Frame();
    }

    Quenzo::SpawnArea& Ally() { return board.spawnController->spawnArea(); }
    Quenzo::PlayerSecret& Player() { return *Quenzo::Pool::Get<Quenzo::PlayerSecret>(); }
    Quenzo::GroupUnit* Slot(int position) { return Ally().GetGroup(position); }
    void Raise(std::string_view name) { Quenzo::EventController::RaiseEvent(name); }

    // The player's board: "class/tier@position" per record, "-" for an empty slot's class.
    std::string BoardText() {
        std::string out;
        for (const auto& g : Player().groups) {
            if (!out.empty()) out += " ";
            out += (g->IsEmpty() ? std::string("-") : CharacterClasses::Name(g->unitClass) + "/" + CharacterGroupTiers::Name(g->unitTier)) +
                   "@" + std::to_string(g->position);
        }
        return out;
    }
    // Sets the board to the given records and builds it (as a level set-up would).
    void SetBoard(std::vector<Quenzo::GroupUnit> records) {
        Player().groups.clear();
        for (const auto& r : records) Player().groups.push_back(std::make_shared<Quenzo::GroupUnit>(r.unitClass, r.unitTier, r.position));
        Raise(Quenzo::GameEvent::SPAWN_UNITS);
    }
    // One drag gesture: press on `from`, over each of `path`, release; one frame each.
    void Drag(int from, std::vector<int> path) {
        pointer->Press(from);
        for (int p : path) pointer->Press(p);
        pointer->Release();
        while (!pointer->Empty()) Frame();
    }
    // Units of the slot that are alive.
    std::vector<RecordedUnit*> UnitsOf(int position) {
        std::vector<RecordedUnit*> out;
        if (Quenzo::GroupUnit* g = Slot(position))
            for (const auto& h : g->listUnits)
                if (auto* u = static_cast<RecordedUnit*>(h.Get())) out.push_back(u);
        return out;
    }

    std::shared_ptr<BaseGameConfig> config;
    Quenzo::DataController* dataController = nullptr;
    RecordingUnitFactory* factory = nullptr;
    Quenzo::BoardScene board;
    ScriptedBoardPointer* pointer = nullptr;
    engine::EventSystem* eventSystem = nullptr;
};

}  // namespace board_test
