/*
 * Carries one battle unit from setup through the walk-in, the fight, death or victory, and back to
 * a state fit for reuse. DoStart comes first, since it stores the controller and game and loads
 * the config that the hit points and attack are read from. MoveToBattleArea then sets isActive,
 * StartFight sets isFighting, and that flag opens the main part of DoUpdate. TakeDamage lowers
 * hitPoint and hands over to SetDead, while SetDeadImmediate is a second way into the same
 * EnterDeath. Engine parts are held as handles and tested at each use, so a model without an
 * animator, agent or shadow skips those steps.
 */
#include "battle/BaseCharacter.h"

#include <cmath>
#include <string>

#include "battle/AnimationEvent.h"
#include "battle/ChildParts.h"
#include "battle/CharacterCommon.h"
#include "battle/CharacterEffects.h"
#include "battle/CharacterMaterialsValue.h"
#include "battle/EffectCoinSprite.h"
#include "battle/GameController.h"
#include "battle/HeathBar.h"
#include "battle/IRoadBoxPredictor.h"
#include "battle/UnitRules.h"
#include "core/Controllers.h"
#include "core/GameEvents.h"
#include "core/Pool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "state/Game.h"
#include "state/NumberConvert.h"
#include "state/PlayerSecret.h"
#include "state/SkarvelTimeConfig.h"

using engine::Handle;
using engine::Vector3;

namespace {

// An item that the model lacks is an empty handle and is skipped, so callers can run through the
// whole list of worn items.
void SetMaterial(const Handle<engine::Renderer>& renderer, const engine::MaterialRef& material) {
    if (renderer) renderer->SetSharedMaterial(material);
}

}  // namespace

const BaseCharacter::AnimatorHashes& BaseCharacter::Anim() {
    using engine::Animator;
    // Hashed once, on the first call, and shared by all units. The values are positional, so their
    // order must match the field order of AnimatorHashes.
    static const AnimatorHashes h{
        Animator::StringToHash("Idle Dance"), Animator::StringToHash("idle"),
        Animator::StringToHash("run"),        Animator::StringToHash("prepare"),
        Animator::StringToHash("stance"),     Animator::StringToHash("fight"),
        Animator::StringToHash("isDead"),     Animator::StringToHash("dead"),
        Animator::StringToHash("win"),        Animator::StringToHash("deadStyle"),
        Animator::StringToHash("speed"),      Animator::StringToHash("closeByAliveEnemiesCount"),
        Animator::StringToHash("attackSpeed"), Animator::StringToHash("Falling Back Death"),
        Animator::StringToHash("isHaveTarget"), Animator::StringToHash("floating"),
    };
    return h;
}

// Only these five fields are taken over. The found parts and m_PartsFound are left out, so a clone
// looks up parts under its own object instead of pointing at the source's.
BaseCharacter::BaseCharacter(const BaseCharacter& other)
    : BaseBehaviour(other),
      animationStance(other.animationStance),
      animationStanceAoe(other.animationStanceAoe),
      materials(other.materials),
      IsBossUnit(other.IsBossUnit),
      centerPos(other.centerPos) {}

// ---- parts ------------------------------------------------------------------------------------

void BaseCharacter::Awake() { FindParts(); }

// Awake, DoStart and ResetCharacter all call this, and whichever comes first does the search. The
// flag is set even if a part is missing, so a part added to the model later is not picked up.
void BaseCharacter::FindParts() {
    if (m_PartsFound) return;
    m_PartsFound = true;
    engine::GameObject& root = gameObject();
    m_Animator = root.GetComponentInChildren<engine::Animator>(true);
    if (m_Animator) m_AnimationEvent = m_Animator->gameObject().GetComponent<AnimationEvent>();
    m_Common = root.GetComponentInChildren<CharacterCommon>(true);
    m_Agent = root.GetComponent<engine::NavMeshAgent>();
    m_Rigidbody = root.GetComponent<engine::Rigidbody>();
    m_Capsule = root.GetComponent<engine::CapsuleCollider>();
    m_Body = root.GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
    startFx = ChildParts::Named<engine::ParticleSystem>(root, kStartFx);
    helmetViking = ChildParts::Named<engine::Renderer>(root, kHelmetViking);
    helmetVikingGold = ChildParts::Named<engine::Renderer>(root, kHelmetVikingGold);
    crown = ChildParts::Named<engine::Renderer>(root, kCrown);
    crownGold = ChildParts::Named<engine::Renderer>(root, kCrownGold);
    chair = ChildParts::Named<engine::Renderer>(root, kChair);
    shadow = ChildParts::Named<engine::Renderer>(root, kShadow);
}

// Falls back to the pool, so it can be used before DoStart has stored m_Game.
Quenzo::Game& BaseCharacter::game() const { return m_Game ? *m_Game : *Quenzo::Pool::Get<Quenzo::Game>(); }

// Null until DoStart has found the controller; SeekTarget gives up in that case. The lists are
// named from the player's side, so an enemy looks through listAlly.
const UnitList* BaseCharacter::OpponentList() const {
    GameController* gc = m_Controller.Get();
    if (!gc) return nullptr;
    return isEnemy ? &gc->listAlly : &gc->listEnemy;
}

// ---- statistics -------------------------------------------------------------------------------

float BaseCharacter::TalentMultiplier(TalentType type) const {
    // Talents belong to the player's side: an enemy gets the neutral factor 1, as does a unit
    // without a controller.
    if (isEnemy) return 1.0f;
    GameController* gc = m_Controller.Get();
    return gc ? gc->talents().GetTalentMultiplier(type) : 1.0f;
}

