// The board slot's merge and move rules: which pairs merge, what a merge and a move leave behind,
// and the one-call auto-merge of a whole list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "state/Game.h"
#include "state/GroupUnit.h"
#include "StateTestSupport.h"

using Quenzo::Game;
using Quenzo::GroupUnit;
using C = CharacterClass;
using T = CharacterGroupTier;

namespace {

class GroupUnitTest : public StateTest {};

// Both slots are given as {class, tier, position}, and maxTier is the top tier that applies while
// the row is checked.
struct MergeCase {
    const char* name;
    GroupUnit from;
    GroupUnit to;
    T maxTier;
    bool canMerge;
};

TEST_F(GroupUnitTest, OnlyEqualOccupiedSlotsBelowTheTopTierMerge) {
    // Each refusing row breaks one condition of a merge. "same position" has equal class and tier
    // yet fails, so a slot never merges with itself. The last row shows that the top is a setting:
    // a Tier5 pair is refused once the top is Tier5.
    const MergeCase cases[] = {
        {"both empty", {C::None, T::Tier1, 0}, {C::None, T::Tier1, 1}, T::Tier20, false},
        {"same position", {C::PunchMan, T::Tier1, 4}, {C::PunchMan, T::Tier1, 4}, T::Tier20, false},
        {"classes differ", {C::PunchMan, T::Tier1, 0}, {C::StickMan, T::Tier1, 1}, T::Tier20, false},
        {"tiers differ", {C::PunchMan, T::Tier1, 0}, {C::PunchMan, T::Tier2, 1}, T::Tier20, false},
        {"onto an empty slot", {C::PunchMan, T::Tier1, 0}, {C::None, T::Tier1, 1}, T::Tier20, false},
        {"equal Tier1", {C::PunchMan, T::Tier1, 0}, {C::PunchMan, T::Tier1, 1}, T::Tier20, true},
        {"Tier19 pair below the top", {C::Archer, T::Tier19, 3}, {C::Archer, T::Tier19, 9}, T::Tier20, true},
        {"Tier20 pair at the top", {C::Archer, T::Tier20, 3}, {C::Archer, T::Tier20, 9}, T::Tier20, false},
        {"a lowered top tier", {C::BatMan, T::Tier5, 0}, {C::BatMan, T::Tier5, 1}, T::Tier5, false},
    };
    for (const MergeCase& c : cases) {
        // IsCanMerge takes no tier limit as an argument and follows this static value, so it must
        // be set before the check.
        Game::maxUnitTier = c.maxTier;
        EXPECT_EQ(c.from.IsCanMerge(c.to), c.canMerge) << c.name;
    }
}

TEST_F(GroupUnitTest, AMoveNeedsOneEmptySide) {
    const GroupUnit empty(C::None, T::Tier1, 0), unit(C::PunchMan, T::Tier3, 1), other(C::StickMan, T::Tier1, 2);
    EXPECT_TRUE(empty.IsCanMove(empty));
    EXPECT_TRUE(unit.IsCanMove(empty));
    EXPECT_TRUE(empty.IsCanMove(unit));
    EXPECT_FALSE(unit.IsCanMove(other));
}

TEST_F(GroupUnitTest, AMergeRaisesTheTargetAndEmptiesTheSource) {
    // Tier19 is the last tier with a step left, so this pair lands exactly on the top.
    GroupUnit from(C::Archer, T::Tier19, 0), to(C::Archer, T::Tier19, 1);
    from.SetMergeTo(to);
    EXPECT_TRUE(from.IsEmpty());
    EXPECT_EQ(to.unitClass, C::Archer);
    EXPECT_EQ(to.unitTier, T::Tier20);
    EXPECT_EQ(from.position, 0) << "positions never change";
    EXPECT_EQ(to.position, 1);

    // SetMergeTo is called here without asking IsCanMerge first, so the cap has to hold inside
    // SetMergeTo itself: Tier20 plus Tier20 stays Tier20.
    GroupUnit capped(C::Archer, T::Tier20, 2), top(C::Archer, T::Tier20, 3);
    capped.SetMergeTo(top);
    EXPECT_EQ(top.unitTier, T::Tier20) << "the tier never passes the top";
}

TEST_F(GroupUnitTest, AMergeOntoAnEmptySlotIsRefusedWithAnError) {
    // The capture has to exist before the merge, or the error logged by SetMergeTo would be
    // missed.
    engine::LogCapture log;
    GroupUnit from(C::PunchMan, T::Tier2, 0), to(C::None, T::Tier1, 1);
    from.SetMergeTo(to);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Try merge group None"));
    EXPECT_EQ(from.unitClass, C::PunchMan);
    EXPECT_TRUE(to.IsEmpty());
    EXPECT_EQ(to.unitTier, T::Tier1);
}

TEST_F(GroupUnitTest, AMoveCarriesTheUnitsOnlyOntoAnEmptySlot) {
    GroupUnit from(C::StickMan, T::Tier4, 0), to(C::None, T::Tier1, 5);
    // Only the number of entries matters here: 3 carried over plus 1 already in the target makes
    // the 4 expected below.
    from.listUnits.resize(3);
    to.listUnits.resize(1);  // leftovers of an empty slot are kept in front
    from.SetMoveTo(to);
    EXPECT_TRUE(from.IsEmpty());
    EXPECT_TRUE(from.listUnits.empty());
    EXPECT_EQ(to.unitClass, C::StickMan);
    EXPECT_EQ(to.unitTier, T::Tier4);
    EXPECT_EQ(to.listUnits.size(), 4u);

    GroupUnit occupied(C::PunchMan, T::Tier1, 6);
    // A refused move must not touch either list. The source still has its 4 entries afterwards, so
    // nothing may be transferred before the target is known to be empty.
    to.SetMoveTo(occupied);
    EXPECT_EQ(occupied.unitClass, C::PunchMan) << "an occupied target is left alone";
    EXPECT_EQ(to.unitClass, C::StickMan);
    EXPECT_EQ(to.listUnits.size(), 4u);
}

// Builds a new record from class, tier and position only, so listUnits is not carried over. The
// records sit behind shared pointers because the auto-merge changes them in place.
std::vector<std::shared_ptr<GroupUnit>> Board(std::initializer_list<GroupUnit> groups) {
    std::vector<std::shared_ptr<GroupUnit>> list;
    for (const GroupUnit& g : groups) list.push_back(std::make_shared<GroupUnit>(g.unitClass, g.unitTier, g.position));
    return list;
}

// Writes one word per slot in list order, so a whole board compares as one string. An empty slot
// is "-" whatever tier it has, which means leftover tiers of emptied slots are not checked.
std::string Text(const std::vector<std::shared_ptr<GroupUnit>>& list) {
    std::string out;
    for (const auto& g : list) {
        if (!out.empty()) out += " ";
        out += g->IsEmpty() ? std::string("-") : CharacterClasses::Name(g->unitClass) + "/" + CharacterGroupTiers::Name(g->unitTier);
    }
    return out;
}

struct AutoMergeCase {
    const char* name;
    std::vector<std::shared_ptr<GroupUnit>> list;
    const char* after;
};

TEST_F(GroupUnitTest, AutoMergeWorksThroughTheListInOneCall) {
    // Merges go into the later slot. In the first row slots 0 and 1 make a Tier2 in slot 1, which
    // then joins the Tier2 in slot 2 to give Tier3. In the third row the StickMan in slot 1
    // reaches slot 3 across the empty slot 2.
    const AutoMergeCase cases[] = {
        {"a chain ends in the third slot",
         Board({{C::PunchMan, T::Tier1, 0}, {C::PunchMan, T::Tier1, 1}, {C::PunchMan, T::Tier2, 2}}),
         "- - PunchMan/Tier3"},
        {"a candidate matching two records upgrades both",
         Board({{C::Archer, T::Tier19, 0}, {C::Archer, T::Tier19, 1}, {C::Archer, T::Tier19, 2}}),
         "- Archer/Tier20 Archer/Tier20"},
        {"classes stay apart",
         Board({{C::PunchMan, T::Tier1, 0}, {C::StickMan, T::Tier1, 1}, {C::None, T::Tier1, 2}, {C::StickMan, T::Tier1, 3}}),
         "PunchMan/Tier1 - - StickMan/Tier2"},
        {"top-tier records take no part",
         Board({{C::BatMan, T::Tier20, 0}, {C::BatMan, T::Tier20, 1}}), "BatMan/Tier20 BatMan/Tier20"},
        {"an empty list", {}, ""},
    };
    for (const AutoMergeCase& c : cases) {
        // The case is const, but only the pointers are: the records behind them are changed, and
        // Text reads the result from the same list.
        GroupUnit::CheckAutoMerge(c.list);
        EXPECT_EQ(Text(c.list), c.after) << c.name;
    }
}

}  // namespace
