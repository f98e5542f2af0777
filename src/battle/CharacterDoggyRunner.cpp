/*
 * Gives the dog an opening dash at a distant opponent while a second routine keeps it
 * untargetable. The two routines run side by side and share state only through member flags: one
 * holds back entry to the battle area, the other holds back blows during the dash. After the dash
 * the normal melee behaviour takes over, and a boss also starts summoning. Ending the battle or
 * destroying the dog stops the routines and resets their flags.
 */
#include "battle/CharacterDoggyRunner.h"

#include <algorithm>

#include "battle/GameController.h"
#include "core/LinqHelper.h"
#include "core/RandomUtils.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Tweens.h"

using engine::Handle;
using engine::Vector3;

// 3 candidates give 1, 12 give 3 and 100 give 10. The result exceeds the count only for 0
// candidates, so the caller must rule out an empty list before taking that many from the end.
int CharacterDoggyRunner::FarGroupSize(int candidates) { return std::clamp(candidates / 4, 1, 10); }

void CharacterDoggyRunner::DoStart() {
    BaseCharacterMelee::DoStart();
    isCanTarget = false;
    ClearFightStart();
}

void CharacterDoggyRunner::ClearFightStart() {
    isPhaseToFirstTarget = false;
    m_InUntargetablePeriod = false;
    m_PendingBattleAreaEntry = false;
}

void CharacterDoggyRunner::StartFight(float barPercentage, StrengthBarType type, float multiplier) {
    StartCoroutine(UntargetablePeriod());
    StartCoroutine(FirstAttack(barPercentage, type, multiplier));
}

void CharacterDoggyRunner::OnTriggerEnter(engine::Collider& other) {
    // A dog whose StartFight never ran does not have the period flag set, so its entry goes
    // straight to the melee handling.
    if (m_InUntargetablePeriod && IsAlive() && !isCanTarget && other.gameObject().tag == kBattleAreaTag) {
        m_PendingBattleAreaEntry = true;  // made when the period ends
        return;
    }
    BaseCharacterMelee::OnTriggerEnter(other);
}

engine::Routine CharacterDoggyRunner::UntargetablePeriod() {
    m_InUntargetablePeriod = true;
    isCanTarget = false;
    co_await engine::WaitForSeconds{kUntargetableSeconds};
    m_InUntargetablePeriod = false;
    if (m_PendingBattleAreaEntry && IsAlive()) {
        m_PendingBattleAreaEntry = false;
        EnterBattleArea();
    } else {
        isCanTarget = true;
    }
}

void CharacterDoggyRunner::ChooseFirstTarget() {
    const UnitList* opponents = OpponentList();
    if (!opponents) return;
    Quenzo::Linq::Where(opponents->items(), m_Candidates, [](const Handle<BaseCharacter>& h) {
        const BaseCharacter* u = h.Get();
        return u && u->IsAlive() && u->isCanTarget;
    });
    if (m_Candidates.empty()) return;
    const Vector3 at = transform().position();
    std::stable_sort(m_Candidates.begin(), m_Candidates.end(), [at](const auto& a, const auto& b) {
        return (a->transform().position() - at).SqrMagnitude() < (b->transform().position() - at).SqrMagnitude();
    });
    const int k = FarGroupSize(static_cast<int>(m_Candidates.size()));
    m_FarGroup.assign(m_Candidates.end() - k, m_Candidates.end());
    const auto thrower = [](const Handle<BaseCharacter>& h) { return h->IsRangeUnit(); };
    // Narrowing only when a thrower is present keeps the group from becoming empty before the
    // draw. With 12 candidates the three farthest form the group, and a single thrower among them
    // is certain to be chosen.
    if (std::any_of(m_FarGroup.begin(), m_FarGroup.end(), thrower)) Quenzo::Linq::Where(m_FarGroup, m_FarGroup, thrower);
    currentMoveTarget = RandomUtils::Sample(m_FarGroup);
    m_Candidates.clear();
    m_FarGroup.clear();
}

void CharacterDoggyRunner::LookAt(const BaseCharacter& target) {
    const Vector3 way = target.transform().position() - transform().position();
    // Two units on the same spot give no direction, so the rotation is kept.
    if (way.SqrMagnitude() > 0.0f) transform().SetRotation(engine::Quaternion::LookRotation(way));
}