float BaseCharacter::TalentUpgradeHpMultiplier() const {
    // Each weapon type other than Melee takes the range talent; the attack and attack speed
    // versions below split the same way.
    return TalentMultiplier(CharacterWeaponType() == ::CharacterWeaponType::Melee ? TalentType::HitPointMelee
                                                                                  : TalentType::HitPointRange);
}

float BaseCharacter::TalentUpgradeAttackMultiplier() const {
    return TalentMultiplier(CharacterWeaponType() == ::CharacterWeaponType::Melee ? TalentType::AttackMelee
                                                                                  : TalentType::AttackRange);
}

float BaseCharacter::TalentUpgradeAttackSpeedMultiplier() const {
    return TalentMultiplier(CharacterWeaponType() == ::CharacterWeaponType::Melee ? TalentType::AttackSpeedMelee
                                                                                  : TalentType::AttackSpeedRange);
}

float BaseCharacter::DamageDealToEnemy() const {
    // Without a config the attack counts as 0, so the unit can be asked for its damage before
    // DoStart.
    const float attack = characterConfig ? characterConfig->attack : 0.0f;
    return UnitRules::DamageDealt(attack, damageScale, TalentUpgradeAttackMultiplier(), IsBossUnit, damageBossScale,
                                  isEnemy, damageScaleByLimitEnemy);
}

bool BaseCharacter::IsRangeUnit() const {
    const auto c = CharacterClass();
    return c == ::CharacterClass::RockThrower || c == ::CharacterClass::GrenadeThrower;
}

bool BaseCharacter::IsUnitTier6To10() const { return characterGroupTier >= CharacterGroupTier::Tier6; }

void BaseCharacter::SetIsBigUnit(bool big) {
    m_IsBigUnit = big;
    // A boss records the flag but keeps its scale, which ApplyBossScaling derives from baseScale.
    if (IsBossUnit) return;
    const float s = big ? 0.4f : 0.3f;
    transform().SetLocalScale({s, s, s});
}

void BaseCharacter::SetScaleByLimitEnemy(float scaleHp, float scaleDamage) {
    // Scales the hit points present at the call and rounds down: 105 x 0.5 gives 52. maxHitPoint
    // is not touched, and DoStart and StartFight both refill hitPoint from the config, so the
    // order of calls matters. The damage factor stays until ResetCharacter puts it back to 1.
    hitPoint = std::floor(hitPoint * scaleHp);
    damageScaleByLimitEnemy = scaleDamage;
}

// ---- materials --------------------------------------------------------------------------------

engine::MaterialRef BaseCharacter::BodyMaterial(CharacterMaterialsValue::State state) const {
    if (!materials) return nullptr;
    return materials->ForUnit(state, isEnemy, characterGroupTier);
}

engine::MaterialRef BaseCharacter::AliveMaterial() const {
    // The bonus boss is gold whatever its side or tier; other units go through the lookup by
    // state, side and tier.
    if (IsBonusBossUnit && materials) return materials->bonusGold;
    return BodyMaterial(CharacterMaterialsValue::State::Alive);
}

engine::MaterialRef BaseCharacter::HurtMaterial() const {
    if (IsBonusBossUnit && materials) return materials->bonusGoldHurt;
    return BodyMaterial(CharacterMaterialsValue::State::Hurt);
}

void BaseCharacter::SetBodyMaterial(const engine::MaterialRef& material) { SetMaterial(m_Body, material); }

void BaseCharacter::ShowGoldSplash(bool shown) {
    if (CharacterCommon* common = m_Common.Get()) CharacterCommon::SetShown(common->goldSplashEffect.Get(), shown);
}

// ---- start and update -------------------------------------------------------------------------

void BaseCharacter::DoStart() {
    FindParts();
    m_Controller = Controllers::Get<GameController>();
    m_Game = Quenzo::Pool::Get<Quenzo::Game>();
    // Ends a walk-in left over from an earlier use, which would keep moving the unit.
    moveToBattleAreaTween.Kill();
    isActive = false;
    if (AnimationEvent* relay = m_AnimationEvent.Get()) relay->baseCharacter = this;
    SetIdle();
    // Allies are left as they are here; SetVisualUnit picks their material and keeps it in
    // normalMat.
    if (isEnemy) SetBodyMaterial(AliveMaterial());
    // Must come before the hit points below, which are read from it. With no config the unit
    // starts at 0.
    characterConfig = game().GetUnitTypeData(CharacterClass(), characterGroupTier);
    // The agent stays off until StartFight, because an enabled agent would compete with the
    // walk-in tween for the transform.
    if (engine::NavMeshAgent* agent = m_Agent.Get()) agent->SetEnabled(false);
    maxHitPoint = hitPoint = (characterConfig ? characterConfig->hitPoint : 0.0f) * TalentUpgradeHpMultiplier();
    if (engine::Renderer* s = shadow.Get()) {
        // Zero marks the first start. The shadow's place and size are taken only then, because
        // DoUpdate rewrites its scale each frame and a later reading would take the shrunken value
        // as the base.
        if (shadowBaseScale == 0.0f) {
            s->transform().SetParent(&transform(), true);
            shadowLocalPos = s->transform().localPosition();
            shadowBaseScale = s->transform().localScale().y;
        }
        s->gameObject().SetActive(true);
    }
    // Other units start as no target, and SeekTarget passes over them until isCanTarget is set.
    isCanTarget = IsBossUnit || IsBonusBossUnit;
}

