/*
 * Turns collider contacts into blows and blows into damage. Trigger callbacks maintain the contact
 * lists, PerformHit picks a stance and starts the attack animation, and the animation's events
 * come back through OnAnimationEventReceived to deal damage or start the next blow. isPerformHit
 * links the two sides: it is set when a blow starts and cleared by the next event, so
 * OnTriggerStay does not restart a blow under way. SeekTarget refreshes the animator's target data
 * and the agent's speed, while DoUpdate steers the agent. DoStart must run first, since it
 * connects the animation events.
 */
#include "battle/BaseCharacterMelee.h"

#include <algorithm>

#include "battle/AnimationEvent.h"
#include "core/RandomUtils.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "state/Game.h"

using engine::Handle;

// Compares resolved pointers, so a null unit would match a handle that no longer resolves; callers
// pass a pointer they have already checked.
bool BaseCharacterMelee::Contains(const std::vector<Handle<BaseCharacter>>& list, const BaseCharacter* unit) {
    return std::any_of(list.begin(), list.end(), [unit](const Handle<BaseCharacter>& h) { return h.Get() == unit; });
}

void BaseCharacterMelee::Erase(std::vector<Handle<BaseCharacter>>& list, const BaseCharacter* unit) {
    std::erase_if(list, [unit](const Handle<BaseCharacter>& h) { return h.Get() == unit; });
}

void BaseCharacterMelee::DoStart() {
    BaseCharacter::DoStart();
    // The callback holds a handle instead of a raw pointer, so an event that arrives when the unit
    // no longer resolves is dropped.
    if (AnimationEvent* relay = animationEvent())
        relay->onAnimationEvent = [self = Handle<BaseCharacterMelee>(this)](int e) {
            if (BaseCharacterMelee* unit = self.Get()) unit->OnAnimationEventReceived(e);
        };
}

void BaseCharacterMelee::StartFight(float barPercentage, StrengthBarType type, float multiplier) {
    BaseCharacter::StartFight(barPercentage, type, multiplier);
    // The first two blows after this call are normal ones, even if the previous fight ended with
    // the count at 2.
    m_HitToAoe = 0;
    SeekTarget();
}

// ---- contact ----------------------------------------------------------------------------------

void BaseCharacterMelee::OnTriggerEnter(engine::Collider& other) {
    if (!IsAlive()) return;
    engine::GameObject& o = other.gameObject();
    if (o.tag == kBattleAreaTag && !isCanTarget) {
        // The agent and both flags must be on before the calls below: SeekTarget returns early
        // while the agent is disabled, and PerformHit does nothing while isFighting is false.
        if (engine::NavMeshAgent* agent = navMeshAgent()) agent->SetEnabled(true);
        isCanTarget = isFighting = true;
        listCloseEnemy.insert(listCloseEnemy.end(), listCloseEnemyRunIn.begin(), listCloseEnemyRunIn.end());
        listCloseEnemyRunIn.clear();
        SeekTarget();
        if (onIsInBattleArea) onIsInBattleArea();
        if (!listCloseEnemy.empty())
            PerformHit();
        else
            Celebrate();
    }
    if (o.tag == kCarTag) {
        // The first argument is true when the unit's z is below the car's: a unit at z = -4 hit by
        // a car at z = -2 passes true.
        if (!IsNeutralTransform) SetDeadImmediate(transform().position().z < o.transform().position().z, &o);
        moveToBattleAreaTween.Kill();
        return;
    }
    BaseCharacter* u = o.GetComponent<BaseCharacter>();
    if (!u || !IsOpponent(*u) || !u->IsAlive()) return;
    if (isCanTarget) {
        // An opponent that is still walking in is recorded as a contact, but it becomes the move
        // target only once it is targetable itself.
        if (!Contains(listCloseEnemy, u)) listCloseEnemy.emplace_back(u);
        if (u->isCanTarget) currentMoveTarget = u;
        PerformHit();
        SeekTarget();
    } else if (!Contains(listCloseEnemyRunIn, u)) {
        listCloseEnemyRunIn.emplace_back(u);
    }
}

void BaseCharacterMelee::OnTriggerStay(engine::Collider& other) {
    // Gives a second chance to contacts whose enter report started no blow, for example because
    // the opponent was not yet targetable. The collider need not be an opponent, since PerformHit
    // looks for a targetable one in listCloseEnemy.
    if (!IsAlive() || isPerformHit) return;
    const std::string& tag = other.gameObject().tag;
    if (tag == kBattleAreaTag || tag == kCarTag) return;
    PerformHit();
    SeekTarget();
}

void BaseCharacterMelee::OnTriggerExit(engine::Collider& other) {
    if (!IsAlive() || !isFighting) return;
    BaseCharacter* u = other.gameObject().GetComponent<BaseCharacter>();
    if (u) {
        Erase(listCloseEnemy, u);
        Erase(listCloseEnemyRunIn, u);
    }
    // The unit that left may have been the last contact, so the contact count and the walking
    // speed have to be worked out again.
    SeekTarget();
}

bool BaseCharacterMelee::HasTargetableContact() const {
    return std::any_of(listCloseEnemy.begin(), listCloseEnemy.end(), [](const Handle<BaseCharacter>& h) {
        const BaseCharacter* u = h.Get();
        return u && u->IsAlive() && u->isCanTarget;
    });
}

// ---- blows ------------------------------------------------------------------------------------

