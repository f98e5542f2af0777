#pragma once
// The giant tanker: a big melee unit; from Tier3 on every third blow is an area blow.
#include "battle/BaseCharacterMelee.h"

class CharacterGiantTanker : public engine::Cloneable<CharacterGiantTanker, BaseCharacterMelee> {
public:
    ::CharacterClass CharacterClass() const override { return ::CharacterClass::GiantTanker; }
};
