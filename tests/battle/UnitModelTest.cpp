// The unit model: target choice, deaths, the damage gates, boss and bonus-boss rules, reuse from
// the pool, revival, the health bar.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "BattleTestSupport.h"
#include "battle/CharacterMaterialsValue.h"
#include "battle/HeathBar.h"
#include "battle/CharacterCommon.h"
#include "core/Pool.h"
#include "engine/ObjectPool.h"
#include "state/Game.h"

namespace {

using C = CharacterClass;
using T = CharacterGroupTier;

// Drives single units through the battle scene that BattleTest sets up and checks what they do to
// themselves and to the shared controller. A test usually adds a unit, calls Engage to put it into
// the fight, then acts on it directly or lets time pass with Frame, where 60 frames make one
// second. Money, game state and kill counts live in the controller returned by gc(), while
// switches such as the colour swap live in the pooled Game object. Tests that loop over cases with
// fresh units call RecycleAll where leftovers would disturb the next case.
class UnitModelTest : public BattleTest {};

// Only a strictly nearer enemy may replace the current best, so equal distances leave the earlier
// one chosen. In the third case the enemies are 3 and 1 away, and the later one wins.
TEST_F(UnitModelTest, TargetTieGoesToTheEarliestInTheList) {
    struct Case {
        const char* name;
        std::vector<float> enemyX;  // in list order, all at z 6
        int expected;                // index of the chosen enemy
    };
    // The ally stands at x -5: enemies at -3 and -7 are both 2 away.
    const Case cases[] = {
        {"tie, first listed wins", {-3, -7}, 0},
        {"tie, first listed wins, other order", {-7, -3}, 0},
        {"nearer later one wins", {-2, -4}, 1},
        {"three-way tie", {-6, -4, -6}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BaseCharacter* ally = AddPunchMan(true, -5, 6);
        Engage(ally);
        std::vector<BaseCharacter*> enemies;
        for (float x : c.enemyX) {
            enemies.push_back(AddPunchMan(false, x, 6));
            Engage(enemies.back());
        }
        ally->SeekTarget();
        EXPECT_EQ(ally->currentMoveTarget.Get(), enemies[static_cast<size_t>(c.expected)]);
        // Without this the enemies of one case would still be candidates in the next, and the
        // expected index would no longer fit.
        RecycleAll();
    }
}

// The ally stands at z 6, so the walking enemy is 0.5 away, the dead one 1 and the far one 5. Only
// the last is eligible, which shows that the filter comes before the distance. The later enemy at
// z 8 is just 2 away, yet the ally stays with its target.
TEST_F(UnitModelTest, TargetChoiceSkipsTheDeadAndTheUntargetableAndKeepsALiveTarget) {
    BaseCharacter* ally = AddPunchMan(true, -5, 6);
    Engage(ally);
    BaseCharacter* walking = AddPunchMan(false, -5, 6.5f);  // still walking in: not targetable
    BaseCharacter* dead = AddPunchMan(false, -5, 7);
    Engage(dead);
    dead->TakeDamage(1e6f);
    BaseCharacter* far = AddPunchMan(false, -5, 11);
    Engage(far);
    ally->SeekTarget();
    EXPECT_EQ(ally->currentMoveTarget.Get(), far);
    (void)walking;
    BaseCharacter* near = AddPunchMan(false, -5, 8);
    Engage(near);
    ally->SeekTarget();
    EXPECT_EQ(ally->currentMoveTarget.Get(), far) << "a live target is kept";
}

// Both ways to die, TakeDamage and SetDeadImmediate, must share one guard, so the cases mix them
// in either order and count the onDead calls.
TEST_F(UnitModelTest, AUnitDiesOnceHoweverItIsKilledAgain) {
    struct Case {
        const char* name;
        std::function<void(BaseCharacter*)> kill;
    };
    engine::GameObject* car = engine::GameObject::Create("Car");
    car->tag = "car";
    const Case cases[] = {
        {"run over twice", [car](BaseCharacter* u) { u->SetDeadImmediate(false, car); u->SetDeadImmediate(true, car); }},
        {"hit after being run over",
         [car](BaseCharacter* u) { u->SetDeadImmediate(false, car); u->TakeDamage(50); }},
        {"killed, then hit", [](BaseCharacter* u) { u->TakeDamage(1000); u->TakeDamage(1000); }},
        {"killed, then run over", [car](BaseCharacter* u) { u->TakeDamage(1000); u->SetDeadImmediate(false, car); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BaseCharacter* u = AddPunchMan(false, -5, 8);
        Engage(u);
        int deaths = 0;
        u->onDead = [&deaths] { ++deaths; };
        c.kill(u);
        EXPECT_EQ(deaths, 1);
        EXPECT_FALSE(u->IsAlive());
        // The callback holds a reference to the local counter, which ends with this pass of the
        // loop while the unit stays in the scene.
        u->onDead = nullptr;
    }
}

TEST_F(UnitModelTest, NoDamageWhileStunnedOrAfterGameOver) {
    BaseCharacter* u = AddPunchMan(false, -5, 8);
    Engage(u);
    const float full = u->hitPoint;
    // Taken as a baseline, so that hits are counted relative to whatever the scene has already
    // played.
    const auto plays = scene.effects->playCount();
    u->isStunning = true;
    u->TakeDamage(30);
    EXPECT_EQ(u->hitPoint, full);
    // Stunning is cleared before the game state changes, so the next ignored hit can be due to
    // GameOver alone.
    u->isStunning = false;
    gc().currentGameState = GameController::GameState::GameOver;
    u->TakeDamage(30);
    EXPECT_EQ(u->hitPoint, full);
    EXPECT_EQ(scene.effects->playCount(), plays) << "an ignored hit plays no hit effect";
    gc().currentGameState = GameController::GameState::Fighting;
    u->TakeDamage(30);
    EXPECT_EQ(u->hitPoint, full - 30);
    EXPECT_EQ(scene.effects->playCount(), plays + 1);
}

// Level and size depend only on the ratio of hitPoint to maxHitPoint. At half health the level is
// 4: damage is scaled by 1/4, speed by 4 and size by 0.75. Toward zero they approach 8 and 0.5,
// and a ratio above 1, such as 2.5, counts as full health.
TEST_F(UnitModelTest, BossScalesByRemainingHitPoints) {
    BaseCharacter* boss = Add(false, C::BossPunchMan, T::Tier1, -5, 8);
    ASSERT_TRUE(boss->IsBossUnit);
    EXPECT_TRUE(boss->isCanTarget) << "a boss is targetable from the start";
    boss->MoveToBattleArea();  // a boss does not walk: it fights at once
    EXPECT_TRUE(boss->isFighting);
    const engine::Vector3 base = boss->baseScale;
    const float max = boss->maxHitPoint;
    struct Case {
        float hitPoint;
        float level;
        float size;
    };
    const Case cases[] = {{max, 1, 1}, {0.5f * max, 4, 0.75f}, {0.001f * max, 8, 0.5f}, {2.5f * max, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hitPoint / max);
        // The field is written directly, without TakeDamage, because the scaling is recomputed in
        // DoUpdate from the current value and needs no hit to trigger it.
        boss->hitPoint = c.hitPoint;
        boss->DoUpdate();
        // At a ratio of 0.001 the level is 7.992 and not quite 8, which is why these tolerances
        // are wider than rounding needs.
        EXPECT_NEAR(boss->damageScale, 1.0f / c.level, 1e-3f);
        EXPECT_NEAR(boss->speedMultiply, c.level * boss->baseSpeedMultiply, 1e-2f);
        EXPECT_NEAR(boss->transform().localScale().x, base.x * c.size, 1e-3f);
    }
    // The scaling is for plain bosses only: a bonus boss keeps what its damage rows give.
    boss->IsBonusBossUnit = true;
    boss->hitPoint = 0.5f * max;
    // Reset by hand because the last case left its own scale behind. At half health a plain boss
    // would get 0.25 here, so a remaining 1 proves that the update skipped it.
    boss->damageScale = 1;
    boss->DoUpdate();
    EXPECT_FLOAT_EQ(boss->damageScale, 1);
}

TEST_F(UnitModelTest, BonusBossPaysForDamageAndNeverLosesHitPoints) {
    BaseCharacter* boss = Add(false, C::BossPunchMan, T::Tier1, -5, 8);
    boss->IsBonusBossUnit = true;
    Engage(boss);
    const float hp = boss->hitPoint;
    // Starting at 1 shows that the gold due is a total to be reached, not a sum to be added: 250
    // damage is worth 2, so the money ends at 2 and not 3.
    gc().setCurrentLevelMoney(1);
    boss->TakeDamage(250);  // 2 gold due with 100 per gold, 1 already paid
    EXPECT_EQ(gc().currentLevelMoney(), 2);
    EXPECT_EQ(boss->hitPoint, hp);
    EXPECT_TRUE(boss->IsAlive());
    // The strength rows are read from the last: (0, 1, 1), (1000, 1.2, 1.2), (3000, 1.5, 1.5).
    struct Step {
        float damage;
        int64_t money;
        float scale;
    };
    // Damage adds up from the 250 above: 950 gives 9 gold and stays in the first row, 1000 gives
    // 10 and reaches the second, 3000 gives 30 and reaches the third.
    const Step steps[] = {{700, 9, 1.0f}, {50, 10, 1.2f}, {2000, 30, 1.5f}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.damage);
        boss->TakeDamage(s.damage);
        EXPECT_EQ(gc().currentLevelMoney(), s.money);
        EXPECT_FLOAT_EQ(boss->damageScale, s.scale);
        EXPECT_FLOAT_EQ(boss->speedMultiply, s.scale);
    }
    // The level money follows the damage and never goes down.
    gc().setCurrentLevelMoney(100);
    // The total is now 3010, worth 30 gold, which is below the 100 already held, so nothing
    // changes.
    boss->TakeDamage(10);
    EXPECT_EQ(gc().currentLevelMoney(), 100);
    boss->TakeDamage(1e9f);
    EXPECT_EQ(boss->hitPoint, hp) << "it never dies of damage";
}

// With a bounty of 11 and 100 hit points, a slice is 10 hit points and pays 1 gold. The remaining
// health is floored to whole slices, so payment depends on the boundaries crossed and not on the
// size of a single hit.
TEST_F(UnitModelTest, BossMoneySplashPaysTheBountySlicesCrossed) {
    Quenzo::Pool::Get<Quenzo::Game>()->isHasBossMoneySplash = true;
    BaseCharacter* boss = Add(false, C::BossPunchMan, T::Tier1, -5, 8);
    Engage(boss);
    UnitValueConfig row = *boss->characterConfig;
    row.bounty = 11;
    // The unit points at a local copy, so the changed bounty does not reach the shared config row.
    // The pointer is cleared at the end because the copy goes away with this test.
    boss->characterConfig = &row;
    boss->maxHitPoint = boss->hitPoint = 100;
    gc().setCurrentLevelMoney(0);
    boss->TakeDamage(15);  // 100 -> 85: slices 10 -> 8
    EXPECT_EQ(gc().currentLevelMoney(), 2);
    boss->TakeDamage(4);  // 85 -> 81: still slice 8
    EXPECT_EQ(gc().currentLevelMoney(), 2);
    boss->TakeDamage(100);  // 81 -> -19: the 8 slices left, none for the overkill
    EXPECT_EQ(gc().currentLevelMoney(), 10);
    boss->characterConfig = nullptr;
}

// Death schedules delayed calls on the unit, and pooling hands the same object out again before
// they are due. They have to be cancelled on the way, or the new life would be turned flat by the
// old death.
TEST_F(UnitModelTest, AUnitReusedSoonAfterItsDeathNeverTurnsFlat) {
    BaseCharacter* u = AddPunchMan(true, -5, 2);
    Engage(u);
    const engine::MaterialRef alive = u->bodyRenderer()->sharedMaterial();
    u->TakeDamage(1000);
    EXPECT_NE(u->bodyRenderer()->sharedMaterial(), alive) << "dead look";
    Frame(30);  // half a second: TurnIntoFlat is still pending
    u->OnSetDestroy();
    // The unit leaves both lists before it is returned, so that neither still holds it while it
    // sits in the pool.
    gc().listUnit.Remove(u);
    gc().listAlly.Remove(u);
    ASSERT_TRUE(engine::ObjectPool::Instance().Return(&u->gameObject()));
    BaseCharacter* again = AddPunchMan(true, -5, 2);
    ASSERT_EQ(again, u) << "the pool gives the same unit back";
    // Four seconds outlast both delays, the flat look at 1 s and the animator switch-off at 3 s,
    // even when counted from the new start.
    Frame(4 * 60);
    EXPECT_EQ(again->bodyRenderer()->sharedMaterial(), alive);
    EXPECT_NE(again->bodyRenderer()->sharedMaterial(), again->materials->allyFlat);
    EXPECT_TRUE(again->animator()->enabled()) << "the pending TurnOffAnimator was cancelled too";
    EXPECT_TRUE(again->IsAlive());
}

// Revival has to undo the death completely: the look, the collider, the animator and the delayed
// switch-off still waiting. The enemy is made passive and given a million hit points, so that any
// change in its health comes from this ally and it outlives the test.
TEST_F(UnitModelTest, AnAllyRevivedWithinThreeSecondsKeepsItsLookAndStillHits) {
    BaseCharacter* u = AddPunchMan(true, -5, 6);
    BaseCharacter* e = AddPunchMan(false, -5, 6.3f);
    Engage(u);
    Engage(e);
    e->isFighting = false;  // takes the blows, deals none
    e->hitPoint = e->maxHitPoint = 1e6f;
    Frame(60);  // it fights a while
    ASSERT_LT(e->hitPoint, e->maxHitPoint);
    u->TakeDamage(1000);
    const float before = e->hitPoint;
    Frame(2 * 60);  // flat after 1 s; the animator would go at 3 s
    EXPECT_EQ(u->bodyRenderer()->sharedMaterial(), u->materials->allyFlat);
    EXPECT_EQ(e->hitPoint, before) << "a dead unit deals nothing";
    // The revive: Revive on the dead ally, then ContinueFight on every unit.
    u->Revive();
    u->ContinueFight();
    EXPECT_TRUE(u->IsAlive());
    EXPECT_EQ(u->bodyRenderer()->sharedMaterial(), u->materials->allyAlive);
    // Together with the two seconds before the revival this passes the 3 s mark of the death, when
    // a switch-off that was not cancelled would hit the living unit.
    Frame(3 * 60);
    EXPECT_TRUE(u->animator()->enabled());
    EXPECT_EQ(u->bodyRenderer()->sharedMaterial(), u->materials->allyAlive);
    EXPECT_TRUE(u->capsuleCollider()->enabled());
    EXPECT_LT(e->hitPoint, before) << "it strikes again";
    // A second sample separates lasting attacks from a single blow left over from the revival.
    const float later = e->hitPoint;
    Frame(2 * 60);
    EXPECT_LT(e->hitPoint, later) << "and keeps striking";
}

// Frames are counted from the death. A combat death turns flat after 60 frames and loses its
// animator after 180; a unit run over is flat at once and loses it after 120, or after 60 in the
// frozen pose. Yaw depends on the style, the side and whether the unit is under the car.
TEST_F(UnitModelTest, DeadUnitsTurnFlatAndLoseTheirAnimatorOnTime) {
    struct Case {
        const char* name;
        int deadByCarAnim;  // -1: killed in combat
        bool isEnemy;
        int flatFrame, animatorOffFrame;
        float yaw;  // world yaw after the death; NaN: unchanged
    };
    // Every unit stands below the car (z 2 < 5): isUnder.
    const Case cases[] = {
        {"combat", -1, false, 60, 180, NAN},
        {"run over, style 2, ally", 2, false, 0, 120, 90},
        {"run over, style 2, enemy", 2, true, 0, 120, -90},
        {"run over, style 1, ally under: unchanged", 1, false, 0, 120, NAN},
        {"run over, style 1, enemy under: turned", 1, true, 0, 120, 180},
        {"run over, frozen pose", 0, false, 0, 60, NAN},
    };
    engine::GameObject* car = engine::GameObject::Create("Car");
    car->transform().SetPosition({-5, 0, 5});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BaseCharacter* u = AddPunchMan(!c.isEnemy, -5, 2);
        Engage(u);
        u->transform().SetRotation(engine::Quaternion::Identity());  // so that any turn shows
        const engine::Quaternion before = u->transform().rotation();
        if (c.deadByCarAnim < 0) {
            u->TakeDamage(1000);
        } else {
            // The style is read from the shared Game object at the moment of death, so it must be
            // set before SetDeadImmediate.
            Quenzo::Pool::Get<Quenzo::Game>()->deadByCarAnim = c.deadByCarAnim;
            u->SetDeadImmediate(true, car);
            EXPECT_TRUE(u->isDeadByTrain);
        }
        EXPECT_FALSE(u->capsuleCollider()->enabled());
        if (std::isnan(c.yaw))
            EXPECT_LT(engine::Quaternion::Angle(u->transform().rotation(), before), 1e-3f);
        else
            EXPECT_LT(engine::Quaternion::Angle(u->transform().rotation(), engine::Quaternion::Euler(0, c.yaw, 0)),
                      1e-3f);
        const auto flat = c.isEnemy ? u->materials->enemyFlat : u->materials->allyFlat;
        // 0 means the unit was flat before any frame ran, and -1 means not seen yet. If an event
        // never comes within 200 frames, the -1 stays and fails the checks below.
        int flatAt = u->bodyRenderer()->sharedMaterial() == flat ? 0 : -1, offAt = -1;
        for (int f = 1; f <= 200 && offAt < 0; ++f) {
            Frame();
            if (flatAt < 0 && u->bodyRenderer()->sharedMaterial() == flat) flatAt = f;
            if (!u->animator()->enabled()) offAt = f;
        }
        EXPECT_NEAR(flatAt, c.flatFrame, 1);
        EXPECT_NEAR(offAt, c.animatorOffFrame, 1);
        RecycleAll();
    }
    // The count runs on through all the cases. Five of them use the car, three with allies and two
    // with enemies, so 3 means that only the allies were counted.
    EXPECT_EQ(gc().tempKillByTrain, 3) << "allies run over count as train kills";
}

// Walk speed is derived from distance over frame time, and a time scale of 0 makes that time zero.
// The animator must then keep a usable value between 1 and 3 and never receive NaN or infinity.
TEST_F(UnitModelTest, TimeScaleZeroKeepsTheWalkSpeedFinite) {
    BaseCharacter* u = AddPunchMan(true, -5, 5);
    Engage(u);
    BaseCharacter* e = AddPunchMan(false, -5, 8);
    Engage(e);
    Frame(5);
    engine::Time::SetTimeScale(0);
    Frame(3);
    const float speed = u->animator()->GetFloat(BaseCharacter::Anim().speed);
    EXPECT_TRUE(std::isfinite(speed));
    EXPECT_GE(speed, 1.0f);
    EXPECT_LE(speed, 3.0f);
    // The time scale is global, so it is put back for the tests that follow. The checks above are
    // EXPECT and not ASSERT, so a failure still reaches this line.
    engine::Time::SetTimeScale(1);
}

TEST_F(UnitModelTest, HealthBarShowsTheClampedRatioAndDoesNotDrift) {
    BaseCharacter* u = AddPunchMan(false, -5, 8);
    Engage(u);
    HeathBar* bar = u->characterCommon()->heathBar.Get();
    ASSERT_NE(bar, nullptr);
    const float width = bar->transform().localScale().x;
    Frame(30);
    EXPECT_FLOAT_EQ(bar->transform().localScale().x, width) << "no shrinking between hits";
    struct Case {
        float damage;
        float shown;
    };
    const float hp = u->maxHitPoint;
    const Case cases[] = {{0.25f * hp, 0.75f}, {0.5f * hp, 0.25f}, {hp, 0.0f}};  // the last one is overkill
    for (const auto& c : cases) {
        u->TakeDamage(c.damage);
        EXPECT_NEAR(bar->percentage(), c.shown, 1e-5f);
        EXPECT_NEAR(bar->transform().localScale().x, width * c.shown, 1e-5f);
        EXPECT_NEAR(bar->transform().localPosition().x, (1 - c.shown) * 1.5f, 1e-5f);
    }
    bar->SetPercentage(1.7f);
    EXPECT_FLOAT_EQ(bar->percentage(), 1.0f);
    // NaN fails ordinary comparisons and can slip through a simple clamp, so it is expected to
    // show as an empty bar.
    bar->SetPercentage(NAN);
    EXPECT_FLOAT_EQ(bar->percentage(), 0.0f);
}

// Talent values are percentages added to 1: 50 makes the attack 1.5 times as large and 100 doubles
// the hit points. The enemy is of the same class and keeps its plain attack.
TEST_F(UnitModelTest, DamageUsesTalentsForAlliesOnly) {
    struct Talents : ITalentValueSource {
        float GetTalentValue(TalentType t) override {
            return t == TalentType::AttackMelee ? 50.0f : t == TalentType::HitPointMelee ? 100.0f : 0.0f;
        }
    };
    // Installed before the units are added, because maxHitPoint already includes the talent when
    // AddPunchMan returns.
    gc().SetTalentValueSource(std::make_shared<Talents>());
    BaseCharacter* ally = AddPunchMan(true, -5, 2);
    BaseCharacter* enemy = AddPunchMan(false, -5, 8);
    const float attack = ally->characterConfig->attack;
    EXPECT_FLOAT_EQ(ally->DamageDealToEnemy(), attack * 1.5f);
    EXPECT_FLOAT_EQ(ally->maxHitPoint, ally->characterConfig->hitPoint * 2.0f);
    EXPECT_FLOAT_EQ(enemy->DamageDealToEnemy(), attack);
    // The first factor scales the hit points, rounded down to a whole number while maxHitPoint
    // stays, and the second scales the damage.
    enemy->SetScaleByLimitEnemy(0.5f, 0.25f);
    EXPECT_FLOAT_EQ(enemy->DamageDealToEnemy(), attack * 0.25f);
    EXPECT_FLOAT_EQ(enemy->hitPoint, std::floor(enemy->maxHitPoint * 0.5f));
}

// In the second case the push away from z -1 would land at z 2, which is 5.5 from the field point
// and over the limit of 1. The unit is therefore pushed 2 toward the field and lands at z -2.
TEST_F(UnitModelTest, KnockBackFlightLandsAwayFromTheBlastOrTowardTheField) {
    struct Case {
        const char* name;
        engine::Vector3 blast;
        float maxBlastDistance;
        float duration;
        engine::Vector3 landing;  // the unit starts at (-5, 0, 0)
    };
    // The field point is (-5, 0, -3.5): pushed 2 away from a blast at z 1 lands at z -2, 1.5 from it.
    const Case cases[] = {
        {"away from the blast", {-5, 0, 1}, 6, 0.5f, {-5, 0, -2}},
        {"too far from the field: toward it instead", {-5, 0, -1}, 1, 0.5f, {-5, 0, -2}},
        {"no duration: nothing moves", {-5, 0, 1}, 6, 0.0f, {-5, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BaseCharacter* u = AddPunchMan(false, -5, 0);
        Engage(u);
        int landed = 0;
        u->StartExplosionTween(c.blast, c.maxBlastDistance, {1.0f, 2.0f, c.duration}, [&landed] { ++landed; });
        if (c.duration > 0) {
            EXPECT_TRUE(u->isStunning);
            EXPECT_EQ(landed, 0);
            const float hp = u->hitPoint;
            u->TakeDamage(10);
            EXPECT_EQ(u->hitPoint, hp) << "no damage in flight";
            int again = 0;
            // The second blast must call its own callback immediately, or whoever waits for it
            // would wait for ever. It must not restart the flight either: the first callback still
            // comes once and the landing point is unchanged.
            u->StartExplosionTween(c.blast, c.maxBlastDistance, {1, 2, 1}, [&again] { ++again; });
            EXPECT_EQ(again, 1) << "a unit already flying completes a second blast at once";
            // 45 frames are 0.75 s, enough for the 0.5 s flight. With a duration of 0 no frame is
            // needed, as the callback has already run.
            Frame(45);
        }
        EXPECT_EQ(landed, 1);
        EXPECT_FALSE(u->isStunning);
        const engine::Vector3 p = u->transform().position();
        EXPECT_NEAR(p.x, c.landing.x, 1e-3f);
        EXPECT_NEAR(p.z, c.landing.z, 1e-3f);
        EXPECT_NEAR(p.y, 0.0f, 1e-3f);
        RecycleAll();
    }
}

// The swap acts like flipping isEnemy: a swapped ally takes the enemy material in the same state,
// and the other way round. The expected column holds pointers to members, so the table names
// materials before any set exists.
TEST_F(UnitModelTest, LowTierLooksFollowTheSideAndTheColourSwap) {
    using S = CharacterMaterialsValue::State;
    struct Case {
        bool swap;
        bool isEnemy;
        S state;
        engine::MaterialRef CharacterMaterialsValue::*expected;
    };
    const Case cases[] = {
        {false, false, S::Alive, &CharacterMaterialsValue::allyAlive},
        {false, true, S::Alive, &CharacterMaterialsValue::enemyAlive},
        {false, true, S::Dead, &CharacterMaterialsValue::enemyDead},
        {false, false, S::Flat, &CharacterMaterialsValue::allyFlat},
        {false, true, S::Hurt, &CharacterMaterialsValue::enemyHurt},
        {true, true, S::Alive, &CharacterMaterialsValue::allyAlive},
        {true, false, S::Alive, &CharacterMaterialsValue::enemyAlive},
        {true, false, S::Dead, &CharacterMaterialsValue::enemyDead},
        {true, true, S::Flat, &CharacterMaterialsValue::allyFlat},
    };
    auto materials = CharacterMaterialsValue::MakePlaceholder();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.swap << c.isEnemy << static_cast<int>(c.state));
        Quenzo::Pool::Get<Quenzo::Game>()->isSwapColor = c.swap;
        EXPECT_EQ(materials->ForUnit(c.state, c.isEnemy, T::Tier3), (*materials).*c.expected);
    }
    // A unit dresses by its side when it is created.
    Quenzo::Pool::Get<Quenzo::Game>()->isSwapColor = true;
    // The swap has to be set before this line, since the look is chosen when the unit is created.
    BaseCharacter* enemy = AddPunchMan(false, -5, 8);
    EXPECT_EQ(enemy->bodyRenderer()->sharedMaterial(), enemy->materials->allyAlive);
}

}  // namespace
