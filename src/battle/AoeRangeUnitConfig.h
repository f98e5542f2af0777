#pragma once
// The grenade thrower's blast as a configuration asset (config/battle/AoeRangeUnitConfig): the
// radius around the target within which opponents are hit, the distance from the field point
// (-5, 0, -3.5) beyond which a knock-back lands toward it instead, and the knock-back flights of
// normal victims and of bosses. The explode... and character... members are kept from the older
// physics knock-back; nothing reads them.
#include "battle/BombTweenConfig.h"

namespace engine {
class AssetNode;
}

class AoeRangeUnitConfig {
public:
    float aoeRadius = 1.5f;
    float explodePower = 0.0f;
    float explodeRadius = 0.0f;
    float explodeUpValue = 0.0f;
    float explodeDuration = 0.0f;
    float maxBlastDistance = 6.0f;
    float characterMass = 0.0f;
    float characterDrag = 0.0f;
    BombTweenConfig bombTweenConfigNormal{1.5f, 1.5f, 0.5f};
    BombTweenConfig bombTweenConfigBoss{0.3f, 0.3f, 0.2f};
};

// Asset form: the members by name, each optional (its default when absent); the bomb tween configs
// are {"flyHeight", "pushBackDistance", "duration"}. aoeRadius, maxBlastDistance and the durations
// must not be negative.
void ReadValue(const engine::AssetNode& node, BombTweenConfig& target);
void ReadValue(const engine::AssetNode& node, AoeRangeUnitConfig& target);
