// The board controller: the new player's board, land unlocking, the quads around a fight, the
// objects of many rebuilds, the console line-ups, the backdrop, and a tampered stored board.
#include <gtest/gtest.h>

#include <algorithm>

#include "BoardTestSupport.h"
#include "engine/ObjectPool.h"
#include "engine/Random.h"
#include "engine/Renderer.h"

using namespace board_test;
using C = CharacterClass;
using T = CharacterGroupTier;

namespace {

// Drives the board controller through raised game events and reads the result back from the
// player's record, the children of the ally board's quad parents, and what the factory and the
// event sinks recorded. Config values and a stored record are put in place before BuildBoard,
// because the board is filled at load. BoardText gives the record in its own order as
// class/tier@position, with a dash for an empty slot, so one string covers order, contents and
// positions.
class SpawnControllerTest : public BoardFixture {
protected:
    int LockMarkers() { return Ally().quadGroupLockParent->transform().childCount(); }
    int Quads() { return Ally().quadGroupParent->transform().childCount(); }
};

TEST_F(SpawnControllerTest, ANewPlayerGetsTheDefaultsThenTheUnlockPositionsNotTaken) {
    BuildBoard();
    const char* expected = "PunchMan/Tier1@7 PunchMan/Tier1@2 -@3 -@8";
    EXPECT_EQ(BoardText(), expected) << "filled at load";
    // A reset record is filled by the board controller itself at the next build.
    Player().groups.clear();
    Raise(Quenzo::GameEvent::SPAWN_UNITS);
    EXPECT_EQ(BoardText(), expected);
    EXPECT_EQ(Ally().groups.size(), 4u);
    EXPECT_EQ(UnitsOf(7).size(), 1u);
    EXPECT_EQ(UnitsOf(3).size(), 0u);
    // The board has 40 cells in all: the 4 owned slots have a quad each and the other 36 a lock
    // marker, so each unlocked slot moves one from the second count to the first.
    EXPECT_EQ(Quads(), 4);
    EXPECT_EQ(LockMarkers(), 36);
    EXPECT_EQ(Quenzo::Pool::Get<Quenzo::Game>()->spawnArea.Get(), &Ally());
}

TEST_F(SpawnControllerTest, TheBoardsReadAsGoneWithTheirController) {
    BuildBoard();
    Raise(Quenzo::GameEvent::SPAWN_UNITS);
    Quenzo::Game& game = *Quenzo::Pool::Get<Quenzo::Game>();
    ASSERT_TRUE(game.spawnArea && game.spawnAreaEnemy);
    engine::GameObject::Destroy(&board.spawnController->gameObject());
    Frame();
    EXPECT_FALSE(game.spawnArea);
    EXPECT_FALSE(game.spawnAreaEnemy);
    pointer->Press(7);
    Frame();  // the drag code finds no board and does nothing
    EXPECT_EQ(board.mergeController->currentGroupDrag(), -1);
}

TEST_F(SpawnControllerTest, LandUnlocksInOrderUntilTheOrderEnds) {
    BuildBoard();
    Raise(Quenzo::GameEvent::SPAWN_UNITS);
    const int refreshes = factory->buttonRefreshes;
    Raise(Quenzo::GameEvent::UNLOCK_NEW_SLOT);  // 3 is owned already: 9
    Raise(Quenzo::GameEvent::UNLOCK_NEW_SLOT);
    EXPECT_EQ(BoardText(), "PunchMan/Tier1@7 PunchMan/Tier1@2 -@3 -@8 -@9 -@4");
    ASSERT_TRUE(Slot(9));
    EXPECT_TRUE(Slot(9)->groundObj) << "the new slot has its quad";
    EXPECT_EQ(LockMarkers(), 34) << "and its lock marker is gone";
    // The price is read after the slot was added: the next slot's price.
    EXPECT_EQ(sinks->events, (std::vector<std::string>{"click_buy_land position=9 price=500",
                                                       "click_buy_land position=4 price=600"}));
    EXPECT_EQ(factory->buttonRefreshes, refreshes + 2);

    // Capturing starts after the two successful unlocks, so the message can come only from the
    // third, which must leave the record, the sent events and the buttons as they were.
    engine::LogCapture capture;
    Raise(Quenzo::GameEvent::UNLOCK_NEW_SLOT);
    EXPECT_TRUE(capture.Contains("UnlockNewEmptyGroup no more position to unlock"));
    EXPECT_EQ(Player().groups.size(), 6u);
    EXPECT_EQ(sinks->events.size(), 2u) << "nothing is sent";
    EXPECT_EQ(factory->buttonRefreshes, refreshes + 2);
}

TEST_F(SpawnControllerTest, QuadsHideForTheFightAndComeBackWithTheNextBuild) {
    BuildBoard();
    Raise(Quenzo::GameEvent::SPAWN_UNITS);
    Raise(Quenzo::GameEvent::START_FIGHT);
    EXPECT_FALSE(Ally().quadGroupParent->activeSelf());
    EXPECT_FALSE(Ally().quadGroupLockParent->activeSelf());
    Raise(Quenzo::GameEvent::SPAWN_UNITS);
    EXPECT_TRUE(Ally().quadGroupParent->activeSelf());
    EXPECT_TRUE(Ally().quadGroupLockParent->activeSelf());
}

TEST_F(SpawnControllerTest, QuadsAndLockMarkersStayFlatOverManyBuilds) {
    BuildBoard();
    Raise(Quenzo::GameEvent::SPAWN_UNITS);
    Frame();
    const engine::GameObject* original = Ally().quadGroupTemplate.Get();
    // The baseline is taken after a build and a frame. A marker lost at each rebuild would add up
    // over the 30 rounds and show in the free count or the child counts.
    const size_t free = engine::ObjectPool::Instance().FreeCount(original);
    for (int i = 0; i < 30; ++i) {
        Raise(Quenzo::GameEvent::SPAWN_UNITS);
        Frame();
    }
    EXPECT_EQ(Quads(), 4);
    EXPECT_EQ(LockMarkers(), 36);
    EXPECT_EQ(engine::ObjectPool::Instance().FreeCount(original), free) << "each rebuild reuses the markers it returns";
    for (const auto& g : Player().groups) {
        const auto* quad = g->groundObj.Get();
        ASSERT_TRUE(quad);
        EXPECT_EQ(quad->name, "Group " + std::to_string(g->position));
        EXPECT_EQ(g->groundMesh->sharedMaterial(), board.quadNormalMat);
    }
}

TEST_F(SpawnControllerTest, QuadsLieFlatOnTheSlotCentres) {
    BuildBoard();
    Raise(Quenzo::GameEvent::SPAWN_UNITS);
    // The board spans x -10..0 and z -17..-1: slot 7 is column 2, row 1.
    const engine::Transform& quad = Slot(7)->groundObj->transform();
    // Position 7 is 1 x 5 + 2. Columns are 2 wide, so x = -10 + 2 x 2 + 1 = -5; rows are 2 deep
    // and counted from z -1 downwards, so z = -1 - 2 - 1 = -4. The height of 0.01 keeps the quad
    // just above the ground, where the units stand at 0.
    EXPECT_FLOAT_EQ(quad.position().x, -5.0f);
    EXPECT_FLOAT_EQ(quad.position().y, 0.01f);
    EXPECT_FLOAT_EQ(quad.position().z, -4.0f);
    EXPECT_FLOAT_EQ(quad.localScale().x, 2.2f);
    EXPECT_FLOAT_EQ(quad.localScale().y, 2.2f);
    EXPECT_FLOAT_EQ(quad.eulerAngles().x, 90.0f);
    // A one-unit slot puts its unit in the centre, on the ground.
    const engine::Vector3 unit = UnitsOf(7).front()->transform().position();
    EXPECT_FLOAT_EQ(unit.x, -5.0f);
    EXPECT_FLOAT_EQ(unit.y, 0.0f);
    EXPECT_FLOAT_EQ(unit.z, -4.0f);
}

TEST_F(SpawnControllerTest, ABoughtUnitTakesTheFirstEmptySlotWithTheStartEffect) {
    BuildBoard();
    Raise(Quenzo::GameEvent::SPAWN_UNITS);
    // The class and tier of the coming purchase are left in Game for the buy event to pick up. The
    // first empty slot is 3, ahead of 8, and a StickMan of Tier2 stands there as two units.
    Quenzo::Pool::Get<Quenzo::Game>()->SetNextSpawnUnitData(C::StickMan, T::Tier2);
    Raise(Quenzo::GameEvent::SPAWN_UNITS_BUY);
    EXPECT_EQ(BoardText(), "PunchMan/Tier1@7 PunchMan/Tier1@2 StickMan/Tier2@3 -@8");
    ASSERT_EQ(UnitsOf(3).size(), 2u);
    for (RecordedUnit* u : UnitsOf(3)) EXPECT_EQ(u->startEffects, 1);

    // Writing a class into each record is enough to fill the board: slot 8 gets no units here, yet
    // the next buy finds no place.
    for (auto& g : Player().groups) g->unitClass = C::PunchMan;
    engine::LogCapture capture;
    Raise(Quenzo::GameEvent::SPAWN_UNITS_BUY);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Cannot spawn new buy unit (no unlock slot)"));
}

TEST_F(SpawnControllerTest, TheConsoleLineUpReplacesTheBoard) {
    config->unlockGroupOrder = "9,4";
    config->cheatData.landSlotsCount = 7;  // two more than the positions it has
    // Eleven groups are asked for, but only five positions exist: 1, 2 and 3, then 9 and 4 from
    // the order above. The two StickMan groups take 1 and 2, and of the nine PunchMan groups three
    // fit, on 3, 9 and 4.
    config->cheatData.spawnAlly = {{C::StickMan, T::Tier2, 2}, {C::PunchMan, T::Tier1, 9}};
    BuildBoard();
    Raise(Quenzo::GameEvent::SPAWN_UNITS);
    engine::LogCapture capture;
    Raise(Quenzo::GameEvent::CHEAT_ALLY_UNIT);
    Frame();
    EXPECT_EQ(BoardText(), "StickMan/Tier2@1 StickMan/Tier2@2 PunchMan/Tier1@3 PunchMan/Tier1@9 PunchMan/Tier1@4");
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "landSlotsCount 7"));
    EXPECT_EQ(Player().countMerge, 10);
    EXPECT_EQ(Ally().groups.size(), 5u) << "the old records left the board";
    EXPECT_EQ(Quads(), 5);
    EXPECT_EQ(LockMarkers(), 35);

    Player().level = 6;
    Raise(Quenzo::GameEvent::CHEAT_ENEMY_UNIT);
    EXPECT_TRUE(Quenzo::Pool::Get<Quenzo::Game>()->isCheatEnemyUnits);
    EXPECT_EQ(factory->initLevels, std::vector<int>{6});
}