void BaseCharacter::DoUpdate() {
    const float dt = engine::Time::deltaTime();
    if (engine::Renderer* s = shadow.Get()) {
        s->transform().SetLocalPosition(shadowLocalPos);
        // The shadow shrinks with height: full size at y = 0, half at y = 1, a quarter at y = 3.
        // This stands before the early return, so a unit thrown into the air while stunned still
        // gets it.
        const float k = shadowBaseScale / (transform().position().y + 1.0f);
        s->transform().SetLocalScale({k, k, k});
    }
    // A stunned unit also skips the m_HurtTime countdown below, so its tint is frozen until it
    // lands.
    if (!IsAlive() || !isFighting || isStunning) return;

    engine::Animator* anim = m_Animator.Get();
    const Vector3 position = transform().position();
    // The rule may give no value, and then the animator keeps its last speed. The distance is
    // measured from lastPosition, so that is updated only after this line.
    if (auto walk = UnitRules::WalkAnimationSpeed(Vector3::Distance(position, lastPosition), dt); walk && anim)
        anim->SetFloat(Anim().speed, *walk);
    lastPosition = position;

    if (BaseCharacter* target = currentMoveTarget.Get()) {
        const Vector3 toTarget = target->transform().position() - position;
        const Vector3 forward = UnitRules::RotateTowards(transform().forward(), toTarget, dt);
        // A zero vector has no direction to look along, so the unit keeps its rotation in that
        // case.
        if (forward.SqrMagnitude() > 0.0f) transform().SetRotation(engine::Quaternion::LookRotation(forward));
    }

    // The length of the controller's first clip is needed to fit the attack animation to
    // secondPerAttack, hence the checks for a controller and at least one clip.
    if (anim && anim->hasController() && !anim->runtimeAnimatorController()->clips.empty() && characterConfig) {
        const float clipLength = anim->runtimeAnimatorController()->clips.front().length;
        // Written each frame because speedMultiply can change in mid-fight, through boss scaling
        // or hits on a bonus boss.
        anim->SetFloat(Anim().attackSpeed,
                       UnitRules::AttackAnimationSpeed(speedMultiply, TalentUpgradeAttackSpeedMultiplier(), clipLength,
                                                       characterConfig->secondPerAttack));
    }

    // Runs after the animator was fed, so a new speedMultiply reaches the animation one frame
    // later.
    if (IsBossUnit && game().isBossScaleByHP && !IsBonusBossUnit) ApplyBossScaling();
    if (game().isHaveUnitTakeDamageEffect) ApplyHurtTint();
    // Runs on below zero on purpose: TakeDamage reads the negative part as the pause between two
    // tints.
    m_HurtTime -= dt;
}

void BaseCharacter::ApplyBossScaling() {
    const auto s = UnitRules::BossScale(hitPoint, maxHitPoint);
    damageScale = s.damageScale;
    // Speed and size are worked out from the values stored by StartFight, not from the current
    // ones, so calling this each frame does not compound the factor.
    speedMultiply = s.level * baseSpeedMultiply;
    transform().SetLocalScale(baseScale * s.sizeFactor);
}

void BaseCharacter::ApplyHurtTint() {
    engine::Renderer* body = m_Body.Get();
    if (!body) return;
    // An ally returns to the normalMat chosen by SetVisualUnit; enemies and the bonus boss look
    // their material up anew.
    const engine::MaterialRef alive = isEnemy || IsBonusBossUnit ? AliveMaterial() : normalMat;
    const engine::MaterialRef wanted = m_HurtTime > 0.0f ? HurtMaterial() : alive;
    // Assigned only on a change, since this runs each frame.
    if (body->sharedMaterial() != wanted) body->SetSharedMaterial(wanted);
}

void BaseCharacter::SeekTarget() {
    BaseCharacter* target = currentMoveTarget.Get();
    // A living target is kept even if another opponent comes closer; the search runs only when the
    // target is gone or dead.
    if (!target || !target->IsAlive()) {
        const UnitList* opponents = OpponentList();
        if (!opponents) return;
        const int best = UnitRules::NearestIndex(
            opponents->items(), transform().position(),
            [](const Handle<BaseCharacter>& u) { return u && u->IsAlive() && u->isCanTarget; },
            [](const Handle<BaseCharacter>& u) { return u->transform().position(); });
        // A negative index means that no opponent is alive and targetable. The old target then
        // stays in place and the next call searches again.
        if (best < 0) return;
        currentMoveTarget = opponents->items()[static_cast<size_t>(best)];
    }
    // With a target found, a dispatched unit that can itself be targeted stops its walk-in, which
    // would otherwise go on pulling it towards centerPos.z.
    if (isActive && isCanTarget) moveToBattleAreaTween.Kill();
}

// ---- dispatch and fight -----------------------------------------------------------------------