void BaseCharacterMelee::PerformHit() {
    if (!isFighting) return;
    if (HasTargetableContact()) {
        // Trace for a unit that qualifies: counts 0 and 1 give normal blows and raise the count to
        // 2, then the third blow is an area blow and sets it back to 0.
        const bool areaBlow = m_HitToAoe == 2 && (CharacterClass() == ::CharacterClass::BossGiantTanker ||
                                                  (IsBigUnit() && characterGroupTier > CharacterGroupTier::Tier2));
        const std::vector<int>* stances = &animationStance;
        if (areaBlow) {
            stances = &animationStanceAoe;
            m_HitToAoe = 0;
        } else {
            m_HitToAoe += 1;
        }
        if (engine::Animator* anim = animator()) {
            anim->SetInteger(Anim().stance, RandomUtils::Sample(*stances));
            anim->SetTrigger(Anim().fight);
        }
        isPerformHit = true;
    }
    SeekTarget();
}

void BaseCharacterMelee::OnAnimationEventReceived(int e) {
    if (!isFighting) return;
    // Cleared before the switch because PerformHit in case 0 may set it again; clearing it
    // afterwards would let OnTriggerStay restart the blow just begun.
    isPerformHit = false;
    switch (e) {
        case 0: PerformHit(); break;
        case 1:
            if (CharacterClass() == ::CharacterClass::BossGiantTanker)
                DealDamageAoe();
            else
                DealDamage();
            break;
        case 2: DealDamageAoe(); break;
        default: break;
    }
}

void BaseCharacterMelee::GatherAliveContacts() {
    m_ListAliveEnemy.clear();
    for (const auto& h : listCloseEnemy)
        if (BaseCharacter* u = h.Get(); u && u->IsAlive()) m_ListAliveEnemy.push_back(h);
    // Includes contacts that are not targetable, while SeekTarget writes the same parameter
    // counting targetable ones only; the animator sees whichever ran last.
    if (engine::Animator* anim = animator())
        anim->SetInteger(Anim().closeByAliveEnemiesCount, static_cast<int>(m_ListAliveEnemy.size()));
}

void BaseCharacterMelee::DealDamage() {
    // Contacts are gathered when the clip's event arrives, not when the blow starts, so opponents
    // that died or left in between are not hit. With none left, the blow deals nothing.
    GatherAliveContacts();
    if (m_ListAliveEnemy.empty()) {
        SeekTarget();
        return;
    }
    Handle<BaseCharacter> victim = RandomUtils::Sample(m_ListAliveEnemy);
    if (BaseCharacter* u = victim.Get()) u->TakeDamage(DamageDealToEnemy());
}

void BaseCharacterMelee::DealDamageAoe() {
    GatherAliveContacts();
    if (m_ListAliveEnemy.empty()) {
        SeekTarget();
        return;
    }
    // Computed once before the loop, so each victim takes the same damage whatever an earlier
    // victim's death changes.
    const float damage = DamageDealToEnemy();
    // A victim's death may end the battle or change lists; the scratch list is this unit's own.
    for (size_t i = 0; i < m_ListAliveEnemy.size(); ++i)
        if (BaseCharacter* u = m_ListAliveEnemy[i].Get()) u->TakeDamage(damage);
}

// ---- targets and movement ---------------------------------------------------------------------

void BaseCharacterMelee::SeekTarget() {
    BaseCharacter::SeekTarget();
    engine::NavMeshAgent* agent = navMeshAgent();
    // While the agent is disabled, as it can be before the battle area is entered, the animator
    // parameters and the speed stay untouched.
    if (!agent || !agent->enabled()) return;
    BaseCharacter* target = currentMoveTarget.Get();
    const bool hasTarget = target && target->IsAlive();
    engine::Animator* anim = animator();
    if (anim) anim->SetBool(Anim().isHaveTarget, hasTarget);
    if (!hasTarget) Celebrate();
    int inContact = 0;
    for (const auto& h : listCloseEnemy)
        if (const BaseCharacter* u = h.Get(); u && u->IsAlive() && u->isCanTarget) ++inContact;
    if (anim) anim->SetInteger(Anim().closeByAliveEnemiesCount, inContact);
    // With no targetable contact a bonus boss walks at 1, a big unit at 2 and others at 1.5; one
    // contact is enough to bring the speed to 1.
    if (inContact == 0)
        agent->speed = IsBonusBossUnit ? 1.0f : (IsBigUnit() ? 2.0f : 1.5f);
    else
        agent->speed = 1.0f;
}

void BaseCharacterMelee::DoUpdate() {
    if (!isCanTarget) return;
    BaseCharacter::DoUpdate();
    if (!IsAlive() || !isFighting || isStunning) return;
    engine::NavMeshAgent* agent = navMeshAgent();
    BaseCharacter* target = currentMoveTarget.Get();
    const bool liveTarget = target && target->IsAlive();
    // A target out of contact is followed to its current position on each update. Once it is
    // touched, ResetPath stops the unit there to fight, unless isPushOverUnit is set, which keeps
    // it walking into the target.
    if (agent && agent->enabled()) {
        if (!liveTarget) {
            agent->SetDestination(lastPosition);
        } else if (game().isPushOverUnit || !Contains(listCloseEnemy, target)) {
            agent->SetDestination(target->transform().position());
        } else {
            agent->ResetPath();
        }
    }
    // Runs after the steering above, so a target chosen here sets the destination from the next
    // update on.
    SeekTarget();
}
