#pragma once
// The talent values that the balance formulas read (the unit price discount reads LowerUnitPrice).
// The talents controller provides the real values; ZeroTalentValueSource stands in until then and
// gives every talent the value 0, which makes every talent multiplier 1.
#include "state/TalentType.h"

class ITalentValueSource {
public:
    virtual ~ITalentValueSource() = default;
    // The value at the player's level of the talent (a percentage, e.g. 15 for 15 %).
    virtual float GetTalentValue(TalentType talentType) = 0;

    // 1 + value / 100 and 1 - value / 100, in single precision.
    float GetTalentMultiplier(TalentType talentType) { return 1.0f + GetTalentValue(talentType) / 100.0f; }
    float GetTalentReverseMultiplier(TalentType talentType) { return 1.0f - GetTalentValue(talentType) / 100.0f; }
};

class ZeroTalentValueSource final : public ITalentValueSource {
public:
    float GetTalentValue(TalentType) override { return 0.0f; }
};