void BaseCharacter::MoveToBattleArea() {
    isActive = true;
    // A boss does not walk in: it counts as fighting from its dispatch, before StartFight, and
    // plays the win animation.
    if (IsBossUnit) {
        isFighting = true;
        Celebrate();
    } else {
        const Vector2Class range = Quenzo::Pool::Get<SkarvelTimeConfig>()->timeMoveToCenter;
        // This is 0.7 of the middle of the range: 2 to 4 seconds gives 6 x 0.35 = 2.1, where the
        // middle is 3.
        const float predicted = (range.x + range.y) * 0.35f;
        if (IRoadBoxPredictor* predictor = Quenzo::Pool::Get<RoadBoxPredictorRef>()->Get())
            predictor->SetTimeMoveToCenter(predicted);
        // With the enemy AI on, enemies take exactly the time given to the predictor, at constant
        // speed, so that a position worked out from it holds along the way. Other units draw a
        // random time and slow down towards the end.
        const bool exact = isEnemy && game().isEnemyAI;
        const float time = exact ? predicted : engine::Random::Range(range.x, range.y);
        moveToBattleAreaTween.Kill();
        moveToBattleAreaTween = engine::Tweens::MoveZ(transform(), centerPos.z, time)
                                    .SetEase(exact ? engine::Ease::Linear : engine::Ease::OutQuad);
        // Cleared when it completes or is killed; a later walk-in keeps its own.
        Handle<BaseCharacter> self(this);
        // The raw pointer serves only to tell this tween from a later one; it is compared and
        // never dereferenced. The handle covers a unit destroyed before the callback runs.
        const auto* core = moveToBattleAreaTween.core().get();
        moveToBattleAreaTween.OnKill([self, core] {
            if (BaseCharacter* u = self.Get())
                if (u->moveToBattleAreaTween.core().get() == core) u->moveToBattleAreaTween = {};
        });
        SetRunning();
    }
    // Pace for the walk-in only; StartFight sets both values again.
    speedMultiply = baseSpeedMultiply = isEnemy ? 1.0f : 1.25f;
    const auto c = CharacterClass();
    if (c == ::CharacterClass::BossPunchMan || c == ::CharacterClass::BossGiantTanker ||
        c == ::CharacterClass::BossBatMan)
        engine::Log::Info("speedMultiplyBoss:" + std::to_string(speedMultiply));
    if (engine::Animator* anim = m_Animator.Get()) {
        anim->SetFloat(Anim().attackSpeed, speedMultiply);
        // A starting value: once the unit fights, DoUpdate replaces it with one taken from the
        // distance really covered.
        anim->SetFloat(Anim().speed, 2.0f);
    }
}

void BaseCharacter::StartFight(float barPercentage, StrengthBarType type, float multiplier) {
    isStunning = false;
    totalDamageTaken = 0.0f;
    damageMultiplier = multiplier;
    // Refills to full and asks for the talent again, so a level gained since DoStart counts from
    // here.
    maxHitPoint = hitPoint = (characterConfig ? characterConfig->hitPoint : 0.0f) * TalentUpgradeHpMultiplier();
    isFighting = true;
    // Off since DoStart; from here the agent can steer the unit.
    if (engine::NavMeshAgent* agent = m_Agent.Get()) agent->SetEnabled(true);
    listCloseEnemy.clear();
    SetRunning();
    if (isEnemy) {
        speedMultiply = game().isPlayFakePvp ? 1.25f : 1.0f;
    } else {
        // The strength bar sets the pace of allies only, from 0.8 for Oops to 2.0 for Perfect.
        // There is no default, so a type not listed leaves speedMultiply as it was.
        switch (type) {
            case StrengthBarType::Oops: speedMultiply = 0.8f; break;
            case StrengthBarType::Good: speedMultiply = 1.1f; break;
            case StrengthBarType::Great: speedMultiply = 1.25f; break;
            case StrengthBarType::Awesome: speedMultiply = 1.5f; break;
            case StrengthBarType::Perfect: speedMultiply = 2.0f; break;
        }
    }
    strengthBarType = type;
    // The speed and scale at this moment become the base for ApplyBossScaling, so this has to
    // follow the switch above and any resizing of the unit.
    baseSpeedMultiply = speedMultiply;
    baseScale = transform().localScale();
    damageScale = 1.0f;
    if (!isEnemy && type == StrengthBarType::Perfect) PlayStartFx();
}

void BaseCharacter::ContinueFight() {
    // Only units that were dispatched take up the fight again; those still waiting stay out.
    isFighting = isActive;
    // baseSpeedMultiply is left alone, so a boss that scales by hit points goes back to its own
    // speed at the next update.
    speedMultiply = isEnemy ? 1.0f : 1.5f;
    if (engine::Animator* anim = m_Animator.Get()) {
        anim->SetFloat(Anim().attackSpeed, speedMultiply);
        anim->SetFloat(Anim().speed, 2.0f);
    }
    SetRunning();
}

void BaseCharacter::Celebrate() { AnimTrigger(Anim().win, true); }

// ---- damage and death -------------------------------------------------------------------------

