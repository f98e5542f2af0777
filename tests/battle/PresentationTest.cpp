// Unit presentation: the material choice by side, tier band and flags; the shared effects' pool,
// template choice and level gate; the clip-driven effects; the spinning and zone-gated decorations;
// the debug explosion and its physics knock-back.
#include <array>
#include <string>
#include <vector>

#include "BattleTestSupport.h"
#include "battle/ActiveVerticalZone.h"
#include "battle/AnimationVFXTrigger.h"
#include "battle/AutoRotate.h"
#include "battle/BattleAssets.h"
#include "battle/Rotate.h"
#include "battle/TestExplosion.h"
#include "core/EventController.h"
#include "core/GameEvents.h"
#include "core/Pool.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/SphereCollider.h"
#include "state/Game.h"
#include "state/PlayerSecret.h"

namespace {

using C = CharacterClass;
using T = CharacterGroupTier;
using State = CharacterMaterialsValue::State;

class PresentationTest : public BattleTest {
protected:
    Quenzo::Game& game() { return *Quenzo::Pool::Get<Quenzo::Game>(); }
    CharacterEffects& effects() { return *scene.effects.Get(); }
    // Gives 0 both for an index that has no pool and for a pool that is empty, so callers can ask
    // about indices that were never played.
    size_t PoolSize(int index) {
        const auto* pool = effects().PoolOf(index);
        return pool ? pool->size() : 0;
    }
};

// ---- materials ----------------------------------------------------------------------------------

// The four materials (alive, dead, flat, hurt) of a low-tier side or of a high-tier family.
std::array<std::string, 4> Low(const std::string& side) {
    // The order alive, dead, flat, hurt has to follow the values 0 to 3 of State, since the test
    // casts its loop counter to State and uses the same counter as the index here.
    return {side + "Alive", side + "Dead", side + "Flat", side + "Hurt"};
}
// The state word goes between side and band, and the alive material has none: "ally" with
// "HighTierNew15" gives "allyHighTierNew15" and "allyDeadHighTierNew15".
std::array<std::string, 4> Family(const std::string& side, const std::string& band) {
    return {side + band, side + "Dead" + band, side + "Flat" + band, side + "Hurt" + band};
}

TEST_F(PresentationTest, MaterialChoiceBySideTierBandAndFlags) {
    struct Case {
        const char* name;
        bool swapColor;
        bool oldHighTier;
        bool isEnemy;
        T tier;
        std::array<std::string, 4> wanted;
    };
    // A swap turns a low tier into the other side's colour. Allies of Tier6 to Tier10 follow both
    // flags: old picks HighTier over HighTierNew, and a swap picks the enemy's family. From Tier11
    // on, allies keep their own band whatever the flags say. Enemies have one high family for
    // Tier6 and up; swapped, they take the allies' HighTierNew, or HighTier when old is set.
    const Case cases[] = {
        {"ally low", false, false, false, T::Tier1, Low("ally")},
        {"enemy low", false, false, true, T::Tier5, Low("enemy")},
        {"ally low, swapped", true, false, false, T::Tier3, Low("enemy")},
        {"enemy low, swapped", true, false, true, T::Tier3, Low("ally")},
        {"ally Tier6", false, false, false, T::Tier6, Family("ally", "HighTierNew")},
        {"ally Tier10, old", false, true, false, T::Tier10, Family("ally", "HighTier")},
        {"ally Tier10, swapped", true, false, false, T::Tier10, Family("enemy", "HighTier")},
        {"ally Tier11", false, false, false, T::Tier11, Family("ally", "HighTierNew15")},
        {"ally Tier12, swapped", true, true, false, T::Tier12, Family("ally", "HighTierNew15")},
        {"ally Tier15, old", false, true, false, T::Tier15, Family("ally", "HighTierNew15")},
        {"ally Tier16", false, false, false, T::Tier16, Family("ally", "HighTierNew20")},
        {"ally Tier20, swapped", true, false, false, T::Tier20, Family("ally", "HighTierNew20")},
        {"enemy Tier6", false, false, true, T::Tier6, Family("enemy", "HighTier")},
        {"enemy Tier20, old", false, true, true, T::Tier20, Family("enemy", "HighTier")},
        {"enemy Tier8, swapped", true, false, true, T::Tier8, Family("ally", "HighTierNew")},
        {"enemy Tier18, swapped, old", true, true, true, T::Tier18, Family("ally", "HighTier")},
    };
    const auto materials = BattleAssets::LoadCharacterMaterials();
    using M = CharacterMaterialsValue;
    using Getter = const engine::MaterialRef& (M::*)() const;
    using TierGetter = const engine::MaterialRef& (M::*)(T) const;
    // The four getter tables below share the State order of the wanted names, so one index picks
    // the same state in each. The ally's high-tier getters take the tier because allies have
    // several high bands; the enemy's need none.
    const Getter allyLow[] = {&M::GetAliveAllyMat, &M::GetDeadAllyMat, &M::GetFlatAllyMat, &M::GetHurtAllyMat};
    const Getter enemyLow[] = {&M::GetAliveEnemyMat, &M::GetDeadEnemyMat, &M::GetFlatEnemyMat, &M::GetHurtEnemyMat};
    const TierGetter allyHigh[] = {&M::GetAllyHighTierMaterial, &M::GetAllyDeadHighTierMaterial,
                                   &M::GetAllyFlatHighTierMaterial, &M::GetAllyHurtHighTierMaterial};
    const Getter enemyHigh[] = {&M::GetEnemyHighTierMaterial, &M::GetEnemyDeadHighTierMaterial,
                                &M::GetEnemyFlatHighTierMaterial, &M::GetEnemyHurtHighTierMaterial};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The materials are loaded once, before the flags change, so this also shows that the
        // choice reads the flags at each call and does not fix them at load time.
        game().isSwapColor = c.swapColor;
        game().isOldHighTierMaterials = c.oldHighTier;
        const bool high = c.tier >= T::Tier6;
        for (int s = 0; s < 4; ++s) {
            const auto& byUnit = materials->ForUnit(static_cast<State>(s), c.isEnemy, c.tier);
            ASSERT_NE(byUnit, nullptr);
            EXPECT_EQ(byUnit->name, c.wanted[static_cast<size_t>(s)]);
            // The named getter that callers use for this side and band answers the same.
            const engine::MaterialRef& named =
                high ? (c.isEnemy ? (materials.get()->*enemyHigh[s])() : (materials.get()->*allyHigh[s])(c.tier))
                     : (materials.get()->*(c.isEnemy ? enemyLow : allyLow)[s])();
            // Compares the material references and not the names, so both ways must lead to the
            // same object.
            EXPECT_EQ(named, byUnit);
        }
    }
}

