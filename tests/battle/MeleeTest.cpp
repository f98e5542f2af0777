// Melee units: area-blow cadence, the giant-tanker boss, the blow period, contacts met on the walk-in.
#include <algorithm>
#include <vector>

#include "BattleTestSupport.h"
#include "core/Pool.h"
#include "engine/BoxCollider.h"
#include "state/Game.h"

namespace {

using C = CharacterClass;
using T = CharacterGroupTier;

// Sets single fighters against one to three opponents and checks when a blow starts, whom it
// damages and how contacts made on the walk-in carry over into the fight. Some tests call
// PerformHit or OnAnimationEventReceived directly, with contacts put into listCloseEnemy by hand,
// so no frame has to run. The others advance frames and watch hit points or flags change.
// PerformHit picks the blow and the animation event deals the damage, so the two are tested apart.
// Loops over cases recycle their units at the end of each pass, since the next pass uses the same
// spots.
class MeleeTest : public BattleTest {
protected:
    // A unit with one targetable opponent in contact, its blow count started afresh (StartFight; a
    // unit from the pool keeps the count of its last fight otherwise).
    BaseCharacterMelee* Fighter(C c, T t) {
        BaseCharacter* u = Add(true, c, t, -5, 6);
        BaseCharacter* e = AddPunchMan(false, -5, 6.5f);
        Engage(u);
        Engage(e);
        u->StartFight(1.0f, StrengthBarType::Great, 0.1f);
        // The contact is entered by hand because PerformHit is called without a frame in which the
        // units could find each other.
        u->listCloseEnemy.emplace_back(e);
        return Melee(u);
    }
};

TEST_F(MeleeTest, AreaBlowCadenceByTierAndClass) {
    struct Case {
        const char* name;
        C unitClass;
        T tier;
        std::vector<int> areaCalls;  // PerformHit calls (from 1) that start an area blow
    };
    // Class and tier decide together: a GiantTanker gets area blows at Tier3 but not at Tier2, the
    // boss gets them even at Tier1, and a PunchMan has none at Tier5.
    const Case cases[] = {
        {"tanker Tier2: never", C::GiantTanker, T::Tier2, {}},
        {"tanker Tier3: every third", C::GiantTanker, T::Tier3, {3, 6, 9}},
        {"tanker boss: every third", C::BossGiantTanker, T::Tier1, {3, 6, 9}},
        {"punch man: never", C::PunchMan, T::Tier5, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BaseCharacterMelee* u = Fighter(c.unitClass, c.tier);
        ASSERT_NE(u, nullptr);
        std::vector<int> area;
        // Nine calls cover three rounds of the cadence, so a count that failed to start over after
        // the first area blow would show up.
        for (int call = 1; call <= 9; ++call) {
            u->PerformHit();
            // The kind of blow is read from the animator's stance value, where 2 marks an area
            // blow. It is read after each call because the next one may overwrite it.
            const int stance = u->animator()->GetInteger(BaseCharacter::Anim().stance);
            EXPECT_TRUE(u->isPerformHit);
            if (stance == 2) area.push_back(call);
        }
        EXPECT_EQ(area, c.areaCalls);
        RecycleAll();
    }
}

TEST_F(MeleeTest, NoBlowStartsWithoutATargetableOpponentInContact) {
    BaseCharacter* u = AddPunchMan(true, -5, 6);
    BaseCharacter* e = AddPunchMan(false, -5, 6.5f);
    Engage(u);
    u->listCloseEnemy.emplace_back(e);  // in contact but still walking in: not targetable
    Melee(u)->PerformHit();
    EXPECT_FALSE(Melee(u)->isPerformHit);
    // A refused blow must not move the count, or the first area blow of the real fight would come
    // too early.
    EXPECT_EQ(Melee(u)->m_HitToAoe, 0);
    // Damage still reaches it: a blow hits any live opponent in contact.
    const float hp = e->hitPoint;
    Melee(u)->OnAnimationEventReceived(1);
    EXPECT_LT(e->hitPoint, hp);
}

TEST_F(MeleeTest, DamageEventsHitOneOrEveryOpponentInContact) {
    struct Case {
        const char* name;
        C unitClass;
        int event;
        int hit;  // opponents damaged out of three
    };
    // The event number sets the reach, but the class can widen it: event 1 damages one of three
    // opponents for a PunchMan and all three for the boss. Numbers other than 1 and 2 deal nothing
    // in the cases listed.
    const Case cases[] = {
        {"event 1 hits one", C::PunchMan, 1, 1},
        {"event 2 hits all", C::PunchMan, 2, 3},
        {"tanker boss: event 1 hits all", C::BossGiantTanker, 1, 3},
        {"event 0 deals nothing", C::PunchMan, 0, 0},
        {"another event deals nothing", C::PunchMan, 7, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BaseCharacter* u = Add(true, c.unitClass, T::Tier1, -5, 6);
        Engage(u);
        std::vector<BaseCharacter*> enemies;
        for (float x : {-5.5f, -5.0f, -4.5f}) {
            enemies.push_back(AddPunchMan(false, x, 6.5f));
            Engage(enemies.back());
            // With so many hit points nobody dies from the blow, so each opponent can be judged
            // simply by whether it is still at 1e6.
            enemies.back()->hitPoint = enemies.back()->maxHitPoint = 1e6f;
            u->listCloseEnemy.emplace_back(enemies.back());
        }
        Melee(u)->OnAnimationEventReceived(c.event);
        const auto hit =
            std::count_if(enemies.begin(), enemies.end(), [](BaseCharacter* e) { return e->hitPoint < 1e6f; });
        EXPECT_EQ(hit, c.hit);
        RecycleAll();
    }
}

// At 60 frames a second, 48 frames last 0.8 seconds, which is one second divided by the speed of
// 1.25.
TEST_F(MeleeTest, APunchManAtSpeedOnePointTwoFiveHitsEvery48Frames) {
    BaseCharacter* ally = AddPunchMan(true, -5, 6);
    BaseCharacter* enemy = AddPunchMan(false, -5, 6.3f);
    Engage(ally);
    Engage(enemy);
    enemy->isFighting = false;  // stands and takes the blows
    enemy->hitPoint = enemy->maxHitPoint = 1e6f;
    ASSERT_FLOAT_EQ(ally->speedMultiply, 1.25f);
    std::vector<int> hits;
    float hp = enemy->hitPoint;
    // Six seconds are 360 frames, room for about seven blows at this pace, so the demand for five
    // leaves slack for the first approach.
    for (int f = 1; f <= 60 * 6; ++f) {
        Frame();
        if (enemy->hitPoint < hp) {
            hits.push_back(f);
            hp = enemy->hitPoint;
        }
    }
    ASSERT_GE(hits.size(), 5u);
    // Gaps between blows are compared, not absolute frames, because the first blow also depends on
    // how the fight begins.
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_EQ(hits[i] - hits[i - 1], 48) << "blow " << i;
}

TEST_F(MeleeTest, OpponentsMetOnTheWalkInAreFoughtOnEntering) {
    // The enemy stands on the ally's way, short of the battle area (it starts at z 3.2).
    BaseCharacter* enemy = AddPunchMan(false, -5, 1.5f);
    BaseCharacter* ally = AddPunchMan(true, -5, 0);
    ally->MoveToBattleArea();
    bool metOnTheWay = false;
    // The loop ends on the frame in which the ally becomes targetable, so the checks below see the
    // state right at the entry. The three-second limit keeps a stuck walk from looping for good.
    for (int f = 0; f < 60 * 3 && !ally->isCanTarget; ++f) {
        Frame();
        if (!ally->isCanTarget && !ally->listCloseEnemyRunIn.empty()) metOnTheWay = true;
        // Holds in each frame of the walk: contacts met on the way wait in listCloseEnemyRunIn,
        // and listCloseEnemy stays empty until the unit can be targeted.
        EXPECT_TRUE(ally->listCloseEnemy.empty() || ally->isCanTarget);
    }
    ASSERT_TRUE(metOnTheWay);
    ASSERT_TRUE(ally->isCanTarget) << "entered the battle area";
    EXPECT_TRUE(ally->isFighting);
    EXPECT_TRUE(ally->listCloseEnemyRunIn.empty());
    ASSERT_EQ(ally->listCloseEnemy.size(), 1u);
    EXPECT_EQ(ally->listCloseEnemy[0].Get(), enemy);
    const float gap = std::abs(ally->transform().position().z - enemy->transform().position().z);
    EXPECT_GT(gap, 0.9f) << "no longer touching, still in contact";
}

TEST_F(MeleeTest, EnteringTheBattleAreaMakesAUnitTargetableOnce) {
    BaseCharacter* ally = AddPunchMan(true, -5, 0);
    int entered = 0;
    // Set before the walk begins, so that no entry can be missed.
    ally->onIsInBattleArea = [&entered] { ++entered; };
    ally->MoveToBattleArea();
    EXPECT_TRUE(ally->isActive);
    EXPECT_FALSE(ally->isCanTarget);
    // Three seconds run well past the entry, so a callback that fired again on later frames would
    // raise the count above 1.
    Frame(60 * 3);
    EXPECT_EQ(entered, 1);
    EXPECT_TRUE(ally->isCanTarget);
    EXPECT_TRUE(ally->navMeshAgent()->enabled());
    EXPECT_FALSE(ally->moveToBattleAreaTween.IsActive()) << "the walk-in has ended";
}

TEST_F(MeleeTest, ACarRunsOverAUnitUnlessItJustJoined) {
    struct Case {
        bool neutral;
        bool dies;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.neutral);
        BaseCharacter* u = AddPunchMan(true, -5, 1);
        // The flag has to be set before the walk-in meets the car, since it decides whether the
        // contact kills.
        u->IsNeutralTransform = c.neutral;
        u->MoveToBattleArea();
        engine::GameObject* car = engine::GameObject::Create("Car");
        car->tag = "car";
        // The car's box is 1 deep and centred at z 1.2, so it reaches from 0.7 to 1.7 and already
        // covers the unit at z 1. One frame is enough for the hit.
        car->transform().SetPosition({-5, 0, 1.2f});
        car->AddComponent<engine::BoxCollider>()->size = {1, 1, 1};
        Frame();
        EXPECT_EQ(!u->IsAlive(), c.dies);
        EXPECT_FALSE(u->moveToBattleAreaTween.IsActive()) << "the walk-in stops either way";
        // Car and unit are both cleared away, and a frame is run, before the next case puts new
        // ones in the same place.
        engine::GameObject::Destroy(car);
        RecycleAll();
        Frame();
    }
}

}  // namespace
