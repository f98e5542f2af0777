#pragma once
// The punch-man boss (its template marks it a boss).
#include "battle/CharacterPunchMan.h"

class BossPunchMan : public engine::Cloneable<BossPunchMan, CharacterPunchMan> {
public:
    ::CharacterClass CharacterClass() const override { return ::CharacterClass::BossPunchMan; }
};
