#pragma once
// The rock thrower: a ranged unit with nothing of its own but its class.
#include "battle/BaseCharacterRange.h"

class CharacterRockThrower : public engine::Cloneable<CharacterRockThrower, BaseCharacterRange> {
public:
    ::CharacterClass CharacterClass() const override { return ::CharacterClass::RockThrower; }
};