engine::Routine CharacterDoggyRunner::FirstAttack(float barPercentage, StrengthBarType type, float multiplier) {
    ChooseFirstTarget();
    // Named explicitly, since a virtual call would come back to this class's StartFight and start
    // both routines again.
    BaseCharacterMelee::StartFight(barPercentage, type, multiplier);
    if (engine::NavMeshAgent* agent = navMeshAgent()) agent->SetEnabled(false);
    SetIdle();
    if (!IsBossUnit) {
        // An earlier scale tween would compete with the new one for the same transform.
        scaleTween.Kill();
        scaleTween = engine::Tweens::Scale(transform(), kDashScale, kPrepareSeconds);
    }
    co_await engine::WaitForSeconds{kPrepareSeconds};

    isFighting = true;
    CancelAnimIdle();
    SetRunning();
    // The dash keeps its own handle, so a later change of currentMoveTarget does not redirect it.
    // The handle is resolved again every frame because the target can vanish between frames.
    const Handle<BaseCharacter> first = currentMoveTarget;
    if (const BaseCharacter* t = first.Get()) LookAt(*t);
    while (true) {
        const BaseCharacter* t = first.Get();
        if (!t || !t->IsAlive()) break;
        // The point moves with the target. Against one standing 6 units away the goal is 7 units
        // off, and the dash ends after about 6.8 units, or 0.68 s.
        const Vector3 beyond = t->transform().position() + transform().forward();
        if (Vector3::Distance(transform().position(), beyond) <= kArrivalDistance) break;
        isPhaseToFirstTarget = true;
        transform().SetPosition(
            Vector3::MoveTowards(transform().position(), beyond, kDashSpeed * engine::Time::deltaTime()));
        co_await engine::NextFrame{};
    }

    if (const BaseCharacter* t = first.Get()) LookAt(*t);
    // Must be cleared before PerformHit below, which does nothing while the flag is set.
    isPhaseToFirstTarget = false;
    if (engine::NavMeshAgent* agent = navMeshAgent()) agent->SetEnabled(true);
    SeekTarget();
    PerformHit();
    if (IsBossUnit) StartCoroutine(Summoning());
}

engine::Routine CharacterDoggyRunner::Summoning() {
    while (IsAlive() && isFighting) {
        // Waiting first puts the first pair of dogs 4 s after the dash, not at its end.
        co_await engine::WaitForSeconds{kSummonSeconds};
        // A boss that died or stopped fighting meanwhile summons no more.
        if (!IsAlive() || !isFighting) break;
        SummonDog(kSummonCount);
    }
}

void CharacterDoggyRunner::SummonDog(int count) {
    GameController* gc = gameController();
    if (!gc) return;
    engine::Transform* parent = transform().parent();
    for (int i = 0; i < count; ++i) {
        BaseCharacter* dog = gc->AddUnit(!isEnemy, ::CharacterClass::DoggyRunner, CharacterGroupTier::Tier1,
                                         transform().position(), transform().eulerAngles(),
                                         parent ? &parent->gameObject() : nullptr);
        if (!dog) continue;
        // Even indexes go right and odd ones left, one unit out; a count above two would reuse the
        // same two spots.
        const Vector3 side = i % 2 == 0 ? transform().right() : transform().right() * -1.0f;
        dog->transform().SetPosition(dog->transform().position() + side);
        dog->StartFight(1.0f, strengthBarType, damageMultiplier);
    }
}

void CharacterDoggyRunner::PerformHit() {
    if (isPhaseToFirstTarget) return;
    BaseCharacterMelee::PerformHit();
}

void CharacterDoggyRunner::OnGameOver() {
    BaseCharacterMelee::OnGameOver();
    // Stopped routines never reach the lines that reset their flags, so the flags are cleared
    // here.
    StopAllCoroutines();
    ClearFightStart();
}

void CharacterDoggyRunner::OnSetDestroy() {
    BaseCharacterMelee::OnSetDestroy();
    StopAllCoroutines();
    scaleTween.Kill();
    ClearFightStart();
}
