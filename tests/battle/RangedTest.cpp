// Ranged units: flight times, the length of a shot on the manual clock, the projectile's way out of
// and back into the hand, damage that follows the target, the archer's volleys (each with its own
// targets), the grenade's victims and knock-back, entering the battle area, and stopping a shot.
#include <cmath>
#include <memory>
#include <vector>

#include "BattleTestSupport.h"
#include "battle/BaseCharacterRange.h"
#include "battle/BattleAssets.h"
#include "battle/CharacterArcher.h"
#include "battle/CharacterGrenadeThrower.h"
#include "battle/RangedRules.h"
#include "core/Pool.h"
#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "state/Game.h"

namespace {

using C = CharacterClass;
using T = CharacterGroupTier;
using engine::Vector3;

// Tests place units by hand, set currentMoveTarget and step the clock with Frame(), so the course
// of a shot can be checked frame by frame. Cases that share a test call RecycleAll() at their end,
// because a unit left standing could be chosen as a target in the next case.
class RangedTest : public BattleTest {
protected:
    // A ranged ally at (x, 0, z), fighting, with no shot under way. It stands where it is (its agent
    // off), so distances to its targets stay as placed.
    BaseCharacterRange* Shooter(C c, float x, float z) {
        auto* u = dynamic_cast<BaseCharacterRange*>(Add(true, c, T::Tier1, x, z));
        EXPECT_NE(u, nullptr);
        Engage(u);
        u->navMeshAgent()->SetEnabled(false);
        // Cleared after Engage, so a test's own first Frame() starts the shot and its timing is
        // known.
        u->isFiring = false;
        return u;
    }
    BaseCharacter* Dummy(float x, float z) { return AddTargetEnemy(C::PunchMan, x, z); }
    // Frames until the shooter's shot is over (at most `limit`), -1 when it never ends.
    int FramesUntilShotEnds(BaseCharacterRange* u, int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (!u->isFiring) return i;
        }
        return -1;
    }
    Quenzo::Game& game() { return *Quenzo::Pool::Get<Quenzo::Game>(); }
};

