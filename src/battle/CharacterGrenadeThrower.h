#pragma once
// The grenade thrower: a ranged unit whose hit is a blast. OnBulletHit (nothing without a target):
// 1. the victims are the live opponents (targetable or not), in list order, strictly within
//    aoeRadius of the target (3D);
// 2. the explosion effect 6 plays at the target, scale 1;
// 3. each victim is knocked back from the grenade's position (maxBlastDistance of the config, the
//    boss flight for a boss or when `isBoomBounceImpact` of Game is off, else the normal one); when
//    it lands (at once when it is already flying or the flight has no duration) it takes the
//    thrower's damage as it is then. A victim already in a flight takes nothing: a stunned unit
//    ignores damage.
// The grenade is not hidden and plays no projectile-hit effect; the reset that follows brings it
// back to the hand.
#include <memory>
#include <vector>

#include "battle/AoeRangeUnitConfig.h"
#include "battle/BaseCharacterRange.h"

class CharacterGrenadeThrower : public engine::Cloneable<CharacterGrenadeThrower, BaseCharacterRange> {
public:
    std::shared_ptr<AoeRangeUnitConfig> aoeRangeUnitConfig;  // object template; the defaults when unset

    ::CharacterClass CharacterClass() const override { return ::CharacterClass::GrenadeThrower; }
    void OnBulletHit() override;

    CharacterGrenadeThrower() = default;
    CharacterGrenadeThrower(const CharacterGrenadeThrower& other)
        : Cloneable(other), aoeRangeUnitConfig(other.aoeRangeUnitConfig) {}

private:
    const AoeRangeUnitConfig& Config() const;
    std::vector<engine::Handle<BaseCharacter>> m_Victims;  // scratch of one blast
};
