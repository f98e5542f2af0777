#pragma once
// Melee units fight by contact. The unit's trigger volume reports the colliders it starts to
// touch, keeps touching and stops touching; those reports keep the list of opponents in contact,
// start attack animations, and the attack clips deal the damage at their events:
//   0  PerformHit (start the next blow)
//   1  DealDamage (one opponent in contact; the giant-tanker boss deals area damage instead)
//   2  DealDamageAoe (every opponent in contact)
// Walking in (not targetable) it does not update, and opponents it meets wait in the run-in list;
// entering the battle area ("wait_area") makes it targetable and fighting, and the waiting
// opponents become contacts. A "car" runs it over unless it is a neutral that just joined.
// Giant tankers from Tier3 on and the giant-tanker boss strike every third blow as an area blow.
#include "battle/BaseCharacter.h"

class BaseCharacterMelee : public BaseCharacter {
public:
    static constexpr const char* kBattleAreaTag = "wait_area";
    static constexpr const char* kCarTag = "car";

    int m_HitToAoe = 0;         // blows since the last area blow
    bool isPerformHit = false;  // a blow was started and its next clip event has not come yet

    ::CharacterWeaponType CharacterWeaponType() const override { return ::CharacterWeaponType::Melee; }
    void DoStart() override;
    void DoUpdate() override;
    void SeekTarget() override;
    void StartFight(float barPercentage, StrengthBarType type, float damageMultiplier) override;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    virtual void PerformHit();

    void DealDamage();
    void DealDamageAoe();
    // The attack clips' events (through the AnimationEvent relay).
    void OnAnimationEventReceived(int e);

    BaseCharacterMelee() = default;
    BaseCharacterMelee(const BaseCharacterMelee& other) : BaseCharacter(other) {}

private:
    bool HasTargetableContact() const;
    // The live opponents in contact (targetable or not), in list order, into the scratch list.
    void GatherAliveContacts();
    static bool Contains(const std::vector<engine::Handle<BaseCharacter>>& list, const BaseCharacter* unit);
    static void Erase(std::vector<engine::Handle<BaseCharacter>>& list, const BaseCharacter* unit);

    std::vector<engine::Handle<BaseCharacter>> m_ListAliveEnemy;  // scratch of DealDamage
};
