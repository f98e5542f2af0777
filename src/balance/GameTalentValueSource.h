#pragma once
// The talent values that Game::talentValueSource gives (the talent controller sets it when it
// wakes), read at every call; every talent reads 0 while it is unset.
#include "balance/ITalentValueSource.h"
#include "core/Pool.h"
#include "state/Game.h"

class GameTalentValueSource final : public ITalentValueSource {
public:
    float GetTalentValue(TalentType talentType) override {
        const auto& source = Quenzo::Pool::Get<Quenzo::Game>()->talentValueSource;
        return source ? source(talentType) : 0.0f;
    }
};
