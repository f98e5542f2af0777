#pragma once
// The giant-tanker boss: every damage event of its clips is an area blow, and every third blow uses an area stance.
#include "battle/CharacterGiantTanker.h"

class BossGiantTanker : public engine::Cloneable<BossGiantTanker, CharacterGiantTanker> {
public:
    ::CharacterClass CharacterClass() const override { return ::CharacterClass::BossGiantTanker; }
};