TEST_F(PresentationTest, UnitsWearTheirBandAndASwappedEnemyWearsTheAllyColour) {
    // Set before the units are added, because their material is checked straight after that with
    // no frame in between. The Tier3 enemy then changes colour, while the Tier12 ally is in a band
    // that the swap leaves alone.
    game().isSwapColor = true;
    BaseCharacter* enemy = Add(false, C::PunchMan, T::Tier3, -5, 12);
    BaseCharacter* ally = Add(true, C::PunchMan, T::Tier12, -5, 0);
    EXPECT_EQ(enemy->bodyRenderer()->sharedMaterial()->name, "allyAlive");
    EXPECT_EQ(ally->bodyRenderer()->sharedMaterial()->name, "allyHighTierNew15");
}

// ---- shared effects -------------------------------------------------------------------------------

TEST_F(PresentationTest, PlaysOfAnEffectStillPlayingMakeNewInstancesAndAFinishedOneIsReused) {
    effects().Play(0, {1, 0, 2});
    // This call passes a scale; the one before it leaves it out and gets the default of 0.5, as
    // the checks below show.
    effects().Play(0, {3, 0, 4}, {1, 1, 1});
    ASSERT_EQ(PoolSize(0), 2u) << "the first was still playing";
    const auto& pool = *effects().PoolOf(0);
    EXPECT_TRUE(pool[0]->isPlaying());
    EXPECT_EQ(pool[0]->transform().position(), (engine::Vector3{1, 0, 2}));
    EXPECT_EQ(pool[0]->transform().localScale(), (engine::Vector3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(pool[1]->transform().position(), (engine::Vector3{3, 0, 4}));
    EXPECT_EQ(pool[1]->transform().localScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(&pool[0]->transform().parent()->gameObject(), &effects().gameObject());
    // 40 frames are about 0.67 s, enough to outlast both systems.
    Frame(40);  // the 0.5 s systems have finished
    EXPECT_FALSE(pool[0]->isPlaying());
    effects().Play(0, {5, 0, 5});
    EXPECT_EQ(PoolSize(0), 2u) << "a finished system is played again";
    EXPECT_TRUE(pool[0]->isPlaying());
    // The counter goes up with each play and not with each new instance: three plays used two
    // instances.
    EXPECT_EQ(effects().playCount(), 3);
}

TEST_F(PresentationTest, TwoHitsInOneFramePlayTwoHitEffects) {
    BaseCharacter* a = AddPunchMan(false, -5, 6);
    BaseCharacter* b = AddPunchMan(false, -3, 6);
    a->TakeDamage(1);
    b->TakeDamage(1);
    ASSERT_EQ(PoolSize(0), 2u);
    const auto& pool = *effects().PoolOf(0);
    EXPECT_TRUE(pool[0]->isPlaying() && pool[1]->isPlaying());
    // The hit effect appears half a unit above the position of the unit that was hit. Checking the
    // second instance shows that the second hit did not move the first one's effect.
    EXPECT_EQ(pool[1]->transform().position(), b->transform().position() + engine::Vector3::Up() * 0.5f);
}

TEST_F(PresentationTest, AnIndexWithoutATemplatePlaysNothingAndSaysSo) {
    engine::LogCapture log;
    // Three ways to have no template: index 1 lies within the list of seven but its entry is
    // empty, 7 is just past the end, and -1 is below the start.
    for (int index : {1, 7, -1}) {
        SCOPED_TRACE(index);
        effects().Play(index, {0, 0, 0});
        EXPECT_EQ(PoolSize(index), 0u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no effect template " + std::to_string(index)));
    }
    EXPECT_EQ(effects().playCount(), 0);
}

TEST_F(PresentationTest, TemplateChoiceAndLevelGateOnInitLevel) {
    struct Case {
        const char* name;
        bool simpleBombEffect;
        bool characterEffectLevel;
        int playerLevel;
        const char* grenadeTemplate;  // the template effect 6 plays from
        bool grenadePoolCleared;      // by "GamePlay.INIT_LEVEL"
    };
    // The simple grenade effect needs its own flag and, when the level gate is on, a high enough
    // level. Level 50 is too low and 99 is enough; the exact limit is not pinned down here. The
    // pool is cleared on a new level exactly in the cases that use the simple template.
    const Case cases[] = {
        {"default flags", true, false, 0, "Effect_GrenadeExplosionSimple", true},
        {"level gate on, below it", true, true, 50, "Effect_GrenadeExplosion", false},
        {"level gate on, reached", true, true, 99, "Effect_GrenadeExplosionSimple", true},
        {"simple effect off", false, false, 0, "Effect_GrenadeExplosion", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game().isSimpleBombEffect = c.simpleBombEffect;
        game().isCharacterEffectLevel = c.characterEffectLevel;
        Quenzo::Pool::Get<Quenzo::PlayerSecret>()->level = c.playerLevel;
        effects().SetLevelCondition(false);  // the condition for these flags; clears the second-list pools
        effects().Play(0, {0, 0, 0});
        // Played after effect 0, because template_ holds the template of the latest play and the
        // checks below are about the grenade's.
        effects().Play(6, {0, 0, 0}, {1, 1, 1});
        ASSERT_NE(effects().template_.Get(), nullptr);
        EXPECT_EQ(effects().template_->gameObject().name, c.grenadeTemplate);
        // Noted and not assumed to be 1: only one frame passes between cases, so the hit effects
        // of earlier cases are still playing and each case adds another instance.
        const size_t hits = PoolSize(0);
        ASSERT_EQ(PoolSize(6), 1u);
        // The object is remembered before the event, since a cleared pool no longer leads to it.
        // Destruction is only requested at first, so the object can still be asked about it until
        // the frame at the end of the case.
        engine::GameObject* grenade = &effects().PoolOf(6)->front()->gameObject();
        Quenzo::EventController::RaiseEvent(Quenzo::GameEvent::INIT_LEVEL);
        EXPECT_EQ(PoolSize(6), c.grenadePoolCleared ? 0u : 1u);
        EXPECT_EQ(grenade->IsDestroyRequested(), c.grenadePoolCleared);
        EXPECT_EQ(PoolSize(0), hits) << "index 0 has no second template: its pool stays";
        Frame();
    }
}

TEST_F(PresentationTest, ClipEffectTextsPlayAtTheLocalPointWithTheParentsScale) {
    engine::GameObject* parent = engine::GameObject::Create("Model");
    parent->transform().SetPosition({2, 0, 3});
    parent->transform().SetLocalScale({2, 2, 2});
    engine::GameObject* child = engine::GameObject::Create("Rig", parent);
    // With the parent at (2, 0, 3) and scaled by 2, this puts the child at (2, 2, 3) in the world.
    child->transform().SetLocalPosition({0, 1, 0});
    auto* trigger = child->AddComponent<AnimationVFXTrigger>();
    Frame();  // it finds the effects when it starts

    // The text holds the effect index and then x, y and z of the local point. A point of zero puts
    // the effect at the component's own position.
    trigger->TriggerVfx("3,0,0,0");
    ASSERT_EQ(PoolSize(3), 1u);
    const engine::ParticleSystem* hit = effects().PoolOf(3)->front().Get();
    EXPECT_EQ(hit->transform().position(), child->transform().position());
    EXPECT_EQ(hit->transform().localScale(), (engine::Vector3{2, 2, 2}));

    // Through a clip event; the local point is scaled with the component's transform.
    engine::AnimationClipEvent e;
    e.functionName = AnimationVFXTrigger::kFunctionName;
    // Spaces around the numbers are allowed. The local point (0, 1.25, 0.5) doubles to (0, 2.5,
    // 1), and added to the child's (2, 2, 3) it gives (2, 4.5, 4).
    e.stringParameter = " 0, 0 , 1.25,0.5 ";
    trigger->OnAnimationClipEvent(e);
    ASSERT_EQ(PoolSize(0), 1u);
    EXPECT_EQ(effects().PoolOf(0)->front()->transform().position(), (engine::Vector3{2, 4.5f, 4}));

    engine::LogCapture log;
    // Texts that must be refused whole: too few or too many fields, a wrong separator, an index
    // that is no whole number, values that are not finite or do not fit a float, and text left
    // over after the last number.
    for (const char* text : {"", "3", "3,0,0", "3,0,0,0,0", "x,0,0,0", "3,0,0,1,5", "3,0;5,0,0", "3,1e40,0,0",
                             "3,nan,0,0", "3.5,0,0,0", "3,0,0,0 x"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(AnimationVFXTrigger::Parse(text).has_value());
        // Cleared for each text, so the count of 1 means one warning for this text alone.
        log.Clear();
        trigger->TriggerVfx(text);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    }
    // Only the two valid texts above were played; the refused ones did not reach the effects.
    EXPECT_EQ(effects().playCount(), 2);
}

// ---- decorations ----------------------------------------------------------------------------------

TEST_F(PresentationTest, AutoRotateTurnsInStepsOfRealTimeAndStopsWhenDisabled) {
    auto* spinner = engine::GameObject::Create("Spinner")->AddComponent<AutoRotate>();
    spinner->Speed = 90.0f;
    EXPECT_EQ(spinner->Direction, (engine::Vector3{0, 0, -1})) << "set when the routine starts";
    engine::Time::SetTimeScale(0.0f);  // real time still passes
    // Three frames of 0.025 s give three steps of 0.02 s, a turn of 3 * 90 * 0.02 = 5.4 degrees. A
    // turn by the full frame time would be 6.75 degrees and fail the check.
    for (int i = 0; i < 3; ++i) runtime->Step(0.025f);  // one step of 0.02 s a frame
    const auto turned = engine::Quaternion::AngleAxis(3 * 90.0f * AutoRotate::kStepSeconds, {0, 0, -1});
    EXPECT_NEAR(engine::Quaternion::Angle(spinner->transform().localRotation(), turned), 0.0f, 1e-2f);
    spinner->SetEnabled(false);
    const engine::Quaternion stopped = spinner->transform().localRotation();
    for (int i = 0; i < 3; ++i) runtime->Step(0.025f);
    EXPECT_EQ(spinner->transform().localRotation(), stopped);
    // The time scale is a global setting, so it is put back for the code that runs after this
    // test.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(PresentationTest, RotateAddsAHundredDegreesOfYawPerSecond) {
    engine::GameObject* g = engine::GameObject::Create("Turner");
    g->transform().SetEulerAngles({10, 20, 0});
    g->AddComponent<Rotate>();
    // Lets the component start before the yaw is read, so the measurement covers just the thirty
    // steps below. They add 0.3 s * 100 = 30 degrees, which from about 20 stays far from the wrap
    // at 360.
    Frame();
    const float before = g->transform().eulerAngles().y;
    for (int i = 0; i < 30; ++i) runtime->Step(0.01f);
    const engine::Vector3 e = g->transform().eulerAngles();
    EXPECT_NEAR(e.x, 10.0f, 1e-3f);
    EXPECT_NEAR(e.y - before, 30 * 0.01f * Rotate::kDegreesPerSecond, 1e-2f);
}

TEST_F(PresentationTest, AVerticalZonePlaysItsSystemOnlyWithinItsHeights) {
    engine::GameObject* g = engine::GameObject::Create("Sparkles");
    auto* ps = g->AddComponent<engine::ParticleSystem>();
    // With this off the system does not start by itself, so a playing system at the first step is
    // the zone's doing.
    ps->playOnAwake = false;
    auto* zone = g->AddComponent<Vexa2::ActiveVerticalZone>();
    struct Step {
        float y;
        bool playing;
    };
    // The heights lie close to both limits, between 1.8 and 2.0 above and between -2.7 and -3.0
    // below. Their order makes the system stop, start again and stop once more, so both changes
    // are covered.
    for (const Step& s : {Step{0.0f, true}, Step{1.8f, true}, Step{2.0f, false}, Step{-2.7f, true}, Step{-3.0f, false}}) {
        SCOPED_TRACE(s.y);
        g->transform().SetPosition({0, s.y, 0});
        Frame();
        EXPECT_EQ(zone->y, s.y);
        EXPECT_EQ(ps->isPlaying(), s.playing);
    }
}

// ---- debug explosion ------------------------------------------------------------------------------

TEST_F(PresentationTest, TestExplosionKnocksBackUnitsInReachAndPushesOtherBodies) {
    BaseCharacter* near = AddPunchMan(false, 0, 0);
    BaseCharacter* far = AddPunchMan(false, 10, 0);
    engine::GameObject* crate = engine::GameObject::Create("Crate");
    crate->transform().SetPosition({0.5f, 0, 0});
    crate->AddComponent<engine::SphereCollider>();
    auto* crateBody = crate->AddComponent<engine::Rigidbody>();
    auto* bomb = engine::GameObject::Create("Bomb")->AddComponent<TestExplosion>();
    // With a radius of 1.5 the near unit, raised to 0.8 below, is about 1.28 away and the crate
    // about 1.12, so both are in reach. The far unit is more than 10 away.
    bomb->transform().SetPosition({0, 0, -1});
    bomb->radius = 1.5f;
    bomb->duration = 0.5f;
    bomb->characterMass = 4.0f;
    bomb->characterDrag = 0.2f;
    // Raised off the ground so that the check for a height of 0 at the end shows that the landing
    // really set it.
    near->transform().SetPosition({0, 0.8f, 0});

    bomb->Detonate();
    EXPECT_TRUE(near->isStunning);
    EXPECT_FALSE(far->isStunning);
    EXPECT_FALSE(near->navMeshAgent()->enabled());
    // A unit on its feet has a trigger capsule. In the air it must be solid, or the body would
    // fall through the ground once gravity acts on it.
    EXPECT_FALSE(near->capsuleCollider()->isTrigger);
    engine::Rigidbody* body = near->rigidbody();
    EXPECT_FALSE(body->isKinematic);
    EXPECT_TRUE(body->useGravity);
    // The position is free so that the blast can move the unit, while the rotation stays locked so
    // that it does not tumble.
    EXPECT_EQ(body->constraints, engine::FreezeRotation);
    EXPECT_EQ(body->mass, 4.0f);
    EXPECT_EQ(body->drag, 0.2f);
    ASSERT_EQ(body->explosionCount(), 1);
    EXPECT_EQ(body->lastExplosion().force, 10.0f);
    EXPECT_EQ(body->lastExplosion().position, (engine::Vector3{0, 0, -1}));
    EXPECT_EQ(body->lastExplosion().mode, engine::ForceMode::Impulse);
    EXPECT_EQ(crateBody->explosionCount(), 1);
    const float hp = near->hitPoint;
    near->TakeDamage(5);
    EXPECT_EQ(near->hitPoint, hp) << "a knocked-back unit takes no damage";
    // The unit is still stunned from the first blast, so the count must stay at 1. A second push
    // would add to its flight.
    bomb->Detonate();
    EXPECT_EQ(body->explosionCount(), 1) << "a unit already knocked back is left alone";

    Frame(30);  // 0.5 s: it starts to land
    EXPECT_TRUE(near->isStunning);
    // Together with the 30 frames before, this is about 0.83 s, just past the 0.5 s of flight and
    // 0.3 s of landing.
    Frame(20);  // and 0.3 s later it stands again
    EXPECT_FALSE(near->isStunning);
    EXPECT_EQ(near->transform().localPosition().y, 0.0f);
    EXPECT_TRUE(near->navMeshAgent()->enabled());
    EXPECT_TRUE(near->capsuleCollider()->isTrigger);
    // What the blast changed has to be undone when the unit stands again, body and agent alike. A
    // body left free or with gravity on would work against the navigation agent that moves the
    // unit from here on.
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(body->useGravity);
    EXPECT_EQ(body->constraints, engine::FreezeAll);
    EXPECT_EQ(body->mass, BaseCharacter::kStandingMass);
}

}  // namespace
