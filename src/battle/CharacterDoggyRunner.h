#pragma once
// The doggy runner: a melee unit with a fight start of its own. StartFight runs two routines at once:
//
// The untargetable period: 4 s in which opponents cannot choose the dog, its melee update does
// nothing and the opponents it touches wait in its run-in list. Entering the battle area during the
// period does not end it: the entry is kept and made when the period is over.
//
// The first attack:
// 1. The first target: among the live targetable opponents, ordered by squared distance (stable),
//    the far group is the last k = clamp(n / 4, 1, 10) of n, narrowed to its throwers (IsRangeUnit)
//    when it holds one; a random member of the group (RandomUtils) becomes the target. With no
//    candidate the target is left as it is.
// 2. The melee fight start; agent off, "idle"; unless a boss, the scale goes to 0.4 in 1 s.
// 3. After 1 s: fighting, "run"; the dog looks at its first target and dashes straight at 10 units
//    per second to one unit beyond it (the target's position + the dog's forward), until within
//    0.2 of that point or the target is dead. Without a first target there is no look and no dash.
// 4. It looks at the target again, agent on, target choice, a blow; a boss then summons two Tier1
//    dogs every 4 s (one to each side of it, each starting with the same dash) while it is alive
//    and fighting.
//
// Only the boss's summons call StartFight: a dog sent by the battle flow walks and fights like any
// melee unit, except that it starts untargetable.
#include <vector>

#include "battle/BaseCharacterMelee.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

class CharacterDoggyRunner : public engine::Cloneable<CharacterDoggyRunner, BaseCharacterMelee> {
public:
    static constexpr float kUntargetableSeconds = 4.0f;
    static constexpr float kPrepareSeconds = 1.0f;
    static constexpr float kDashScale = 0.4f;
    static constexpr float kDashSpeed = 10.0f;
    static constexpr float kArrivalDistance = 0.2f;
    static constexpr float kSummonSeconds = 4.0f;
    static constexpr int kSummonCount = 2;

    bool isPhaseToFirstTarget = false;  // the dash is under way
    engine::Tween scaleTween;

    ::CharacterClass CharacterClass() const override { return ::CharacterClass::DoggyRunner; }
    void DoStart() override;
    void StartFight(float barPercentage, StrengthBarType type, float damageMultiplier) override;
    void OnGameOver() override;
    void OnSetDestroy() override;
    void PerformHit() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Places `count` new Tier1 dogs on this dog's side and starts their fight.
    void SummonDog(int count);
    // The first-target choice (step 1).
    void ChooseFirstTarget();
    // k of the far group for n candidates: clamp(n / 4, 1, 10), integer division.
    static int FarGroupSize(int candidates);
    bool isInUntargetablePeriod() const { return m_InUntargetablePeriod; }

    CharacterDoggyRunner() = default;
    CharacterDoggyRunner(const CharacterDoggyRunner& other) : Cloneable(other) {}

private:
    engine::Routine UntargetablePeriod();
    engine::Routine FirstAttack(float barPercentage, StrengthBarType type, float damageMultiplier);
    engine::Routine Summoning();
    void LookAt(const BaseCharacter& target);
    void ClearFightStart();

    bool m_InUntargetablePeriod = false;
    bool m_PendingBattleAreaEntry = false;
    std::vector<engine::Handle<BaseCharacter>> m_Candidates;  // scratch of the first-target choice
    std::vector<engine::Handle<BaseCharacter>> m_FarGroup;
};
