#pragma once
// The rock-thrower boss (its template marks it a boss).
#include "battle/CharacterRockThrower.h"

class BossRockThrower : public engine::Cloneable<BossRockThrower, CharacterRockThrower> {
public:
    ::CharacterClass CharacterClass() const override { return ::CharacterClass::BossRockThrower; }
};
