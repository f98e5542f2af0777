#pragma once
// The punch man: a melee unit with nothing of its own but its class.
#include "battle/BaseCharacterMelee.h"

class CharacterPunchMan : public engine::Cloneable<CharacterPunchMan, BaseCharacterMelee> {
public:
    ::CharacterClass CharacterClass() const override { return ::CharacterClass::PunchMan; }
};