void BaseCharacter::TakeDamage(float damage) {
    // A dead unit takes no more damage: a second death would call onDead (kill, gold) again.
    if (!IsAlive()) return;
    GameController* gc = m_Controller.Get();
    // Hits are dropped whole while the unit is stunned or the game is over: no effect, no damage
    // counted, no gold.
    if (isStunning || (gc && gc->currentGameState == GameController::GameState::GameOver)) return;

    if (gc)
        if (CharacterEffects* effects = gc->characterEffects())
            effects->Play(0, transform().position() + Vector3::Up() * 0.5f);

    // Kept because the boss's splash money depends on the hit points both before and after this
    // hit.
    const float before = hitPoint;
    // A bonus boss loses no hit points, so hits do not kill it; totalDamageTaken alone drives its
    // gold and strength.
    if (!IsBonusBossUnit) hitPoint -= damage;
    totalDamageTaken += damage;

    // The ratio is not limited here: a hit of 30 on 10 of 100 hit points passes -0.2.
    if (CharacterCommon* common = m_Common.Get())
        if (HeathBar* bar = common->heathBar.Get()) bar->SetPercentage(hitPoint / maxHitPoint);

    const BaseGameConfig& config =
        gc && gc->baseGameConfig ? *gc->baseGameConfig : *Quenzo::Pool::Get<BaseGameConfig>();
    const float hurtColorTime = config.hurtColorTime;
    // A new tint starts only after the timer has run from +hurtColorTime down to -hurtColorTime.
    // With 0.1 the body is tinted for 0.1 s and then plain for at least 0.1 s, so rapid hits
    // flicker instead of holding the colour.
    if (m_HurtTime <= -hurtColorTime) m_HurtTime = hurtColorTime;

    if (IsBossUnit && game().isHasBossMoneySplash && characterConfig) {
        const int64_t money = UnitRules::BossSplashMoney(before, hitPoint, maxHitPoint, characterConfig->bounty,
                                                         TalentMultiplier(TalentType::MoreGoldIncrease));
        // The splash is shown only if the money can be credited as well, which takes a controller.
        if (money > 0 && gc) {
            ShowGoldSplash(true);
            gc->AddTempMoney(money);
        }
    }

    if (IsBonusBossUnit && gc && gc->bonusBossConfig) {
        const BonusBossConfig& bonus = *gc->bonusBossConfig;
        const int64_t due = UnitRules::BonusBossGoldDue(totalDamageTaken, bonus.damagePerGold,
                                                        TalentMultiplier(TalentType::MoreGoldIncrease));
        // The rule returns the whole sum owed for all damage so far, so only the part above
        // currentLevelMoney is added: with 30 due and 25 there, 5 more. This keeps repeated hits
        // from paying the same damage twice.
        const int64_t more = due - gc->currentLevelMoney();
        if (more > 0) {
            ShowGoldSplash(true);
            gc->AddTempMoney(more);
        }
        if (!bonus.damageAttackSpeedMultiplier.empty()) {
            const engine::Vector2 strength =
                UnitRules::BonusBossStrength(bonus.damageAttackSpeedMultiplier, totalDamageTaken);
            // The pair holds the damage factor in x and the speed factor in y. Both are replaced,
            // not multiplied, on each hit.
            damageScale = strength.x;
            speedMultiply = strength.y;
        }
    }

    // Written as a negation so that exactly 0 counts as dead, and so does a value that is not a
    // number.
    if (!(hitPoint > 0.0f)) SetDead();
}

// Shared by both ways of dying. onDead is called last, so its listener finds the agent, collider,
// gold splash and shadow already switched off.
void BaseCharacter::EnterDeath() {
    if (engine::NavMeshAgent* agent = m_Agent.Get()) agent->SetEnabled(false);
    if (engine::CapsuleCollider* capsule = m_Capsule.Get()) capsule->SetEnabled(false);
    ShowGoldSplash(false);
    SetBodyMaterial(BodyMaterial(CharacterMaterialsValue::State::Dead));
    if (engine::Renderer* s = shadow.Get()) s->gameObject().SetActive(false);
    if (onDead) onDead();
}

void BaseCharacter::SetDead() {
    isDeadByTrain = false;
    if (engine::Animator* anim = m_Animator.Get()) {
        anim->SetBool(Anim().isDead, true);
        anim->SetTrigger(Anim().dead);
        anim->SetInteger(Anim().deadStyle, engine::Random::Range(0, 4));
    }
    EnterDeath();
    // The body keeps its dead material for 1 s before it turns flat, and the animator runs 3 s so
    // that the fall can play out. The ids are kept so that Revive can cancel both calls.
    m_FlatCall = Invoke(1.0f, [this] { TurnIntoFlat(); });
    m_AnimatorOffCall = Invoke(3.0f, [this] { TurnOffAnimator(); });
}

void BaseCharacter::SetDeadImmediate(bool isUnder, engine::GameObject* train) {
    // Keeps a unit that is already dead from being counted and reported through onDead a second
    // time.
    if (!IsAlive()) return;
    // Set directly instead of through TakeDamage, so stun does not protect the unit, a bonus boss
    // dies too, and no splash money is paid.
    hitPoint = 0.0f;
    isFighting = false;
    isDeadByTrain = true;
    engine::Animator* anim = m_Animator.Get();
    float animatorOffAfter = 2.0f;
    const int style = game().deadByCarAnim;
    if (style == 1 || style == 2) {
        if (anim) {
            anim->SetBool(Anim().isDead, true);
            anim->SetTrigger(Anim().dead);
            anim->SetInteger(Anim().deadStyle, 1);
        }
        const Vector3 e = transform().eulerAngles();
        // Turned only when the two flags agree: an enemy with isUnder true, or an ally with it
        // false. The rest keep their heading.
        if (style == 1 && isEnemy == isUnder) transform().SetEulerAngles({e.x, 180.0f, e.z});
        // Here the side alone decides: enemies turn to -90 degrees and allies to 90.
        if (style == 2) transform().SetEulerAngles({e.x, isEnemy ? -90.0f : 90.0f, e.z});
    } else {
        // With other values no fall is played: the animator is held at speed 0 on the last frame
        // of the falling clip, so the body lies down at once and the animator can go off after 1 s
        // instead of 2.
        if (anim) {
            anim->speed = 0.0f;
            anim->Play(Anim().fallingBackDeath, 0, 1.0f);
        }
        animatorOffAfter = 1.0f;
    }
    EnterDeath();
    GameController* gc = m_Controller.Get();
    if (!isEnemy && gc) {
        // Stands after EnterDeath, so onDead has already run when IsLastAlly is asked.
        gc->tempKillByTrain += 1;
        if (gc->IsLastAlly()) gc->ShowTxtResultSendAlly();
    }
    // Flat at once, without the 1 s wait of SetDead, so there is no flat call for Revive to
    // cancel.
    TurnIntoFlat();
    m_AnimatorOffCall = Invoke(animatorOffAfter, [this] { TurnOffAnimator(); });
    // Raised only for an ally, and only as long as the player's record does not mark this tutorial
    // as shown.
    if (game().isHaveTutTrain && !Quenzo::Pool::Get<Quenzo::PlayerSecret>()->isShowTutTrain && !isEnemy)
        Quenzo::Events::RaiseShowTutTrain(&gameObject(), train);
}

