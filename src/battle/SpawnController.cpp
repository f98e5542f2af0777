/*
 * Connects the two boards to the game and rebuilds them on events. Waking publishes both boards in
 * Game, hands them the unit factory, reads the position lists and sizes the grids; this has to
 * precede the first SPAWN_UNITS. That event rebuilds the player's board from PlayerSecret's
 * groups, while the enemy board only has its unit lists emptied here. Buying, unlocking and the
 * cheats change the same shared records, so the player's list and the board's map must be kept in
 * step.
 */
#include "battle/SpawnController.h"

#include <algorithm>
#include <string>

#include "battle/GroupUnitScene.h"
#include "core/CheatCode.h"
#include "core/Controllers.h"
#include "core/GameEvents.h"
#include "core/Pool.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "services/ModuleController.h"
#include "services/ServicesController.h"
#include "state/BaseGameConfig.h"
#include "state/Game.h"
#include "state/PlayerSecret.h"

namespace Quenzo {
namespace {

void ParsePositions(const std::string& text, const char* field, std::vector<int>& out) {
    std::string error;
    // A bad text is reported and waking goes on, so the rest of the board is still set up.
    if (!BaseGameConfig::TryParsePositions(text, out, &error))
        engine::Log::Error(std::string("SpawnController: ") + field + ": " + error + "; no positions are used");
}

}  // namespace

void SpawnController::SetCity(engine::GameObject* city, std::vector<engine::Vector3> offsets) {
    m_City = city;
    m_CityOffset = std::move(offsets);
}

void SpawnController::LocateController() { Controllers::Add<SpawnController>(this); }

IUnitFactory* SpawnController::GameController() {
    // Searches again on each call while nothing has been found, so callers have to accept null.
    if (!m_GameController) m_GameController = UnitFactoryRef::FindInScene();
    return m_GameController.Get();
}

void SpawnController::BehaviourAwake() {
    Game& game = *Pool::Get<Game>();
    game.spawnArea = &m_SpawnArea;
    game.spawnAreaEnemy = &m_SpawnAreaEnemy;
    // Runs the search before the handle is copied to the boards, which hold their own copies from
    // then on.
    GameController();
    m_SpawnArea.gameController = m_GameController;
    m_SpawnAreaEnemy.gameController = m_GameController;
    const BaseGameConfig& config = *Pool::Get<BaseGameConfig>();
    ParsePositions(config.unlockGroupOrder, "unlockGroupOrder", m_SpawnArea.unlockPositionOrder);
    ParsePositions(config.defaultUnlockGroups, "defaultUnlockGroups", m_SpawnArea.defaultUnlockPosition);
    m_SpawnArea.CalculateSize();
    m_SpawnAreaEnemy.CalculateSize();
    CheckUnitCounts();
    if (auto* cheat = QuenzoModules::ModuleController::CheatCodeAs<QuenzoModules::CheatCode>())
        cheat->AddCheatCodeButton("Unlock new slot", [](auto&) { Events::Raise(GameEvent::UNLOCK_NEW_SLOT); });
}

// Only reports: with 9 cells and a row of 12 units it logs an error, and SpawnGroup still asks for
// all 12.
void SpawnController::CheckUnitCounts() {
    // A slot holds totalGridPos cells; a tier with more units would stand them outside it.
    const int cells = m_SpawnArea.totalGridPos;
    for (const auto& [unitClass, data] : Pool::Get<Game>()->unitClassData) {
        if (!data) continue;
        for (const auto& row : data->tierConfig)
            if (row && row->unitCount > cells)
                engine::Log::Error("SpawnController: " + CharacterClasses::Name(unitClass) + " " +
                                   CharacterGroupTiers::Name(row->unitTier) + " has " + std::to_string(row->unitCount) +
                                   " units; a slot holds " + std::to_string(cells));
    }
}

void SpawnController::OnEventRaise(std::string_view gameEvent, const EventParam&) {
    if (gameEvent == GameEvent::SPAWN_UNITS) {
        SetRandomCity();
        ShowQuads(true);
        // Empties the lists first, so that no handles from the previous battle stay in records
        // that are not refilled.
        m_SpawnArea.CleanAllGroups();
        m_SpawnAreaEnemy.CleanAllGroups();
        SpawnCurrentGroups();
        // Comes after the groups are spawned, because markers go to positions without a record;
        // done earlier, slots about to be filled would take markers and give them straight back.
        m_SpawnArea.SpawnGroupsLock();
    } else if (gameEvent == GameEvent::UNLOCK_NEW_SLOT) {
        UnlockNewEmptyGroup();
    } else if (gameEvent == GameEvent::SPAWN_UNITS_BUY) {
        m_SpawnArea.SpawnBuyNextGroup();
    } else if (gameEvent == GameEvent::START_FIGHT) {
        ShowQuads(false);
    } else if (gameEvent == GameEvent::CHEAT_ALLY_UNIT) {
        CheatAllyUnit();
    } else if (gameEvent == GameEvent::CHEAT_ENEMY_UNIT) {
        CheatEnemyUnit();
    }
}

// Switches the parents, so every quad and marker keeps its own active flag for the next time they
// are shown.
void SpawnController::ShowQuads(bool show) {
    if (engine::GameObject* quads = m_SpawnArea.quadGroupParent.Get()) quads->SetActive(show);
    if (engine::GameObject* locks = m_SpawnArea.quadGroupLockParent.Get()) locks->SetActive(show);
}

void SpawnController::SetRandomCity() {
    // Without entries the backdrop stays where it is (and nothing is drawn).
    if (m_CityOffset.empty()) return;
    m_CurrentCity = engine::Random::Range(0, static_cast<int32_t>(m_CityOffset.size()));
    ForceSetCity();
}

void SpawnController::ForceSetCity() {
    engine::GameObject* city = m_City.Get();
    // The index is checked against the list because SetCity can replace the entries after a draw.
    if (!city || m_CurrentCity < 0 || m_CurrentCity >= static_cast<int>(m_CityOffset.size())) return;
    const engine::Vector3 entry = m_CityOffset[static_cast<std::size_t>(m_CurrentCity)];
    engine::Transform& t = city->transform();
    t.SetPosition({entry.x, t.position().y, entry.z});
    const engine::Vector3 euler = t.eulerAngles();
    // An entry mixes two things: x and z are a position, y is a yaw angle. So (5, 90, -3) moves
    // the city to x = 5, z = -3 at its present height and turns it to 90 degrees.
    t.SetEulerAngles({euler.x, entry.y, euler.z});
}

void SpawnController::SpawnCurrentGroups() {
    auto& groups = Pool::Get<PlayerSecret>()->groups;
    if (groups.empty()) {
        // Only an empty list gets the defaults, so existing progress is left alone. The records
        // are new objects, which keeps later play from changing the config.
        for (const GroupUnit& g : Pool::Get<BaseGameConfig>()->defaultGroups)
            groups.push_back(std::make_shared<GroupUnit>(g.unitClass, g.unitTier, g.position));
        for (int p : m_SpawnArea.defaultUnlockPosition) {
            const bool taken = std::any_of(groups.begin(), groups.end(), [p](const auto& g) { return g->position == p; });
            // Fills in owned but empty slots: default groups at 1 and 2 with default positions 2
            // and 3 add just slot 3, since two records on one position would replace each other in
            // the board's map.
            if (!taken) groups.push_back(std::make_shared<GroupUnit>(CharacterClass::None, CharacterGroupTier::Tier1, p));
        }
    }
    for (const auto& g : groups) m_SpawnArea.SpawnGroup(g, false, true);
}

void SpawnController::UnlockNewEmptyGroup() {
    const int position = m_SpawnArea.GetNextUnlockPosition();
    if (position < 0) {
        engine::Log::Info("UnlockNewEmptyGroup no more position to unlock");
        return;
    }
    auto record = std::make_shared<GroupUnit>(CharacterClass::None, CharacterGroupTier::Tier1, position);
    // The record is empty, so this places a ground quad and creates no units.
    m_SpawnArea.SpawnGroup(record, false, true);
    Pool::Get<PlayerSecret>()->groups.push_back(record);
    IUnitFactory* factory = GameController();
    // The price is read after the slot was added: the price of the slot after this one.
    const int64_t price = factory ? factory->CurrentPriceLand() : 0;
    if (auto* hub = Controllers::Get<ServicesController>())
        hub->PushEvent("click_buy_land", 1.0f, MakeAnalyticParams({{"position", int32_t{position}}, {"price", price}}));
    if (factory) factory->CheckEnableButtonBuy();
}

void SpawnController::CheatAllyUnit() {
    PlayerSecret& player = *Pool::Get<PlayerSecret>();
    player.countMerge = 10;
    for (const auto& g : player.groups) {
        // Units and quads are removed while the records are still at hand; clearing the list below
        // may drop the last way to reach them.
        ClearUnits(*g, m_SpawnArea);
        engine::GameObject::Destroy(g->groundObj.Get());
    }
    player.groups.clear();
    m_SpawnArea.CleanAllGroups();
    // Old entries would make their positions count as owned, so they would get neither a lock
    // marker nor a turn in the unlock order.
    m_SpawnArea.groups.clear();

    const CheatData& cheat = Pool::Get<BaseGameConfig>()->cheatData;
    const auto& order = m_SpawnArea.unlockPositionOrder;
    for (int i = 0; i < cheat.landSlotsCount; ++i) {
        // Positions 1 to 3, then the unlock order; a count beyond them stops at the last one.
        if (i >= 3 && static_cast<std::size_t>(i - 3) >= order.size()) {
            engine::Log::Warning("CheatAllyUnit: landSlotsCount " + std::to_string(cheat.landSlotsCount) +
                                 " is more than the positions to unlock; " + std::to_string(i) + " slots are used");
            break;
        }
        // With landSlotsCount 5 and an order starting 7, 8, the slots are 1, 2, 3, 7 and 8.
        const int position = i < 3 ? i + 1 : order[static_cast<std::size_t>(i - 3)];
        player.groups.push_back(std::make_shared<GroupUnit>(CharacterClass::None, CharacterGroupTier::Tier1, position));
    }
    // `next` runs on across the entries: counts of 2 and 3 against four slots fill two and two,
    // and the last group is dropped. Slots beyond the counts stay empty.
    std::size_t next = 0;
    for (const CheatSpawnData& entry : cheat.spawnAlly) {
        for (int n = 0; n < entry.count && next < player.groups.size(); ++n, ++next) {
            player.groups[next]->unitClass = entry.unitClass;
            player.groups[next]->unitTier = entry.unitTier;
        }
    }
    // Rebuilds the board from the new list. If landSlotsCount is 0 the list is still empty here,
    // and SpawnCurrentGroups puts the default groups back.
    Events::Raise(GameEvent::SPAWN_UNITS);
}

void SpawnController::CheatEnemyUnit() {
    // Set before InitLevel, so the flag is already in place while the level is set up.
    Pool::Get<Game>()->isCheatEnemyUnits = true;
    if (IUnitFactory* factory = GameController()) factory->InitLevel(Pool::Get<PlayerSecret>()->level);
}

// Logs one drawn class for each card index from 0 to 999, with the first argument fixed at 10. The
// seed is reset before every draw, not once for the run.
void SpawnController::TestSpawnAd() {
    Game& game = *Pool::Get<Game>();
    for (int card = 0; card < 1000; ++card) {
        game.ResetRandomUnitSeed();
        engine::Log::Info(std::to_string(card) + ": " + CharacterClasses::Name(game.GetNextUnitClass(10, card)));
    }
}

}  // namespace Quenzo
