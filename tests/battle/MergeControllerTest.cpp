// Drag-and-drop merging with a scripted pointer, slot by slot, on the manual clock: merges, drops
// that change nothing, the nearest-candidate jump, the first-merge tutorial, auto-merge, a drag cut
// short by the fight or a purchase, releases off the board, and the same logs on a second run.
#include <gtest/gtest.h>

#include <algorithm>

#include "BoardTestSupport.h"
#include "engine/Renderer.h"

using namespace board_test;
using C = CharacterClass;
using T = CharacterGroupTier;
using Quenzo::GroupUnit;
using State = CharacterMergeEffectState;

namespace {

// Feeds a scripted pointer to the merge controller and checks the board, the units' looks, the
// raised events and the analytics after each gesture. Pointer steps are queued and a frame takes
// one of them, so a press followed by a move needs two frames. A press on a slot lifts its group,
// further presses move it over other slots, and the release drops it on the highlighted one. Board
// text lists the records in list order as class, tier and slot, with a dash for an empty slot.
// Start must run before a test uses a prepared board, and loops over cases rebuild the whole
// fixture for each case.
class MergeControllerTest : public BoardFixture {
protected:
    // The order matters. The merge count is set before the board is built because the build
    // decides from it whether to show the tutorial: 0 can bring it up, 1 means it is over. Both
    // logs are cleared last, so counts in a test leave out what the build itself raised.
    void Start(std::vector<GroupUnit> records, int countMerge = 1) {
        BuildBoard();
        Player().countMerge = countMerge;
        SetBoard(std::move(records));
        sinks->events.clear();
        log.clear();
    }
    int Raised(std::string_view name) const { return static_cast<int>(std::count(log.begin(), log.end(), name)); }
    // Valid after BuildBoard, which Start calls first.
    Quenzo::MergeController& Merge() { return *board.mergeController; }
    // The drag parent rests at height 0 and is raised to 2 during a drag, so this tells whether a
    // lifted group has been put down again.
    bool DragParentDown() { return Ally().dragUnitsParent->transform().position().y == 0.0f; }
};

TEST_F(MergeControllerTest, TwoEqualGroupsMergeIntoTheNextTierAtTheTarget) {
    Start({{C::PunchMan, T::Tier5, 0}, {C::PunchMan, T::Tier5, 1}});
    // The factory keeps a running total, so the count before the drag is needed to see the
    // removals this merge caused.
    const int removedBefore = factory->removed;
    Drag(0, {1});
    EXPECT_EQ(BoardText(), "-@0 PunchMan/Tier6@1");
    EXPECT_TRUE(UnitsOf(0).empty());
    ASSERT_EQ(UnitsOf(1).size(), 5u);
    for (RecordedUnit* u : UnitsOf(1)) {
        EXPECT_EQ(u->tier, T::Tier6);
        EXPECT_EQ(u->startEffects, 1) << "the new tier appears with the start effect";
    }
    // Each Tier5 group has five units. A merge removes all ten and makes five new ones, instead of
    // promoting those already standing there, so pointers to the old units must not be used
    // afterwards.
    EXPECT_EQ(factory->removed - removedBefore, 10) << "both old groups leave the field";
    EXPECT_EQ(sinks->Count("merge_unit"), 1);
    EXPECT_NE(std::find(sinks->events.begin(), sinks->events.end(), "merge_unit unit=0 unitTier=5"), sinks->events.end());
    EXPECT_EQ(Raised("GamePlay.UPDATE_DAILY_MISSION"), 1);
    // Started at 1, so a single dragged merge brings it to 2.
    EXPECT_EQ(Player().countMerge, 2);
    EXPECT_EQ(Merge().currentGroupDrag(), -1);
    EXPECT_FALSE(Quenzo::Pool::Get<Quenzo::Game>()->isDragUnit);
}

TEST_F(MergeControllerTest, ADropThatTakesNothingChangesAndSendsNothing) {
    struct Case {
        const char* name;
        std::vector<GroupUnit> board;
        int over;
    };
    // In the last two cases the board holds neither an empty slot nor a matching group, so the
    // dragged group has nowhere to go but back to slot 0. In the first, a partner stands in slot
    // 1, yet hovering over its own slot must not pull the group there.
    const Case cases[] = {
        {"its own slot", {{C::PunchMan, T::Tier5, 0}, {C::PunchMan, T::Tier5, 1}}, 0},
        {"another class", {{C::PunchMan, T::Tier5, 0}, {C::StickMan, T::Tier5, 1}}, 1},
        {"another tier", {{C::PunchMan, T::Tier5, 0}, {C::PunchMan, T::Tier4, 1}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework sets up the fixture once per test, so each case resets it by hand to
        // get clean logs and a new board.
        TearDown();
        SetUp();
        Start(c.board);
        const std::string before = BoardText();
        const std::vector<RecordedUnit*> units = UnitsOf(0);
        Drag(0, {c.over});
        EXPECT_EQ(BoardText(), before);
        EXPECT_EQ(UnitsOf(0), units) << "the same units";
        EXPECT_TRUE(sinks->events.empty());
        EXPECT_EQ(Raised("GamePlay.UPDATE_DAILY_MISSION"), 0);
        for (RecordedUnit* u : units) {
            // The units have to hang under the spawn parent again, otherwise the next drag would
            // carry them along.
            EXPECT_EQ(u->transform().parent(), &Ally().spawnUnitsParent->transform());
            EXPECT_FALSE(u->floating);
        }
        EXPECT_TRUE(DragParentDown());
    }
}

TEST_F(MergeControllerTest, OverASlotThatTakesNothingTheGroupJumpsToTheNearestThatDoes) {
    struct Case {
        const char* name;
        std::vector<GroupUnit> board;
        int over;
        int landing;
        const char* after;
    };
    // Worked through in turn: over 1, the partner in 12 wins although the empty 2 is nearer. Over
    // 2, the empty 3 is one step away and the own slot 0 two, so 3 wins. Over 1, slots 0 and 2 are
    // equally near, so the record listed first decides: 0 in the third case, and 2 in the fourth,
    // where the records are reordered.
    const Case cases[] = {
        {"a mergeable slot before a nearer empty one",
         {{C::PunchMan, T::Tier1, 0}, {C::StickMan, T::Tier1, 1}, {C::None, T::Tier1, 2}, {C::PunchMan, T::Tier1, 12}}, 1, 12,
         "-@0 StickMan/Tier1@1 -@2 PunchMan/Tier2@12"},
        {"a nearer empty slot than its own",
         {{C::PunchMan, T::Tier1, 0}, {C::StickMan, T::Tier1, 2}, {C::None, T::Tier1, 3}}, 2, 3,
         "-@0 StickMan/Tier1@2 PunchMan/Tier1@3"},
        {"a tie goes to its own slot first in the list",
         {{C::PunchMan, T::Tier1, 0}, {C::StickMan, T::Tier1, 1}, {C::None, T::Tier1, 2}}, 1, 0,
         "PunchMan/Tier1@0 StickMan/Tier1@1 -@2"},
        {"a tie goes to the empty slot first in the list",
         {{C::None, T::Tier1, 2}, {C::PunchMan, T::Tier1, 0}, {C::StickMan, T::Tier1, 1}}, 1, 2,
         "PunchMan/Tier1@2 -@0 StickMan/Tier1@1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Start(c.board);
        pointer->Press(0);
        pointer->Press(c.over);
        Frame();
        Frame();
        // Two slots are tracked: the one under the pointer and the one where a release would land.
        // They differ whenever the hovered slot takes nothing.
        EXPECT_EQ(Merge().currentGroupOver(), c.over);
        EXPECT_EQ(Merge().currentGroupHighlight(), c.landing);
        const engine::Vector3 corner = Ally().GetGroupPos(c.landing);
        // The lifted group snaps to the corner of the landing slot, not to the pointer, so the
        // player sees the result before letting go.
        EXPECT_EQ(Ally().dragUnitsParent->transform().position(), engine::Vector3(corner.x, 2.0f, corner.z));
        EXPECT_EQ(Slot(c.landing)->groundMesh->sharedMaterial(), board.quadSelectMat);
        pointer->Release();
        Frame();
        EXPECT_EQ(BoardText(), c.after);
    }
}

TEST_F(MergeControllerTest, AMovePassesTheUnitsToTheEmptySlot) {
    Start({{C::PunchMan, T::Tier3, 0}, {C::None, T::Tier1, 6}});
    const std::vector<RecordedUnit*> units = UnitsOf(0);
    Drag(0, {6});
    EXPECT_EQ(BoardText(), "-@0 PunchMan/Tier3@6");
    // Compared as pointers and in order: a move hands the units over, without returning them to
    // the factory or making new ones.
    ASSERT_EQ(UnitsOf(6), units) << "the same unit objects";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(units[i]->transform().position(), Ally().GetPostion(6, i, 3));
    // The whole list is compared, so this also proves that no merge was reported.
    EXPECT_EQ(sinks->events, std::vector<std::string>{"reposition_unit unit=0 land=6"});
    EXPECT_EQ(Player().countMerge, 1) << "a move is not a merge";
}

TEST_F(MergeControllerTest, DraggingLiftsTheGroupAndShowsWhereItCanMerge) {
    Start({{C::PunchMan, T::Tier2, 0}, {C::PunchMan, T::Tier2, 1}, {C::StickMan, T::Tier2, 2}});
    pointer->Press(0);
    Frame();
    EXPECT_EQ(Merge().currentGroupDrag(), 0);
    EXPECT_TRUE(Quenzo::Pool::Get<Quenzo::Game>()->isDragUnit);
    for (RecordedUnit* u : UnitsOf(0)) {
        EXPECT_TRUE(u->floating);
        EXPECT_EQ(u->transform().parent(), &Ally().dragUnitsParent->transform());
        EXPECT_FLOAT_EQ(u->transform().position().y, 2.0f) << "lifted with the drag parent";
    }
    // A group of the same class and tier is marked as a possible partner, while the StickMan group
    // of the same tier gets the look that rules it out.
    for (RecordedUnit* u : UnitsOf(1)) EXPECT_EQ(u->hint, State::POSSIBLE);
    for (RecordedUnit* u : UnitsOf(2)) EXPECT_EQ(u->look, "cannot-merge");
    EXPECT_EQ(Slot(0)->groundMesh->sharedMaterial(), board.quadSelectMat);
    pointer->Press(1);
    Frame();
    // Hovering raises the partner's hint from POSSIBLE to INDICATE, and leaving must lower it
    // again by one step, not switch it off.
    for (RecordedUnit* u : UnitsOf(1)) EXPECT_EQ(u->hint, State::INDICATE);
    EXPECT_TRUE(board.dragInfo->levelUpObj->activeSelf()) << "the tooltip shows the level-up";
    pointer->Press(0);
    Frame();
    for (RecordedUnit* u : UnitsOf(1)) EXPECT_EQ(u->hint, State::POSSIBLE) << "left behind, still a candidate";
    EXPECT_FALSE(board.dragInfo->levelUpObj->activeSelf());
    pointer->Release();
    Frame();
    // Back to normal, then the hint shows the pair again.
    for (int p : {0, 1, 2})
        for (RecordedUnit* u : UnitsOf(p)) {
            EXPECT_EQ(u->look, "normal");
            // Slots 0 and 1 still form a pair, so their hint returns once the drag is over. Slot 2
            // has no partner and stays without one.
            EXPECT_EQ(u->hint, p == 2 ? State::DISABLE : State::POSSIBLE);
            EXPECT_FALSE(u->floating);
        }
    EXPECT_EQ(Slot(0)->groundMesh->sharedMaterial(), board.hintMergeMat);
    EXPECT_EQ(Slot(2)->groundMesh->sharedMaterial(), board.quadNormalMat);
}

TEST_F(MergeControllerTest, TheFirstMergeTutorialLiftsOnlyTheHintedSlotAndTakesOnlyTheMerge) {
    // A merge count of 0 asks for the tutorial. The pair is in 5 and 9, slot 0 holds a group
    // without a partner, and slot 1 is empty so that a plain move can be tried as well.
    Start({{C::StickMan, T::Tier1, 0}, {C::PunchMan, T::Tier1, 5}, {C::PunchMan, T::Tier1, 9}, {C::None, T::Tier1, 1}}, 0);
    // The board build put the hint up.
    ASSERT_TRUE(Merge().isShowTutMerge());
    // The slot to lift is 5, and 9 is where the hand leads. The roles are fixed, so the pair
    // cannot be merged the other way round.
    EXPECT_EQ(Merge().tutMergePos(), 5);
    EXPECT_TRUE(board.tutorialHand->activeSelf());
    EXPECT_FALSE(eventSystem->gameObject().activeSelf()) << "no button works meanwhile";
    for (RecordedUnit* u : UnitsOf(0)) EXPECT_EQ(u->look, "cannot-merge");
    for (int p : {5, 9})
        for (RecordedUnit* u : UnitsOf(p)) {
            EXPECT_EQ(u->look, "normal");
            EXPECT_EQ(u->hint, State::POSSIBLE);
        }

    // Slot 9 is refused although it belongs to the pair, and slot 0 because it has no partner.
    for (int other : {9, 0}) {
        pointer->Press(other);
        Frame();
        EXPECT_EQ(Merge().currentGroupDrag(), -1) << "slot " << other << " does not lift";
        pointer->Release();
        Frame();
    }
    // The right group lifts, but it is dropped on an empty slot. The tutorial must outlast this,
    // with the buttons still blocked.
    Drag(5, {1});
    EXPECT_EQ(BoardText(), "StickMan/Tier1@0 PunchMan/Tier1@5 PunchMan/Tier1@9 -@1") << "a move is refused";
    EXPECT_TRUE(Merge().isShowTutMerge());
    EXPECT_FALSE(eventSystem->gameObject().activeSelf());

    Drag(5, {9});
    EXPECT_EQ(BoardText(), "StickMan/Tier1@0 -@5 PunchMan/Tier2@9 -@1");
    EXPECT_FALSE(Merge().isShowTutMerge());
    // The event system was switched off for the tutorial, so the merge has to switch it on again
    // or no button would respond.
    EXPECT_TRUE(eventSystem->gameObject().activeSelf());
    EXPECT_FALSE(board.tutorialHand->activeSelf());
    EXPECT_EQ(Player().countMerge, 1);
}

TEST_F(MergeControllerTest, WithoutAPairTheFirstHintShowsNormalLooksAndNoHand) {
    // Start is not used here because it clears the log after the board is built, and the events of
    // that very build are what this test counts.
    BuildBoard();
    Player().countMerge = 0;
    log.clear();
    SetBoard({{C::StickMan, T::Tier1, 0}, {C::PunchMan, T::Tier1, 5}});
    EXPECT_FALSE(Merge().isShowTutMerge());
    EXPECT_FALSE(board.tutorialHand->activeSelf());
    // Without a pair there is nothing to teach, so the buttons must stay usable. Blocking them
    // here would leave the player stuck.
    EXPECT_TRUE(eventSystem->gameObject().activeSelf());
    for (int p : {0, 5})
        for (RecordedUnit* u : UnitsOf(p)) EXPECT_EQ(u->look, "normal");
    EXPECT_EQ(Raised("GamePlay.SHOW_BUTTON_AUTO_MERGE"), 0);
    log.clear();
    Player().countMerge = 1;
    // Repeats the board build with the same groups. What has changed is the merge count, so the
    // event depends on that count and not on a pair being present.
    Raise(Quenzo::GameEvent::SPAWN_UNITS);
    EXPECT_EQ(Raised("GamePlay.SHOW_BUTTON_AUTO_MERGE"), 1) << "after the first merge the button hears of it";
}

TEST_F(MergeControllerTest, AutoMergeOfFourTier1GivesOneTier3) {
    Start({{C::PunchMan, T::Tier1, 0}, {C::PunchMan, T::Tier1, 1}, {C::PunchMan, T::Tier1, 2}, {C::PunchMan, T::Tier1, 3}});
    engine::LogCapture capture;
    Raise(Quenzo::GameEvent::CLICK_AUTO_MERGE);
    EXPECT_EQ(BoardText(), "PunchMan/Tier3@0 -@1 -@2 -@3");
    // Four Tier1 groups make two of Tier2, and those make one of Tier3: three merges, and a
    // mission update for each.
    EXPECT_EQ(Raised("GamePlay.UPDATE_DAILY_MISSION"), 3);
    EXPECT_EQ(sinks->Count("merge_unit"), 0);
    // Unlike a merge by hand, these neither raise the merge count nor send merge_unit.
    EXPECT_EQ(Player().countMerge, 1);
    ASSERT_EQ(UnitsOf(0).size(), 3u);
    for (RecordedUnit* u : UnitsOf(0)) EXPECT_EQ(u->startEffects, 1);
    EXPECT_TRUE(capture.Contains("Play effect merge"));
}

TEST_F(MergeControllerTest, AFightOrAPurchaseMidDragPutsTheGroupBackForGood) {
    for (std::string_view event : {Quenzo::GameEvent::START_FIGHT, Quenzo::GameEvent::START_BUY_UNIT}) {
        SCOPED_TRACE(event);
        TearDown();
        SetUp();
        Start({{C::PunchMan, T::Tier1, 0}, {C::PunchMan, T::Tier1, 1}});
        pointer->Press(0);
        pointer->Press(1);
        Frame();
        Frame();
        // The group is held over its partner, so a release at this point would merge. Without this
        // state the test would prove little.
        ASSERT_EQ(Merge().currentGroupHighlight(), 1);
        Raise(event);
        EXPECT_EQ(Merge().currentGroupDrag(), -1);
        EXPECT_TRUE(DragParentDown());
        // The tooltip is hidden through its canvas, so the check looks at the component and not at
        // the object's active state.
        EXPECT_FALSE(board.dragInfo->gameObject().GetComponent<engine::Canvas>()->enabled());
        for (RecordedUnit* u : UnitsOf(0)) {
            EXPECT_FALSE(u->floating);
            EXPECT_EQ(u->transform().parent(), &Ally().spawnUnitsParent->transform());
        }
        Frame();
        // A board build makes dragging possible again while the old press has not been released
        // yet. The release that follows must find no drag to finish, or the two groups would merge
        // after all.
        Raise(Quenzo::GameEvent::SPAWN_UNITS);  // the next board build
        pointer->Release();
        Frame();
        Frame();
        EXPECT_EQ(BoardText(), "PunchMan/Tier1@0 PunchMan/Tier1@1");
        EXPECT_EQ(sinks->Count("merge_unit"), 0);
    }
}

TEST_F(MergeControllerTest, TheFirstInactiveFrameSwitchesTheHintOff) {
    Start({{C::PunchMan, T::Tier2, 0}, {C::PunchMan, T::Tier2, 4}});
    for (RecordedUnit* u : UnitsOf(4)) ASSERT_EQ(u->hint, State::POSSIBLE);
    ASSERT_EQ(Slot(4)->groundMesh->sharedMaterial(), board.hintMergeMat);
    Frame();  // an active frame ends the last inactive spell
    Raise(Quenzo::GameEvent::START_FIGHT);
    // The hint is looked at after a frame and not straight after the event, since the switch-off
    // is the work of the first frame in which the controller is inactive.
    Frame();
    for (int p : {0, 4}) {
        for (RecordedUnit* u : UnitsOf(p)) EXPECT_EQ(u->hint, State::DISABLE);
        EXPECT_EQ(Slot(p)->groundMesh->sharedMaterial(), board.quadNormalMat);
    }
}

TEST_F(MergeControllerTest, AReleaseOffTheBoardDropsOnTheLastHighlightedSlot) {
    struct Case {
        const char* name;
        void (*off)(ScriptedBoardPointer&);
    };
    // None of these three places gives a new landing slot, so the highlight stays on slot 1, where
    // the pointer was before.
    const Case cases[] = {
        {"beside the board", [](ScriptedBoardPointer& p) { p.PressAt({30, 0, -9}); }},
        {"no hit on the plane", [](ScriptedBoardPointer& p) { p.PressMiss(); }},
        {"a locked slot", [](ScriptedBoardPointer& p) { p.Press(20); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Start({{C::PunchMan, T::Tier1, 0}, {C::PunchMan, T::Tier1, 1}});
        // Four steps are queued at once: lift from 0, hover over 1, leave, release. The frames
        // that take them run until the queue is empty.
        pointer->Press(0);
        pointer->Press(1);
        c.off(*pointer);
        pointer->Release();
        while (!pointer->Empty()) Frame();
        EXPECT_EQ(BoardText(), "-@0 PunchMan/Tier2@1");
    }
}

TEST_F(MergeControllerTest, NoDraggingBeforeTheBoardIsBuiltOrWhileTheShopOpenedFirst) {
    BuildBoard();
    pointer->Press(7);
    Frame();
    EXPECT_EQ(Merge().currentGroupDrag(), -1) << "inactive until the first build";
    pointer->Release();
    Frame();
    // The shop opens before the board is built. The build would otherwise allow dragging, so an
    // open shop has to outweigh it.
    Raise(Quenzo::GameEvent::OPEN_SHOP);
    Raise(Quenzo::GameEvent::SPAWN_UNITS);
    pointer->Press(7);
    Frame();
    EXPECT_EQ(Merge().currentGroupDrag(), -1) << "the shop keeps it off";
    pointer->Release();
    Frame();
    Raise(Quenzo::GameEvent::CLOSE_SHOP);
    pointer->Press(7);
    Frame();
    // The same slot now lifts, which proves that it held a group all along and that the two
    // earlier refusals were not due to an empty slot.
    EXPECT_EQ(Merge().currentGroupDrag(), 7);
}

class MergeSessionTest : public MergeControllerTest {
public:
    // Plays one fixed session and returns the event log and the analytics by value, so the result
    // outlives the fixture reset between two runs.
    std::pair<std::vector<std::string>, std::vector<std::string>> Run() {
        Start({{C::PunchMan, T::Tier1, 0}, {C::PunchMan, T::Tier1, 1}, {C::StickMan, T::Tier2, 2},
               {C::None, T::Tier1, 3}, {C::PunchMan, T::Tier2, 5}, {C::PunchMan, T::Tier1, 6}});
        Drag(0, {1});
        // The StickMan group first passes slot 5, which holds another class, and then reaches the
        // empty slot 3, so the script also covers a change of landing slot in mid-drag.
        Drag(2, {5, 3});
        Drag(6, {2, 7});
        Raise(Quenzo::GameEvent::CLICK_AUTO_MERGE);
        Drag(1, {2});
        Raise(Quenzo::GameEvent::START_FIGHT);
        // The final board is added to the event log, so comparing the logs also compares how the
        // two runs ended.
        log.push_back(BoardText());
        return {log, sinks->events};
    }
};

TEST_F(MergeSessionTest, TwoRunsGiveTheSameEventsAndAnalytics) {
    const auto first = Run();
    // The second run needs a new fixture, since anything left over from the first could make the
    // logs differ.
    TearDown();
    SetUp();
    const auto second = Run();
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
    // Two empty lists would also be equal, so this makes sure that the session really sent
    // something.
    EXPECT_FALSE(first.second.empty());
}

}  // namespace