TEST_F(SpawnControllerTest, EachBuildDrawsABackdropEntry) {
    BuildBoard();
    // The tilt about x is there so that a build which overwrote the whole rotation would show.
    board.city->transform().SetEulerAngles({10, 0, 0});
    std::vector<int> drawn;
    engine::Random::InitState(11);
    for (int i = 0; i < 8; ++i) {
        Raise(Quenzo::GameEvent::SPAWN_UNITS);
        const int entry = board.spawnController->currentCity();
        drawn.push_back(entry);
        const engine::Transform& t = board.city->transform();
        EXPECT_FLOAT_EQ(t.position().x, entry == 0 ? 0.0f : -10.0f);
        EXPECT_FLOAT_EQ(t.position().y, -0.5f) << "the height stays";
        EXPECT_FLOAT_EQ(t.position().z, 45.0f);
        // Entry 0 stands at x 0 unturned, entry 1 at x -10 turned by 180 degrees. Whole rotations
        // are compared by the angle between them, as one rotation can be written with different
        // Euler angles.
        const engine::Quaternion expected = engine::Quaternion::Euler(10, entry == 0 ? 0.0f : 180.0f, 0);
        EXPECT_LT(engine::Quaternion::Angle(t.rotation(), expected), 0.01f) << "the turn about y, x kept";
    }
    EXPECT_NE(std::count(drawn.begin(), drawn.end(), 0), 0);
    EXPECT_NE(std::count(drawn.begin(), drawn.end(), 1), 0);
}

