/*
 * Fights at a distance with one reusable projectile that leaves the unit's hand, flies an arc and
 * returns. DoUpdate picks a target, moves the agent and calls StartFire, which starts the
 * animation and the LaunchProjectile coroutine; after the release wait, FlyTo builds a tween
 * sequence that ends in OnBulletHit and ResetBullet. isFiring is the gate for the whole cycle: it
 * is set when a shot starts and cleared when the projectile is back, so shots do not overlap.
 * DoStart must run before any shot, because it records the projectile's place in the hand.
 */
#include "battle/BaseCharacterRange.h"

#include "battle/CharacterEffects.h"
#include "battle/GameController.h"
#include "battle/RangedRules.h"
#include "core/RandomUtils.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Tweens.h"
#include "state/Game.h"

using engine::Handle;
using engine::Vector3;

void BaseCharacterRange::DoStart() {
    BaseCharacter::DoStart();
    if (!bullet) bullet = gameObject().GetComponentInChildren<engine::TrailRenderer>(true);
    // Captured once, while the projectile is in the hand (it is back there whenever a unit starts).
    if (engine::TrailRenderer* b = bullet.Get(); b && !bulletOldParent) {
        engine::Transform* parent = b->transform().parent();
        bulletOldParent = parent ? &parent->gameObject() : nullptr;
        bulletOriginalPosition = b->transform().localPosition();
        bulletOriginalRotation = b->transform().localEulerAngles();
    }
    // A shot cut off by StopShooting never reaches the callback that clears this flag, so a unit
    // started again has to clear it here.
    isFiring = false;
}

void BaseCharacterRange::StartFight(float barPercentage, StrengthBarType type, float multiplier) {
    BaseCharacter::StartFight(barPercentage, type, multiplier);
    // Holding the gate shut for a random time of up to one second spreads out the first shots of
    // units that start together.
    isFiring = true;
    Invoke(engine::Random::Range(0.0f, 1.0f), [this] { isFiring = false; });
}

// ---- contact ----------------------------------------------------------------------------------

void BaseCharacterRange::OnTriggerEnter(engine::Collider& other) {
    if (!IsAlive()) return;
    engine::GameObject& o = other.gameObject();
    const std::string& activeTag = game().archerActiveTag;
    // The tag comes from the game state; an empty one is ruled out first, so that a collider with
    // an empty tag cannot activate the unit.
    if (!activeTag.empty() && o.tag == activeTag && !isCanTarget) {
        isCanTarget = true;
        // Enabled before SeekTarget and before the next DoUpdate, which sets destinations only on
        // an enabled agent.
        if (engine::NavMeshAgent* agent = navMeshAgent()) agent->SetEnabled(true);
        isFighting = true;
        SeekTarget();
        if (onIsInBattleArea) onIsInBattleArea();
    }
    if (o.tag == kCarTag && !IsNeutralTransform) {
        SetDeadImmediate(transform().position().z < o.transform().position().z, &o);
        moveToBattleAreaTween.Kill();
    }
}

// ---- update -----------------------------------------------------------------------------------

void BaseCharacterRange::DoUpdate() {
    BaseCharacter::DoUpdate();
    if (!IsAlive() || !isFighting || isStunning || !isCanTarget) return;
    engine::NavMeshAgent* agent = navMeshAgent();
    const BaseCharacter* target = currentMoveTarget.Get();
    // Only a fallback: if SeekTarget then finds a target, the SetDestination below replaces this
    // point in the same update.
    if ((!target || !target->IsAlive()) && agent && agent->enabled()) agent->SetDestination(centerPos);
    SeekTarget();
    if (agent && agent->enabled()) {
        if (const BaseCharacter* t = currentMoveTarget.Get()) agent->SetDestination(t->transform().position());
        agent->speed = kFightSpeed;
    }
    StartFire();
}

void BaseCharacterRange::StartFire() {
    const BaseCharacter* target = currentMoveTarget.Get();
    // Distance is not checked: a live target can be shot at from anywhere, and how far away it is
    // only shapes the flight.
    if (!target || !target->IsAlive() || isFiring) return;
    // Set before the coroutine starts, since DoUpdate calls this method again on the next frame,
    // while the release wait is still running.
    isFiring = true;
    if (engine::Animator* anim = animator()) {
        if (!animationStance.empty()) anim->SetInteger(Anim().stance, RandomUtils::Sample(animationStance));
        anim->SetTrigger(Anim().fight);
    }
    StartCoroutine(LaunchProjectile());
}

// ---- the shot ---------------------------------------------------------------------------------

float BaseCharacterRange::AttackSpeed() const {
    const engine::Animator* anim = animator();
    // Without an animator the factor is 1, so the timing rules still get a usable value.
    return anim ? anim->GetFloat(Anim().attackSpeed) : 1.0f;
}

float BaseCharacterRange::ReleaseWait() const { return RangedRules::ReleaseWait(AttackSpeed()); }

float BaseCharacterRange::RemainingTime() const {
    const float secondPerAttack = characterConfig ? characterConfig->secondPerAttack : 0.0f;
    return RangedRules::RemainingTime(secondPerAttack, speedMultiply, AttackSpeed());
}

engine::Routine BaseCharacterRange::LaunchProjectile() {
    co_await engine::WaitForSeconds{ReleaseWait()};
    // Read after the wait, because DoUpdate may have changed the target meanwhile; the shot goes
    // to the current one. Only a missing target cancels it. One that died during the wait is still
    // shot at, and OnBulletHit then deals no damage.
    BaseCharacter* target = currentMoveTarget.Get();
    if (!target) {
        // The target is gone from the scene: there is nothing to fly to.
        ResetBullet();
        // No sequence will run to clear the flag in this case, and without this line StartFire
        // would refuse every later shot.
        isFiring = false;
        co_return;
    }
    FlyTo(*target, RemainingTime());
}

