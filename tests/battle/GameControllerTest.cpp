// The battle controller's unit pass, unit creation, level money and the dispatch check.
#include <string>
#include <vector>

#include "BattleTestSupport.h"
#include "core/Controllers.h"
#include "engine/ObjectPool.h"

namespace {

using C = CharacterClass;
using T = CharacterGroupTier;

// A unit whose update runs a test's action and records the order of the pass.
class ScriptedUnit : public engine::Cloneable<ScriptedUnit, BaseCharacter> {
public:
    // The action runs inside the unit pass, so it can change the list while the pass is walking
    // it. Left empty, the unit just records its name.
    std::function<void()> onUpdate;
    std::vector<std::string>* trace = nullptr;
    // The name goes into the trace before the action runs, so a unit that takes itself out of the
    // list still shows in that pass.
    void DoUpdate() override {
        if (trace) trace->push_back(gameObject().name);
        if (onUpdate) onUpdate();
    }
};

class GameControllerTest : public BattleTest {
protected:
    // The unit goes straight into listUnit without AddUnit, so it joins no side list and gets no
    // placing. The unit keeps a pointer to the trace, so the vector must outlive every frame in
    // which the unit can update.
    ScriptedUnit* Scripted(const char* name, std::vector<std::string>& trace) {
        auto* u = engine::GameObject::Create(name)->AddComponent<ScriptedUnit>();
        u->trace = &trace;
        gc().listUnit.Add(u);
        return u;
    }
};

TEST_F(GameControllerTest, TheUnitPassSkipsUnitsThatLeftTheListAndDefersNewOnes) {
    std::vector<std::string> trace;
    ScriptedUnit* a = Scripted("a", trace);
    ScriptedUnit* b = Scripted("b", trace);
    ScriptedUnit* c = Scripted("c", trace);
    ScriptedUnit* d = nullptr;
    // a's update kills b (its death handler takes b out of the list) and brings in d.
    a->onUpdate = [&] {
        // b stands right after a, so it leaves the list before its own turn comes and must not run
        // in this very pass.
        gc().listUnit.Remove(b);
        // d is appended while the pass is running. The first trace is therefore a, c, and d first
        // shows in the second one, behind the older units.
        if (!d) d = Scripted("d", trace);
        // The action works once. Clearing it comes last because the assignment drops the closure
        // that holds the captures.
        a->onUpdate = nullptr;
    };
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "c"}));
    trace.clear();
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "c", "d"})) << "list order, the newcomer last";
    // A unit taking itself and the next one out of the list.
    trace.clear();
    // c removes the entry being visited and the one after it, so the pass has to end cleanly with
    // its tail gone: a, c and no d.
    c->onUpdate = [&] {
        gc().listUnit.Remove(c);
        gc().listUnit.Remove(d);
    };
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "c"}));
    // A destroyed unit reads as gone and is skipped.
    trace.clear();
    // By now a is the only unit left in the list. The first frame's trace is thrown away, so only
    // the frame after it has to be empty, which proves that the list entry of a destroyed unit is
    // passed over.
    engine::GameObject::Destroy(&a->gameObject());
    Frame();
    trace.clear();
    Frame();
    EXPECT_TRUE(trace.empty());
}

TEST_F(GameControllerTest, UnitListsKeepOrderAndMembership) {
    // This list belongs to the test and carries the mark of the unit list; the units are never put
    // into the controller's own lists.
    UnitList list(GameController::kUnitListMark);
    std::vector<std::string> trace;
    auto* a = engine::GameObject::Create("a")->AddComponent<ScriptedUnit>();
    auto* b = engine::GameObject::Create("b")->AddComponent<ScriptedUnit>();
    EXPECT_TRUE(list.Add(a));
    EXPECT_TRUE(list.Add(b));
    // A duplicate and a null are both refused with false and add no entry, which is why the size
    // below is 2 and not 4.
    EXPECT_FALSE(list.Add(a)) << "listed once";
    EXPECT_FALSE(list.Add(nullptr));
    EXPECT_TRUE(list.Contains(a));
    EXPECT_FALSE(gc().listEnemy.Contains(a)) << "each list has its own mark";
    EXPECT_TRUE(list.Remove(a));
    EXPECT_FALSE(list.Remove(a));
    EXPECT_FALSE(list.Contains(a));
    // Adding again after a removal appends instead of restoring the old place, so the order turns
    // from a, b into b, a.
    EXPECT_TRUE(list.Add(a));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], b);
    EXPECT_EQ(list[1], a);
    // Removing by predicate and clearing must drop the membership as well as the entry, or
    // Contains would still report a unit that is no longer listed.
    list.RemoveIf([b](BaseCharacter* u) { return u == b; });
    EXPECT_FALSE(list.Contains(b));
    EXPECT_EQ(list.size(), 1u);
    list.Clear();
    EXPECT_FALSE(list.Contains(a));
}

