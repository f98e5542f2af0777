#pragma once
// The unit object templates as a configuration asset: one entry per template name (the names that
// the unit rows' `unitTemplate` give), with the unit class whose component it carries, whether it is
// a boss, its scale, its attack stances, the rank items it wears, the projectiles in its hand (trail
// renderers: a thrower's one, an archer's arrows), its own animator when it does not use the set's,
// and a grenade thrower's blast; the set gives the animator and the radius of the trigger capsule.
// UnitTemplateBuilder makes the scene objects.
#include <memory>
#include <string>
#include <vector>

#include "battle/AoeRangeUnitConfig.h"
#include "battle/UnitAnimatorAsset.h"
#include "state/CharacterClass.h"

namespace engine {
class AssetNode;
}

struct UnitTemplateData {
    std::string name;
    CharacterClass unitClass = CharacterClass::PunchMan;
    bool isBossUnit = false;
    float scale = 0.3f;  // the template's local scale (a boss keeps it; others are sized at creation)
    std::vector<int> stances;     // normal attacks
    std::vector<int> aoeStances;  // area attacks
    std::vector<std::string> items;  // rank items: "HelmetViking", "HelmetVikingGold", "Crown", "CrownGold", "Chair"
    int projectiles = 0;             // trail renderers in the hand
    std::shared_ptr<UnitAnimatorAsset> animator;             // null: the set's
    std::shared_ptr<AoeRangeUnitConfig> aoeRangeUnitConfig;  // a grenade thrower's blast
};

class UnitTemplateSet {
public:
    std::shared_ptr<UnitAnimatorAsset> animator;
    float capsuleRadius = 1.5f;  // trigger capsule, before the unit's scale
    std::vector<UnitTemplateData> templates;

    const UnitTemplateData* Find(const std::string& name) const;
};

// Asset form: {"animator": asset, "capsuleRadius", "templates": [{"name", "unitClass", "isBossUnit",
// "scale", "stances", "aoeStances", "items", "projectiles", "animator": asset, "aoeRangeUnitConfig":
// asset}]}. Rejects a name given twice, a class that has no unit component, empty stance lists, a
// stance outside the template's animator's attack states, unknown item names, a non-positive scale
// or radius, a ranged class without its projectiles (an archer needs three arrows, a thrower one)
// and a grenade thrower without its blast.
void ReadValue(const engine::AssetNode& node, UnitTemplateSet& target);
