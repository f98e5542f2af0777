#pragma once
// The board controller: owns the player's board and the enemy's, and keeps the player's board in
// step with the player record. It rebuilds the board at every level set-up, places each bought
// unit, unlocks bought land, hides the slot quads while a battle runs, answers the console's two
// line-up commands, and turns the backdrop to a random one of its entries for every level.
//
// Events (each handled one ends the handler):
//   "GamePlay.SPAWN_UNITS"      new backdrop; quads shown; both boards emptied, the player's rebuilt
//   "GamePlay.UNLOCK_NEW_SLOT"  the next slot of the unlock order ("click_buy_land")
//   "GamePlay.SPAWN_UNITS_BUY"  Game's next unit in the first empty slot
//   "GamePlay.START_FIGHT"      quads hidden
//   "GamePlay.CHEAT_ALLY_UNIT"  the player's board replaced by the console line-up
//   "GamePlay.CHEAT_ENEMY_UNIT" the level set up again with the console's enemy line-up
//
// Units are made through the scene's IUnitFactory (the battle controller), looked up on first use
// and again whenever the one found is gone.
#include <vector>

#include "battle/IUnitFactory.h"
#include "battle/SpawnArea.h"
#include "core/EventInterfaces.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace Quenzo {

class SpawnController : public engine::Component,
                        public IController,
                        public IEventListener,
                        public IEventBehaviour,
                        public IEventAwake,
                        public IEventStart {
public:
    // Scene values: the two boards and the backdrop with its entries (x, z: position; y: turn
    // about the vertical axis in degrees).
    SpawnArea& spawnArea() { return m_SpawnArea; }
    SpawnArea& spawnAreaEnemy() { return m_SpawnAreaEnemy; }
    void SetCity(engine::GameObject* city, std::vector<engine::Vector3> offsets);
    int currentCity() const { return m_CurrentCity; }

    void LocateController() override;
    bool IsActive() override { return gameObject().activeSelf(); }
    void BehaviourAwake() override;
    void BehaviourStart() override {}
    void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;

    void SetRandomCity();
    void ForceSetCity();
    void SpawnCurrentGroups();
    void UnlockNewEmptyGroup();
    void CheatAllyUnit();
    void CheatEnemyUnit();
    // Editor aids: try a backdrop; log the classes of 1000 card draws at level 10.
    void TestCityOffset() { ForceSetCity(); }
    void TestCityRandom() { SetRandomCity(); }
    void TestSpawnAd();

private:
    IUnitFactory* GameController();
    void ShowQuads(bool show);
    void CheckUnitCounts();

    SpawnArea m_SpawnArea;
    SpawnArea m_SpawnAreaEnemy;
    engine::Handle<engine::GameObject> m_City;
    int m_CurrentCity = 0;
    std::vector<engine::Vector3> m_CityOffset;
    UnitFactoryRef m_GameController;
};

}  // namespace Quenzo