void BaseCharacterRange::FlyTo(BaseCharacter& target, float remaining) {
    // The member keeps only the newest sequence, which is enough for KillShots because isFiring
    // allows one shot at a time.
    sequence = engine::Tweens::CreateSequence();
    engine::TrailRenderer* b = bullet.Get();
    if (b) Detach(*b);
    const Vector3 from = b ? b->transform().position() : transform().position();
    const float d = Vector3::Distance(transform().position(), target.transform().position());
    const float f = RangedRules::FlightTime(d, RangedRules::kThrowSpeed, remaining);
    if (b) b->time = f;

    Handle<BaseCharacterRange> self(this);
    // ResetBullet comes first because it sets the trail time to 0 and reactivates the object; the
    // time must be set after it. It does not turn the renderer back on, hence SetEnabled, which
    // undoes Hide from the previous shot.
    sequence.AppendCallback([self, remaining] {
        BaseCharacterRange* u = self.Get();
        if (!u) return;
        u->ResetBullet();
        if (engine::TrailRenderer* t = u->bullet.Get()) {
            t->time = remaining;
            Detach(*t);
            t->SetEnabled(true);
        }
    });
    if (b) {
        // The end point is fixed at launch, one unit above the target's position; a target that
        // moves on is not followed by the projectile.
        const Vector3 to = target.transform().position() + Vector3::Up();
        // The control point sits d above the midpoint. From (0, 1, 0) to (0, 1, 10) with d = 10 it
        // is (0, 11, 5); the curve does not reach it but peaks at about y = 5.4, two thirds of the
        // way through the flight time.
        const Vector3 top = (from + to) * 0.5f + Vector3::Up() * d;
        // Cubic Bezier: the end point, then the control points next to the start (P1 = P0) and the end.
        sequence.Append(engine::Tweens::Path(b->transform(), {to, from, top}, f, engine::PathType::CubicBezier, 10)
                            .SetEase(engine::Ease::Linear));
    } else {
        // Keeps the same delay without a projectile, so damage arrives after the same flight time.
        sequence.AppendInterval(f);
    }
    sequence.AppendCallback([self] {
        if (BaseCharacterRange* u = self.Get()) u->OnBulletHit();
    });
    sequence.AppendCallback([self] {
        if (BaseCharacterRange* u = self.Get()) u->ResetBullet();
    });
    // Comes last, so the next shot cannot start before the projectile is back in the hand.
    sequence.AppendCallback([self] {
        if (BaseCharacterRange* u = self.Get()) u->isFiring = false;
    });
    sequence.Play();
}

void BaseCharacterRange::OnBulletHit() {
    // Damage goes to the unit's target at the moment of impact, even if that changed during the
    // flight. If there is none, the next callback still returns the projectile.
    BaseCharacter* target = currentMoveTarget.Get();
    if (!target) return;
    if (target->IsAlive())
        target->TakeDamage(DamageDealToEnemy());
    else
        Celebrate();
    engine::TrailRenderer* b = bullet.Get();
    Vector3 at = b ? b->transform().position() : target->transform().position();
    // Puts the impact effect at ground height, whatever the height of the projectile.
    at.y = 0.0f;
    if (GameController* gc = gameController())
        if (CharacterEffects* effects = gc->characterEffects()) effects->Play(3, at);
    if (b) Hide(*b);
}

void BaseCharacterRange::ResetBullet() {
    if (engine::TrailRenderer* b = bullet.Get()) ReturnToHand(*b);
}

void BaseCharacterRange::Detach(engine::TrailRenderer& trail) { trail.transform().SetParent(nullptr, true); }

void BaseCharacterRange::ReturnToHand(engine::TrailRenderer& trail) const {
    trail.time = 0.0f;
    trail.gameObject().SetActive(true);
    engine::GameObject* parent = bulletOldParent.Get();
    engine::Transform& t = trail.transform();
    // Keeping its world scale: out of the hand it took the unit's scale, back in it it is the hand's.
    t.SetParent(parent ? &parent->transform() : nullptr, true);
    // The local values were recorded relative to the hand, so they are applied only after the
    // parent is restored.
    t.SetLocalPosition(bulletOriginalPosition);
    t.SetLocalEulerAngles(bulletOriginalRotation);
}

void BaseCharacterRange::Hide(engine::TrailRenderer& trail) {
    trail.gameObject().SetActive(false);
    // ReturnToHand reactivates the object but not this renderer, so the trail stays undrawn in the
    // hand until the next launch.
    trail.SetEnabled(false);
}

// ---- end, revive, destroy ---------------------------------------------------------------------

void BaseCharacterRange::KillShots() { sequence.Kill(); }

void BaseCharacterRange::StopShooting() {
    // Covers both halves of a shot: the coroutine that may still be waiting for the release, and
    // the sequence already in flight. The projectile is put back here because a stopped shot does
    // not do it itself.
    StopAllCoroutines();
    KillShots();
    ResetBullet();
}

void BaseCharacterRange::OnGameOver() {
    BaseCharacter::OnGameOver();
    StopShooting();
}

void BaseCharacterRange::OnSetDestroy() {
    BaseCharacter::OnSetDestroy();
    StopShooting();
}

void BaseCharacterRange::ContinueFight() {
    BaseCharacter::ContinueFight();
    StopShooting();
    // StopShooting leaves the gate as it was; if a shot was cut off, the revived unit could not
    // fire again without this.
    isFiring = false;
}

void BaseCharacterRange::Celebrate() {
    BaseCharacter::Celebrate();
    // Only the projectile is reset, not the sequence: OnBulletHit can call this from inside the
    // sequence, whose last callback must still clear isFiring.
    ResetBullet();
}
