/*
 * Reads the blast settings from an asset node. Each ReadValue fills a fresh local object and
 * assigns it to the target at the end, so keys that are absent give defaults and not values left
 * from an earlier read.
 */
#include "battle/AoeRangeUnitConfig.h"

#include "engine/Resources.h"

namespace {

void ReadNotNegative(const engine::AssetNode& node, const char* key, float& target) {
    node.Read(key, target);
    // The check runs only for a key that is present, as it is made on that key's node.
    if (node.Has(key)) node[key].Check(target >= 0.0f, "must not be negative");
}

}  // namespace

void ReadValue(const engine::AssetNode& node, BombTweenConfig& target) {
    // Starts from BombTweenConfig's own defaults, which are used for a member left out, whatever
    // the target held before.
    BombTweenConfig next;
    node.Read("flyHeight", next.flyHeight);
    node.Read("pushBackDistance", next.pushBackDistance);
    ReadNotNegative(node, "duration", next.duration);
    target = next;
}

void ReadValue(const engine::AssetNode& node, AoeRangeUnitConfig& target) {
    AoeRangeUnitConfig next;
    ReadNotNegative(node, "aoeRadius", next.aoeRadius);
    node.Read("explodePower", next.explodePower);
    node.Read("explodeRadius", next.explodeRadius);
    node.Read("explodeUpValue", next.explodeUpValue);
    node.Read("explodeDuration", next.explodeDuration);
    ReadNotNegative(node, "maxBlastDistance", next.maxBlastDistance);
    node.Read("characterMass", next.characterMass);
    node.Read("characterDrag", next.characterDrag);
    node.Read("bombTweenConfigNormal", next.bombTweenConfigNormal);
    node.Read("bombTweenConfigBoss", next.bombTweenConfigBoss);
    target = next;
}
