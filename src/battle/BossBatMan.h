#pragma once
// The bat-man boss (its template marks it a boss).
#include "battle/CharacterBatMan.h"

class BossBatMan : public engine::Cloneable<BossBatMan, CharacterBatMan> {
public:
    ::CharacterClass CharacterClass() const override { return ::CharacterClass::BossBatMan; }
};