TEST_F(SpawnControllerTest, AClassRowWithMoreUnitsThanCellsIsReportedAtAwake) {
    config->classTierData.push_back(MakeClass(C::BatMan, {1, 2, 7}));
    // The capture has to be open before BuildBoard, since the report is made while the controller
    // wakes.
    engine::LogCapture capture;
    BuildBoard();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "BatMan Tier3 has 7 units; a slot holds 6")) << capture.All();
    EXPECT_FALSE(capture.Contains(engine::LogLevel::Error, "PunchMan"));
}

TEST_F(SpawnControllerTest, ATamperedStoredBoardLoadsSpawnsAndSavesRepaired) {
    // An unknown class or tier (42, 200, tier 25) keeps its position as an empty slot, and so does
    // class 100. Positions 40 and -1 lie outside the 40 cells, so those rows are dropped, and of
    // the two rows on 5 the first wins. The stored tier counts from 0, so 1 prints as Tier2.
    StoreRecord(R"({"countMerge": 3, "groups": [
        {"unitClass": 0, "unitTier": 1, "position": 5},
        {"unitClass": 42, "unitTier": 0, "position": 6},
        {"unitClass": 200, "unitTier": 0, "position": 7},
        {"unitClass": 1, "unitTier": 25, "position": 8},
        {"unitClass": 0, "unitTier": 0, "position": 40},
        {"unitClass": 0, "unitTier": 0, "position": -1},
        {"unitClass": 1, "unitTier": 0, "position": 5},
        {"unitClass": 100, "unitTier": 0, "position": 9}]})");
    engine::LogCapture capture;
    BuildBoard();
    const char* repaired = "PunchMan/Tier2@5 -@6 -@7 -@8 -@9";
    EXPECT_EQ(BoardText(), repaired);
    Raise(Quenzo::GameEvent::SPAWN_UNITS);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0) << capture.All();
    EXPECT_EQ(Ally().groups.size(), 5u);
    EXPECT_EQ(UnitsOf(5).size(), 2u);
    EXPECT_EQ(factory->added, 2);
    EXPECT_EQ(LockMarkers(), 35);

    // What is on disk is the repaired record.
    std::optional<Quenzo::PlayerSecret> stored = StoredPlayerRecord();
    ASSERT_TRUE(stored);
    // BoardText reads the live record, so the stored groups are put in its place to print them
    // with the same helper.
    Player().groups = stored->groups;
    EXPECT_EQ(BoardText(), repaired);
    EXPECT_EQ(stored->countMerge, 3);
}

}  // namespace