void BaseCharacter::TurnIntoFlat() {
    SetBodyMaterial(BodyMaterial(CharacterMaterialsValue::State::Flat));
    // The worn items take the same material as in SetItemDisableMerge; SetItemNormal undoes it
    // when the unit is revived or reset.
    if (!materials) return;
    for (const auto* item : {&helmetViking, &helmetVikingGold, &crown, &crownGold, &chair})
        SetMaterial(*item, materials->allyDisableMerge);
}

void BaseCharacter::Revive() {
    // A revival within the first seconds of death would otherwise still turn flat and lose its
    // animator (and never strike again).
    CancelInvoke(m_FlatCall);
    CancelInvoke(m_AnimatorOffCall);
    // Comes back with full hit points, not with what was left before the last hit.
    maxHitPoint = hitPoint = (characterConfig ? characterConfig->hitPoint : 0.0f) * TalentUpgradeHpMultiplier();
    // isFighting is not touched here. After a death by train it is false, and ContinueFight sets
    // it again from isActive.
    isActive = true;
    if (engine::Animator* anim = m_Animator.Get()) {
        anim->SetEnabled(true);
        // isDead has to be cleared along with the run trigger, since both ways of dying can leave
        // it set in the animator.
        anim->SetBool(Anim().isDead, false);
        anim->SetTrigger(Anim().run);
    }
    if (engine::NavMeshAgent* agent = m_Agent.Get()) agent->SetEnabled(true);
    if (engine::CapsuleCollider* capsule = m_Capsule.Get()) capsule->SetEnabled(true);
    SetBodyMaterial(AliveMaterial());
    SetItemNormal();
}

// ---- end and reuse ----------------------------------------------------------------------------

void BaseCharacter::OnGameOver() {
    moveToBattleAreaTween.Kill();
    isFighting = false;
    ShowGoldSplash(false);
    // Ordinary units stop and celebrate; the bonus boss goes on to run for its exit.
    if (!IsBonusBossUnit) {
        Celebrate();
        return;
    }
    SetRunning();
    // The run trigger is set again after 1, 2 and 3 s. These ids are not kept, so they end early
    // only through CancelAllInvokes in ResetCharacter.
    for (float delay : {1.0f, 2.0f, 3.0f}) Invoke(delay, [this] { SetRunning(); });
    if (engine::NavMeshAgent* agent = m_Agent.Get()) {
        agent->speed = 5.0f;
        GameController* gc = m_Controller.Get();
        if (gc && gc->bonusBossRunaway) agent->SetDestination(gc->bonusBossRunaway->transform().position());
    }
}

void BaseCharacter::OnSetDestroy() {
    // Stops the tweens and drops both callbacks, so that nothing from this battle reaches out
    // through the unit once it is put away. Calls still pending from Invoke are cancelled later,
    // in ResetCharacter.
    if (CharacterCommon* common = m_Common.Get())
        if (EffectCoinSprite* coin = common->effectCoinSprite.Get()) coin->moveSequence.Kill();
    moveToBattleAreaTween.Kill();
    exploseTween.Kill();
    isCanTarget = isActive = false;
    onDead = nullptr;
    onIsInBattleArea = nullptr;
}

// Undoes what a battle leaves on the unit so that it can serve again. Hit points and config are
// left to the next DoStart, and isStunning to StartFight.
void BaseCharacter::ResetCharacter(const BaseCharacter& characterTemplate) {
    FindParts();
    engine::Animator* anim = m_Animator.Get();
    if (anim) anim->ResetParameters();

    // SetVisualUnit, SetIsBigUnit and boss scaling all overwrite the scale, so the template is the
    // source for the original size.
    transform().SetLocalScale(characterTemplate.transform().localScale());
    IsBonusBossUnit = false;
    // A flat or animator-off call left from the last death would otherwise hit the unit in its
    // next life. The stored ids are cleared because they no longer name a pending call.
    CancelAllInvokes();
    m_FlatCall = m_AnimatorOffCall = 0;
    listCloseEnemy.clear();
    currentMoveTarget.Reset();
    if (engine::CapsuleCollider* capsule = m_Capsule.Get()) capsule->SetEnabled(true);
    m_HurtTime = 0.0f;

    if (anim) {
        anim->applyRootMotion = true;
        anim->keepAnimatorStateOnDisable = true;
        // Brings the model back over its root, from which animation may have moved it. Root motion
        // ends switched off, so clips do not shift the unit.
        anim->transform().SetLocalPosition(Vector3::Zero());
        anim->applyRootMotion = false;
        anim->SetEnabled(true);
        // A death by train can leave the speed at 0, which would freeze the idle animation started
        // below.
        anim->speed = 1.0f;
        anim->Play(Anim().idleDance, 0, 0.0f);
    }

    ShowGoldSplash(false);
    if (CharacterCommon* common = m_Common.Get())
        if (EffectCoinSprite* coin = common->effectCoinSprite.Get()) coin->ResetCoin();
    if (engine::ParticleSystem* fx = startFx.Get()) fx->gameObject().SetActive(false);
    SetItemNormal();
    SetPossibleMerge(CharacterMergeEffectState::DISABLE);

    moveToBattleAreaTween.Kill();
    isCanTarget = isActive = false;
    damageScaleByLimitEnemy = damageBossScale = 1.0f;
    IsNeutralTransform = false;
}