TEST_F(GameControllerTest, AddUnitPlacesListsAndStartsTheUnit) {
    const engine::Vector3 position{-4, 0, 12.4f};
    BaseCharacter* e = gc().AddUnit(false, C::GiantTanker, T::Tier2, position, {0, 180, 0}, gc().enemyGroup[0].Get());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->transform().parent(), &gc().enemyGroup[0]->transform());
    // The unit hangs under a group, so its world position passes through the parent's transform
    // and is compared with a tolerance.
    EXPECT_NEAR(e->transform().position().z, position.z, 1e-5f);
    EXPECT_TRUE(e->isEnemy);
    EXPECT_TRUE(e->IsBigUnit());
    EXPECT_EQ(e->characterGroupTier, T::Tier2);
    EXPECT_TRUE(gc().listEnemy.Contains(e));
    EXPECT_TRUE(gc().listUnit.Contains(e));
    EXPECT_FALSE(gc().listAlly.Contains(e));
    EXPECT_FLOAT_EQ(e->transform().localScale().x, 0.5f) << "tanker Tier2 body scale";
    EXPECT_EQ(e->centerPos, gc().centerPos->transform().position());
    EXPECT_FLOAT_EQ(e->hitPoint, e->characterConfig->hitPoint);
    // An ordinary unit starts with full hit points, but it cannot be targeted yet and its
    // navigation agent is off.
    EXPECT_FALSE(e->isCanTarget);
    EXPECT_FALSE(e->navMeshAgent()->enabled());
    EXPECT_EQ(e->bodyRenderer()->sharedMaterial(), e->materials->enemyAlive);
    // A boss is targetable from the start and keeps its template's size.
    BaseCharacter* boss = gc().AddUnit(false, C::BossGiantTanker, T::Tier1, position, {}, nullptr);
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(boss->isCanTarget);
    // A boss does not count as big although the plain giant tanker does, so code that branches on
    // IsBigUnit leaves bosses out.
    EXPECT_FALSE(boss->IsBigUnit());
    EXPECT_FLOAT_EQ(boss->transform().localScale().x, 0.6f);
}

TEST_F(GameControllerTest, AddUnitWithoutARowOrTemplateCreatesNothing) {
    // The capture has to exist before the calls, since each refused creation is expected to log
    // one warning, two in all.
    engine::LogCapture log;
    EXPECT_EQ(gc().AddUnit(true, C::BossPunchMan, T::Tier9, {}, {}, nullptr), nullptr) << "bosses have five tiers";
    EXPECT_EQ(gc().AddUnit(true, C::Archer, T::Tier1, {}, {}, nullptr), nullptr) << "no template in this set";
    EXPECT_TRUE(gc().listUnit.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

TEST_F(GameControllerTest, TheLastAllyIsInWhenEveryStarterArrivedOrFell) {
    BaseCharacter* a = AddPunchMan(true, -7, 0);
    BaseCharacter* b = AddPunchMan(true, -5, 0);
    BaseCharacter* idle = AddPunchMan(true, -3, 0);
    // Only the units in this list matter to IsLastAlly; idle has no effect until it is appended
    // below.
    gc().listStartAlly() = {a, b};
    EXPECT_FALSE(gc().IsLastAlly()) << "not sent yet";
    a->MoveToBattleArea();
    b->MoveToBattleArea();
    EXPECT_FALSE(gc().IsLastAlly()) << "on the road";
    // The damage is far above the unit's hit points, so b falls on the road and no longer holds up
    // the answer.
    b->TakeDamage(1e6f);
    EXPECT_FALSE(gc().IsLastAlly()) << "a is still on the road";
    // Being targetable is what counts as arrived, so the flag is set by hand instead of walking
    // the unit in.
    a->isCanTarget = true;
    EXPECT_TRUE(gc().IsLastAlly());
    gc().listStartAlly().push_back(idle);
    EXPECT_FALSE(gc().IsLastAlly()) << "an idle starter is still to come";
}

TEST_F(GameControllerTest, LevelMoneyStartsAtZeroAndAdds) {
    EXPECT_EQ(gc().currentLevelMoney(), 0);
    gc().AddTempMoney(5);
    gc().AddTempMoney(7);
    EXPECT_EQ(gc().currentLevelMoney(), 12);
    // Setting replaces the sum: 5 + 7 gives 12, and then 3 stays 3 instead of becoming 15.
    gc().SetTempMoney(3);
    EXPECT_EQ(gc().currentLevelMoney(), 3);
    EXPECT_EQ(Controllers::Get<GameController>(), &gc()) << "registered by the host";
}

}  // namespace
