#pragma once
// The dog boss (its template marks it a boss): it summons two dogs every 4 s once its dash is over.
#include "battle/CharacterDoggyRunner.h"

class BossDoggyRunner : public engine::Cloneable<BossDoggyRunner, CharacterDoggyRunner> {
public:
    ::CharacterClass CharacterClass() const override { return ::CharacterClass::BossDoggyRunner; }
};