// ---- animation --------------------------------------------------------------------------------

void BaseCharacter::AnimTrigger(int hash, bool set) {
    // A trigger stays set until a transition uses it up, so passing false withdraws one that is
    // still waiting. CancelAnimIdle and CancelAnimFloating rely on this.
    engine::Animator* anim = m_Animator.Get();
    if (!anim) return;
    if (set)
        anim->SetTrigger(hash);
    else
        anim->ResetTrigger(hash);
}

void BaseCharacter::PrepareFight() { AnimTrigger(Anim().prepare, true); }
void BaseCharacter::SetIdle() { AnimTrigger(Anim().idle, true); }
void BaseCharacter::SetRunning() { AnimTrigger(Anim().run, true); }
void BaseCharacter::CancelAnimIdle() { AnimTrigger(Anim().idle, false); }
void BaseCharacter::SetFloating() { AnimTrigger(Anim().floating, true); }
void BaseCharacter::CancelAnimFloating() { AnimTrigger(Anim().floating, false); }
void BaseCharacter::TurnOffAnimator() {
    if (engine::Animator* anim = m_Animator.Get()) anim->SetEnabled(false);
}

void BaseCharacter::PlayStartFx() {
    engine::ParticleSystem* fx = startFx.Get();
    if (!fx) return;
    // The object has to be active before Play, as ResetCharacter switches it off. Stop comes first
    // so that a running effect starts over.
    fx->gameObject().SetActive(true);
    fx->Stop();
    fx->Play();
}

void BaseCharacter::StopMoveToBattleArea() { moveToBattleAreaTween.Kill(); }

// ---- looks ------------------------------------------------------------------------------------

void BaseCharacter::SetVisualUnit(::CharacterClass unitClass, CharacterGroupTier unitTier) {
    // The stand-in body's label: the class initial and the tier number, "P3".
    if (m_Body) m_Body->label = CharacterClasses::Name(unitClass).substr(0, 1) + std::to_string(static_cast<int>(unitTier) + 1);
    // A bonus boss gets only the label; its scale, worn items and normalMat are not touched.
    if (IsBonusBossUnit) return;
    using T = CharacterGroupTier;
    auto in = [unitTier](std::initializer_list<T> tiers) {
        for (T t : tiers)
            if (t == unitTier) return true;
        return false;
    };
    auto show = [](const Handle<engine::Renderer>& item, bool shown) {
        if (item) item->gameObject().SetActive(shown);
    };
    if (unitClass == ::CharacterClass::GiantTanker) {
        // Looks repeat every five tiers, with gold on the fifth of each group.
        const bool gold = in({T::Tier5, T::Tier10, T::Tier15, T::Tier20});
        show(helmetViking, !gold);
        show(helmetVikingGold, gold);
        // These defaults serve the fourth and fifth tier of each group; the branches below cover
        // the first three. Tier7, a second, gets body 0.5 and helmet 1.1, 1.4, 1.7.
        float body = 0.6f;
        Vector3 helmet{1.7f, 1.7f, 1.7f};
        if (in({T::Tier1, T::Tier6, T::Tier11, T::Tier16})) {
            body = 0.45f;
            helmet = {1.1f, 1.1f, 1.1f};
        } else if (in({T::Tier2, T::Tier7, T::Tier12, T::Tier17})) {
            body = 0.5f;
            helmet = {1.1f, 1.4f, 1.7f};
        } else if (in({T::Tier3, T::Tier8, T::Tier13, T::Tier18})) {
            body = 0.55f;
            helmet = {1.1f, 1.7f, 1.7f};
        }
        transform().SetLocalScale({body, body, body});
        for (const auto* item : {&helmetViking, &helmetVikingGold})
            if (*item) (*item)->transform().SetLocalScale(helmet);
    } else {
        // For these two classes Tier1 and Tier6 keep the scale they have; the other tiers are set
        // to 0.4.
        if ((unitClass == ::CharacterClass::BatMan || unitClass == ::CharacterClass::GrenadeThrower) &&
            !in({T::Tier1, T::Tier6}))
            transform().SetLocalScale({0.4f, 0.4f, 0.4f});
        show(crown, in({T::Tier4, T::Tier9, T::Tier14, T::Tier19}));
        show(crownGold, in({T::Tier5, T::Tier10, T::Tier15, T::Tier20}));
    }
    // normalMat is what ApplyHurtTint puts back on an ally after a hit, so it must be renewed
    // whenever the tier changes.
    normalMat = AliveMaterial();
    SetBodyMaterial(normalMat);
    // Taken after the resizing above, so that it holds the final size.
    baseScale = transform().localScale();
    damageScale = 1.0f;
}

void BaseCharacter::SetItemNormal() {
    if (!materials) return;
    SetMaterial(helmetViking, materials->itemNormal);
    SetMaterial(crown, materials->itemNormal);
    SetMaterial(helmetVikingGold, materials->itemGold);
    SetMaterial(crownGold, materials->itemGold);
    // On a GrenadeThrower the part held in chair wears the bomb material.
    SetMaterial(chair, CharacterClass() == ::CharacterClass::GrenadeThrower ? materials->bombMaterial
                                                                           : materials->itemNormal);
}