TEST(RangedRulesTest, FlightTimeIsTheDistanceOverTheSpeedWithinTheTimeLeft) {
    struct Case {
        const char* name;
        float distance, speed, remaining, flight;
    };
    const Case cases[] = {
        {"thrown 5 away, 1 s left", 5, RangedRules::kThrowSpeed, 1, 0.5f},
        {"thrown 20 away: capped at the time left", 20, RangedRules::kThrowSpeed, 1, 1},
        {"arrow 100 away", 100, RangedRules::kArrowSpeed, 5, 2},
        {"arrow 100 away, less time left", 100, RangedRules::kArrowSpeed, 1.5f, 1.5f},
        {"no time left: instant", 5, RangedRules::kThrowSpeed, 0, 0},
        {"time left below 0: instant", 5, RangedRules::kThrowSpeed, -0.4f, 0},
        {"at the target", 0, RangedRules::kThrowSpeed, 1, 0},
        {"time left NaN", 5, RangedRules::kThrowSpeed, std::nanf(""), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flight takes distance over speed, but no longer than the time left, and never less
        // than 0. A throw over 5 at speed 10 takes 0.5 s; an arrow over 100 needs 2 s and gets 1.5
        // s when no more is left. A NaN must come out as 0, since a flight of NaN length could
        // never be finished.
        EXPECT_FLOAT_EQ(RangedRules::FlightTime(c.distance, c.speed, c.remaining), c.flight);
    }
}

TEST_F(RangedTest, ABaseShotLastsTheReleaseWaitAndTheFlightOnTheManualClock) {
    struct Case {
        const char* name;
        float distance;
    };
    // At speed 10 these distances need 0.3 s, 0.5 s and 2 s, so the last one exercises the cap.
    const Case cases[] = {{"close", 3}, {"five away", 5}, {"far: the flight takes all the time left", 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseCharacterRange* u = Shooter(C::RockThrower, -5, 0);
        // The target shares the shooter's x, so its z is the distance between them.
        BaseCharacter* e = Dummy(-5, c.distance);
        u->currentMoveTarget = e;
        Frame();  // the update sets the attack speed (and starts the shot)
        ASSERT_TRUE(u->isFiring);
        // Can be read only after the first update, which sets it; the release wait and the time
        // left both depend on it.
        const float a = u->animator()->GetFloat(BaseCharacter::Anim().attackSpeed);
        const float r = RangedRules::RemainingTime(u->characterConfig->secondPerAttack, u->speedMultiply, a);
        // The 10 is the throwing speed. The expected length is the wait until the hand lets go
        // plus the flight, which is itself limited by the time left in this attack.
        const float expected = RangedRules::ReleaseWait(a) + RangedRules::FlightTime(c.distance, 10, r);
        const float hp = e->hitPoint;
        const int frames = FramesUntilShotEnds(u);
        ASSERT_GT(frames, 0);
        // The frame that started the shot is not in the count, and the end falls on a whole frame.
        // The tolerance of one and a half frames takes up both.
        EXPECT_NEAR(frames * kFrame, expected, 1.5f * kFrame);
        EXPECT_FLOAT_EQ(e->hitPoint, hp - u->DamageDealToEnemy()) << "one hit, at the end of the shot";
        RecycleAll();
    }
}

// The projectile is a child of the hand, is detached for the flight and is attached again
// afterwards. Its place and scale in the hand are noted first, because each trip through world
// space could otherwise shift or resize it a little.
TEST_F(RangedTest, TheProjectileLeavesTheHandWhereItIsAndComesBackToItsPlace) {
    BaseCharacterRange* u = Shooter(C::RockThrower, -5, 0);
    BaseCharacter* e = Dummy(-5, 8);
    engine::TrailRenderer* bullet = u->bullet.Get();
    ASSERT_NE(bullet, nullptr);
    engine::Transform* hand = bullet->transform().parent();
    ASSERT_NE(hand, nullptr);
    const Vector3 local = bullet->transform().localPosition();
    const Vector3 inHand = bullet->transform().position();
    const Vector3 handScale = bullet->transform().lossyScale();  // the unit's scale
    u->currentMoveTarget = e;
    bool flew = false;
    for (int i = 0; i < 120 && !flew; ++i) {
        Frame();
        // Having no parent is the sign of flight. The loop stops at the first such frame, while
        // the projectile is still close to the hand.
        if (bullet->transform().parent() == nullptr) {
            flew = true;
            EXPECT_TRUE(bullet->enabled());
            // It keeps its world pose (one frame of the flight is behind it already).
            EXPECT_NEAR(Vector3::Distance(bullet->transform().position(), inHand), 0.0f, 0.5f);
            // Detaching must keep the world scale. If the local scale were kept instead, the
            // projectile would change size as it left a scaled unit.
            EXPECT_NEAR(bullet->transform().lossyScale().x, handScale.x, 1e-5f);
        }
    }
    ASSERT_TRUE(flew);
    FramesUntilShotEnds(u);
    EXPECT_EQ(bullet->transform().parent(), hand);
    EXPECT_EQ(bullet->transform().localPosition(), local);
    // In flight, without a parent, the local scale equals the world scale. Back under the scaled
    // hand it has to be 1 again, or the unit's scale would be applied once more with every shot.
    EXPECT_NEAR(bullet->transform().localScale().x, 1.0f, 1e-5f) << "many shots do not shrink it";
    EXPECT_TRUE(bullet->gameObject().activeSelf());
    // A trail time of 0 leaves no streak behind the projectile while the hand swings it.
    EXPECT_EQ(bullet->time, 0.0f);
}

// The hit belongs to the unit chosen when the shot began, not to the place where the projectile
// comes down. Moving the target in mid-shot therefore must not save it.
TEST_F(RangedTest, DamageLandsOnTheTargetWhereverItHasGone) {
    BaseCharacterRange* u = Shooter(C::RockThrower, -5, 0);
    BaseCharacter* e = Dummy(-5, 8);
    u->currentMoveTarget = e;
    Frame();
    const float hp = e->hitPoint;
    e->transform().SetPosition({40, 0, 40});  // far off the projectile's way
    FramesUntilShotEnds(u);
    EXPECT_LT(e->hitPoint, hp);
}

TEST_F(RangedTest, ATargetGoneFromTheSceneBeforeTheReleaseEndsTheShotWithoutAFlight) {
    BaseCharacterRange* u = Shooter(C::RockThrower, -5, 0);
    BaseCharacter* e = Dummy(-5, 8);
    u->currentMoveTarget = e;
    Frame();
    ASSERT_TRUE(u->isFiring);
    // The unit is taken out of both lists before it is destroyed, so that no update walks over it.
    // What remains is the shooter's own target handle, and that is the case to be handled.
    gc().listEnemy.Remove(e);
    gc().listUnit.Remove(e);
    engine::GameObject::Destroy(&e->gameObject());
    const int frames = FramesUntilShotEnds(u);
    // A shot that waited for its lost target would never clear isFiring and would give -1 here.
    // The unit could then not fire again.
    EXPECT_GT(frames, 0);
    EXPECT_NE(u->bullet->transform().parent(), nullptr) << "the projectile stays in the hand";
    EXPECT_FALSE(u->sequence.IsActive());
}

// The stop has to take effect inside OnGameOver itself, so the hand is checked before another
// frame runs. The frames after it show that no hit is still on its way.
TEST_F(RangedTest, GameOverStopsTheShotAndReturnsTheProjectile) {
    BaseCharacterRange* u = Shooter(C::RockThrower, -5, 0);
    BaseCharacter* e = Dummy(-5, 8);
    u->currentMoveTarget = e;
    // Until the projectile flies.
    for (int i = 0; i < 120 && u->bullet->transform().parent() != nullptr; ++i) Frame();
    ASSERT_EQ(u->bullet->transform().parent(), nullptr);
    const float hp = e->hitPoint;
    u->OnGameOver();
    EXPECT_NE(u->bullet->transform().parent(), nullptr);
    Frame(120);
    EXPECT_EQ(e->hitPoint, hp);
}

TEST_F(RangedTest, EnteringTheActiveTagMakesARangedUnitFight) {
    struct Case {
        const char* name;
        const char* activeTag;
        const char* enteredTag;
        bool fights;
    };
    const Case cases[] = {
        {"battle area", "battle_area", "battle_area", true},
        {"the melee units' area", "battle_area", "wait_area", false},
        {"tag set to the other area", "wait_area", "wait_area", true},
        {"no tag set: nothing is the area", "", "Untagged", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game().archerActiveTag = c.activeTag;
        // Added without Shooter(), because that helper engages the unit. Here it must begin idle,
        // so that entering the area is what makes it fight.
        auto* u = dynamic_cast<BaseCharacterRange*>(Add(true, C::Archer, T::Tier1, 20, 0));
        int entered = 0;
        u->onIsInBattleArea = [&entered] { ++entered; };
        engine::GameObject* area = engine::GameObject::Create("Area");
        area->tag = c.enteredTag;
        auto* box = area->AddComponent<engine::BoxCollider>();
        // The trigger is called directly, so the outcome depends on the tag alone and not on a
        // physics step.
        u->OnTriggerEnter(*box);
        EXPECT_EQ(u->isCanTarget, c.fights);
        if (c.fights) {
            EXPECT_TRUE(u->isFighting);
        }
        EXPECT_EQ(entered, c.fights ? 1 : 0);
        // A second entry must not report again, or whoever listens to onIsInBattleArea would count
        // the unit twice.
        u->OnTriggerEnter(*box);
        EXPECT_EQ(entered, c.fights ? 1 : 0) << "only the first entry";
        RecycleAll();
    }
}

// The same car tag kills a regular unit at once but leaves one with IsNeutralTransform set alive.
// The deaths are counted as well, so the callback is checked along with the state of the unit.
TEST_F(RangedTest, ACarRunsOverARangedUnitUnlessItJustJoined) {
    for (bool neutral : {false, true}) {
        SCOPED_TRACE(neutral ? "neutral" : "regular");
        BaseCharacterRange* u = Shooter(C::RockThrower, 20, 0);
        u->IsNeutralTransform = neutral;
        int deaths = 0;
        u->onDead = [&deaths] { ++deaths; };
        engine::GameObject* car = engine::GameObject::Create("Car");
        car->tag = "car";
        u->OnTriggerEnter(*car->AddComponent<engine::BoxCollider>());
        EXPECT_EQ(deaths, neutral ? 0 : 1);
        EXPECT_EQ(u->IsAlive(), neutral);
        RecycleAll();
    }
}

// ---- archers --------------------------------------------------------------------------------------

TEST_F(RangedTest, AVolleyAimsAtTheTargetAndTheTwoOpponentsNearestToIt) {
    // The expected order is part of the rule: the neighbours from nearest to farthest, then the
    // target itself at the end.
    struct Case {
        const char* name;
        std::vector<float> othersX;  // opponents besides the target (at x 0, z 10), all at z 10
        std::vector<int> volley;     // indices into othersX, then -1 for the target
    };
    // In the third case the target stands at x 0, so the distances are 6, 2, 9 and 3; the nearest
    // two are entries 1 and 3. In the last case 2 and -2 are equally far, and the order in which
    // they were added decides.
    const Case cases[] = {
        {"one opponent left: one arrow", {}, {-1}},
        {"one more", {4}, {0, -1}},
        {"the nearest two of four", {6, -2, 9, 3}, {1, 3, -1}},
        {"a tie keeps the first listed first", {2, -2, 5}, {0, 1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* archer = dynamic_cast<CharacterArcher*>(Shooter(C::Archer, 0, -10));
        BaseCharacter* target = Dummy(0, 10);
        std::vector<BaseCharacter*> others;
        for (float x : c.othersX) others.push_back(Dummy(x, 10));
        archer->currentMoveTarget = target;
        // Called directly, so the chosen targets can be read before a frame has moved or hit
        // anything.
        archer->StartFire();
        std::vector<BaseCharacter*> chosen;
        for (const auto& h : archer->listCloseEnemy) chosen.push_back(h.Get());
        std::vector<BaseCharacter*> wanted;
        for (int i : c.volley) wanted.push_back(i < 0 ? target : others[static_cast<size_t>(i)]);
        EXPECT_EQ(chosen, wanted);
        // One arrow leaves the hand per volley target.
        FramesUntilShotEnds(archer);
        int flying = 0;
        // Each comparison adds 1 for an arrow without a parent. Arrows that are not needed stay in
        // the hand, so a volley at one opponent must give 1.
        for (const auto& arrow : archer->groupBullet) flying += arrow->transform().parent() == nullptr;
        EXPECT_EQ(flying, static_cast<int>(wanted.size()));
        RecycleAll();
    }
}

// A new volley may start while the previous one still flies, so each must keep its own targets and
// its own sequence. If they were shared, the first landing would strike the second group or stop
// its arrows.
TEST_F(RangedTest, TwoVolleysInFlightEachHitTheirOwnTargets) {
    auto* archer = dynamic_cast<CharacterArcher*>(Shooter(C::Archer, 0, -20));
    // A slow archer: a long flight for the first volley (40 away: 0.8 s).
    archer->speedMultiply = archer->baseSpeedMultiply = 0.5f;
    std::vector<BaseCharacter*> first = {Dummy(0, 20), Dummy(1, 20), Dummy(-1, 20)};
    std::vector<BaseCharacter*> second = {Dummy(30, 20), Dummy(31, 20), Dummy(29, 20)};
    // Keeps the second group out of the first volley; the flags are swapped before the next one
    // starts.
    for (BaseCharacter* e : second) e->isCanTarget = false;
    archer->currentMoveTarget = first[0];
    auto hitPoints = [](const std::vector<BaseCharacter*>& units) {
        std::vector<float> hp;
        for (BaseCharacter* u : units) hp.push_back(u->hitPoint);
        return hp;
    };
    const auto full = hitPoints(first);
    Frame();  // the first volley starts
    ASSERT_TRUE(archer->isFiring);
    for (int i = 0; i < 240 && archer->isFiring; ++i) Frame();
    ASSERT_FALSE(archer->isFiring) << "the first volley flies; the next may start";
    // A copy is kept because archer->sequence is replaced once the second volley starts, and the
    // test still has to see when the first one ends.
    const engine::Sequence firstVolley = archer->sequence;
    ASSERT_TRUE(firstVolley.IsActive());
    // The next volley goes elsewhere, at the usual speed: it is released (after 0.57 s) and still
    // flies (0.47 s, 50 away) when the first one lands.
    for (BaseCharacter* e : first) e->isCanTarget = false;
    for (BaseCharacter* e : second) e->isCanTarget = true;
    // This target is 30 to the side and 40 ahead, so exactly 50 away.
    archer->currentMoveTarget = second[0];
    archer->speedMultiply = archer->baseSpeedMultiply = 1.25f;
    int frames = 0;
    for (; firstVolley.IsActive() && frames < 240; ++frames) Frame();
    ASSERT_LT(frames, 240);
    EXPECT_EQ(archer->volleysInFlight(), 1) << "the second volley";
    // The end of the first volley must not clear the member, which by now belongs to the second.
    // OnGameOver could otherwise no longer find the volley it has to stop.
    EXPECT_TRUE(archer->sequence.IsActive()) << "the first volley leaves the second one's sequence in place";
    EXPECT_NE(archer->sequence, firstVolley);
    const float damage = archer->DamageDealToEnemy();
    for (size_t i = 0; i < first.size(); ++i) EXPECT_FLOAT_EQ(first[i]->hitPoint, full[i] - damage) << i;
    // Both groups are of the same class and tier, so the full hit points read from the first group
    // serve for the second too.
    EXPECT_EQ(hitPoints(second), full) << "the first volley hit its own targets only";

    // Game over kills the second volley in flight: its targets are never hit.
    archer->OnGameOver();
    EXPECT_EQ(archer->volleysInFlight(), 0);
    EXPECT_FALSE(archer->sequence.IsActive());
    Frame(120);
    EXPECT_EQ(hitPoints(second), full);
}

// ---- grenades -------------------------------------------------------------------------------------

class GrenadeTest : public RangedTest {
protected:
    void SetUp() override {
        // The order counts: the base class sets up the scene, the config is then copied, and only
        // after that can NewThrower place a unit and hand it the copy.
        RangedTest::SetUp();
        // A copy for each test, so that changing a radius or a duration does not alter the loaded
        // asset for the tests that follow.
        config = std::make_shared<AoeRangeUnitConfig>(*BattleAssets::LoadAoeRangeUnitConfig());
        NewThrower();
    }
    // A thrower that does not shoot by itself: the tests call its hit.
    void NewThrower() {
        thrower = dynamic_cast<CharacterGrenadeThrower*>(Shooter(C::GrenadeThrower, -5, -2));
        ASSERT_NE(thrower, nullptr);
        ASSERT_NE(thrower->aoeRangeUnitConfig, nullptr);
        // The thrower shares this object with the test, so a later change to config reaches it
        // without being assigned again.
        thrower->aoeRangeUnitConfig = config;
        thrower->isFighting = false;
    }
    // An enemy with its death counted.
    BaseCharacter* Victim(float x, float z) {
        BaseCharacter* e = Dummy(x, z);
        // The counter belongs to the fixture and adds up over all victims of a test; it is not
        // reset between cases.
        e->onDead = [this] { ++deaths; };
        return e;
    }
    CharacterGrenadeThrower* thrower = nullptr;
    std::shared_ptr<AoeRangeUnitConfig> config;
    int deaths = 0;
};

TEST_F(GrenadeTest, VictimsAreTheLiveOpponentsStrictlyWithinTheRadius) {
    struct Case {
        const char* name;
        float aoeRadius;
        std::vector<float> offsets;  // along x from the target at (-5, 0, 4); the target is offset 0
        std::vector<bool> hit;
    };
    const Case cases[] = {
        {"radius 0: nobody", 0, {0, 0.5f}, {false, false}},
        {"within, at and beyond the radius", 1.5f, {0, 1.0f, 1.5f, 2.0f}, {true, true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        config->aoeRadius = c.aoeRadius;
        std::vector<BaseCharacter*> units;
        for (float dx : c.offsets) units.push_back(Victim(-5 + dx, 4));
        units[0]->isCanTarget = true;
        thrower->currentMoveTarget = units[0];
        const int64_t plays = scene.effects->playCount();
        const auto* pool = scene.effects->PoolOf(6);
        // The pool may not exist before the first blast. A blast from an earlier case may be used
        // again, so the pool need not grow, and the check after the hit asks only that it did not
        // shrink and is not empty.
        const size_t blasts = pool ? pool->size() : 0;
        thrower->OnBulletHit();
        EXPECT_EQ(scene.effects->playCount(), plays + 1) << "the blast plays whoever it reaches";
        ASSERT_NE(scene.effects->PoolOf(6), nullptr);
        EXPECT_GE(scene.effects->PoolOf(6)->size(), std::max<size_t>(blasts, 1));
        // Victims are thrown within the call itself, so they are stunned before a frame runs.
        // Their damage comes later, when they land.
        for (size_t i = 0; i < units.size(); ++i) EXPECT_EQ(units[i]->isStunning, c.hit[i]) << i;
        Frame(60);
        // The last unit is outside the blast in both cases, so its maximum serves as the untouched
        // value for all.
        const float full = units.back()->maxHitPoint;
        for (size_t i = 0; i < units.size(); ++i)
            EXPECT_EQ(units[i]->hitPoint < full, c.hit[i]) << "damage on landing, " << i;
        RecycleAll();
        // Recycling everything takes the thrower away too, so the next case needs a new one.
        NewThrower();
    }
}

// The boss flag and the global setting lead to the same short flight of 0.3; only a normal victim
// with the setting on is pushed 1.5.
TEST_F(GrenadeTest, BossesAndEveryVictimWithoutBounceImpactFlyTheBossFlight) {
    struct Case {
        const char* name;
        bool boss;
        bool bounceImpact;
        float push;  // how far it lands
    };
    const Case cases[] = {
        {"normal victim", false, true, 1.5f},
        {"boss", true, true, 0.3f},
        {"bounce impact off", false, false, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game().isBoomBounceImpact = c.bounceImpact;
        BaseCharacter* e = Victim(-5, 4);
        e->IsBossUnit = c.boss;
        thrower->currentMoveTarget = e;
        const Vector3 start = e->transform().position();
        thrower->OnBulletHit();
        Frame(60);
        const Vector3 end = e->transform().position();
        // Height is left out, because the flight is an arc and only the distance over the ground
        // tells which flight was used.
        EXPECT_NEAR(Vector3::Distance({start.x, 0, start.z}, {end.x, 0, end.z}), c.push, 1e-3f);
        EXPECT_FALSE(e->isStunning);
        // Cleared before the unit is recycled, so that a later case is not handed a boss.
        e->IsBossUnit = false;
        RecycleAll();
        NewThrower();
    }
}

TEST_F(GrenadeTest, AVictimAlreadyFlyingTakesNoDamage) {
    BaseCharacter* e = Victim(-5, 4);
    thrower->currentMoveTarget = e;
    // Started before the grenade hits, so the unit is already in the air when the blast reaches
    // it. The blast must neither start a second flight nor leave damage for the landing.
    e->StartExplosionTween({-5, 0, 3}, 100, {1, 1, 2.0f}, nullptr);  // a long flight of its own
    const float hp = e->hitPoint;
    thrower->OnBulletHit();
    EXPECT_EQ(e->hitPoint, hp) << "the landing runs at once, but a flying unit ignores damage";
    Frame(150);
    EXPECT_EQ(e->hitPoint, hp);
    EXPECT_FALSE(e->isStunning);
}

TEST_F(GrenadeTest, AVictimRunOverInFlightDiesOnce) {
    BaseCharacter* e = Victim(-5, 4);
    e->hitPoint = 1.0f;  // the landing would kill it too
    thrower->currentMoveTarget = e;
    thrower->OnBulletHit();
    ASSERT_TRUE(e->isStunning);
    // Kills the unit while its flight is still running. Had it not been flying, the test would
    // only show an ordinary death, hence the check just before.
    e->SetDeadImmediate(true, nullptr);
    EXPECT_EQ(deaths, 1);
    Frame(60);
    EXPECT_EQ(deaths, 1) << "landing dead, it takes no more damage";
}

TEST_F(GrenadeTest, ALandingTooFarFromTheFieldPointGoesTowardIt) {
    config->maxBlastDistance = 3.0f;
    // (-5, 0, 0) is 3.5 from the field point (-5, 0, -3.5); pushed away from a blast at z -1 it would
    // land 5 from it, so it is pushed toward it instead.
    BaseCharacter* e = Victim(-5, 0);
    thrower->currentMoveTarget = e;
    // Detached first, as in a real flight, and then placed, because the push is measured from
    // where the grenade is when it bursts.
    thrower->bullet->transform().SetParent(nullptr, true);
    thrower->bullet->transform().SetPosition({-5, 0, -1});  // the grenade where it burst
    thrower->OnBulletHit();
    Frame(60);
    // From z 0 the normal push of 1.5 goes toward the field point and ends at -1.5. That is 2 from
    // the field point at -3.5 and so within the limit of 3; the push away would have ended at 1.5.
    EXPECT_NEAR(e->transform().position().z, -1.5f, 1e-3f);
    EXPECT_NEAR(e->transform().position().x, -5.0f, 1e-3f);
}

TEST_F(GrenadeTest, AFlightWithoutDurationLandsAtOnce) {
    // Not quite 0, but too short to fill a frame. The landing has to run within the hit itself, so
    // that the unit is not left stunned and its damage is not lost.
    config->bombTweenConfigNormal.duration = 1e-10f;
    BaseCharacter* e = Victim(-5, 4);
    thrower->currentMoveTarget = e;
    const float hp = e->hitPoint;
    thrower->OnBulletHit();
    EXPECT_FALSE(e->isStunning);
    // Checked without a single frame in between, and for exactly one hit, so the landing ran once
    // and not again later in the call.
    EXPECT_FLOAT_EQ(e->hitPoint, hp - thrower->DamageDealToEnemy());
}

}  // namespace
