#pragma once
// The bat man: a melee unit with nothing of its own but its class.
#include "battle/BaseCharacterMelee.h"

class CharacterBatMan : public engine::Cloneable<CharacterBatMan, BaseCharacterMelee> {
public:
    ::CharacterClass CharacterClass() const override { return ::CharacterClass::BatMan; }
};