void BaseCharacter::SetItemDisableMerge() {
    if (!materials) return;
    for (const auto* item : {&helmetViking, &helmetVikingGold, &crown, &crownGold, &chair})
        SetMaterial(*item, materials->allyDisableMerge);
}

void BaseCharacter::SetPossibleMerge(CharacterMergeEffectState state) {
    CharacterCommon* common = m_Common.Get();
    // MERGED leaves both effects as they are. The other states show at most one of the two, and
    // DISABLE hides both.
    if (!common || state == CharacterMergeEffectState::MERGED) return;
    CharacterCommon::SetShown(common->possibleMergeEffect.Get(), state == CharacterMergeEffectState::POSSIBLE);
    CharacterCommon::SetShown(common->indicateMergeEffect.Get(), state == CharacterMergeEffectState::INDICATE);
}

// ---- knock-back -------------------------------------------------------------------------------

void BaseCharacter::StartExplosionTween(Vector3 startPoint, float maxBlastDistance, const BombTweenConfig& config,
                                        std::function<void()> onComplete) {
    // Nothing is thrown, yet the callback still runs, so a caller that waits for it is not left
    // hanging.
    if (isStunning || config.duration < 1e-9f) {
        if (onComplete) onComplete();
        return;
    }
    isStunning = true;
    const Vector3 position = transform().position();
    // The blast point is moved to the unit's own height, so the push is level. A unit at (3, 0,
    // 0), a blast at (1, 2, 0) and a push of 4 give direction (1, 0, 0) and landing (7, 0, 0).
    Vector3 d = (position - Vector3{startPoint.x, position.y, startPoint.z}).Normalized();
    Vector3 landing = position + d * config.pushBackDistance;
    // A landing too far from kBlastFieldPoint is replaced by a throw of the same length towards
    // that point, which keeps units near the field. The new landing is not tested again.
    if ((landing - kBlastFieldPoint).SqrMagnitude() > maxBlastDistance * maxBlastDistance) {
        d = (kBlastFieldPoint - position).Normalized();
        landing = position + d * config.pushBackDistance;
    }
    // Highest point of the arc, over the middle of the way: from (3, 0, 0) to (7, 0, 0) with
    // flyHeight 2 it is (5, 2, 0).
    const Vector3 top = (position + landing) * 0.5f + Vector3::Up() * config.flyHeight;
    Handle<BaseCharacter> self(this);
    exploseTween = engine::Tweens::Path(transform(), {top, landing}, config.duration, engine::PathType::CatmullRom, 10)
                       .SetEase(engine::Ease::Linear)
                       .OnComplete([self, onComplete = std::move(onComplete)] {
                           // The stun ends before the callback, so the callback may throw the unit
                           // again. The handle covers a unit destroyed in flight.
                           if (BaseCharacter* u = self.Get()) u->isStunning = false;
                           if (onComplete) onComplete();
                       });
}

void BaseCharacter::StartExplosion(float power, Vector3 startPosition, float radius, float upModifier, float duration,
                                   engine::ForceMode forceMode, float characterMass, float characterDrag) {
    if (isStunning) return;
    isStunning = true;
    // Physics takes over from here: an enabled agent would hold the unit to the ground, and a
    // trigger collider would pass through what it meets.
    if (engine::NavMeshAgent* agent = m_Agent.Get()) agent->SetEnabled(false);
    if (engine::CapsuleCollider* capsule = m_Capsule.Get()) capsule->isTrigger = false;
    if (engine::Rigidbody* body = m_Rigidbody.Get()) {
        body->constraints = engine::RigidbodyConstraintsNone;
        // Rotation stays frozen, so the unit flies without tumbling.
        body->constraints = engine::FreezeRotation;
        body->mass = characterMass;
        body->drag = characterDrag;
        // Must precede the force, because a kinematic body ignores forces.
        body->isKinematic = false;
        body->useGravity = true;
        body->AddExplosionForce(power, startPosition, radius, upModifier, forceMode);
    }
    // After the flight time the unit is lowered to local height 0, and only then is everything
    // changed above put back. It stays stunned, and so takes no damage, for duration plus
    // kLandSeconds.
    Invoke(duration, [this] {
        Handle<BaseCharacter> self(this);
        engine::Tweens::LocalMoveY(transform(), 0.0f, kLandSeconds).OnComplete([self] {
            BaseCharacter* u = self.Get();
            if (!u) return;
            u->isStunning = false;
            if (engine::NavMeshAgent* agent = u->m_Agent.Get()) agent->SetEnabled(true);
            if (engine::CapsuleCollider* capsule = u->m_Capsule.Get()) capsule->isTrigger = true;
            u->transform().SetLocalRotation(engine::Quaternion::Identity());
            if (engine::Rigidbody* body = u->m_Rigidbody.Get()) {
                body->constraints = engine::FreezeAll;
                body->mass = kStandingMass;
                // Kinematic again, so that physics no longer moves the unit and the agent enabled
                // above can.
                body->isKinematic = true;
                body->useGravity = false;
            }
        });
    });
}

void BaseCharacter::StartExplosion() {
    // One unit ahead and two below, so the blast throws the unit up and backwards. At the origin
    // facing +z the point is (0, -2, 1), about 2.24 away and well inside the radius of 5.
    const Vector3 from = transform().position() + transform().forward() + Vector3::Down() * 2.0f;
    StartExplosion(10.0f, from, 5.0f, 4.0f, 1.0f, engine::ForceMode::Impulse, 3.0f, 0.1f);
}
