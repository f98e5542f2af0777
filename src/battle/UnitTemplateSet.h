#pragma once
// The unit object templates as a configuration asset: one entry per template name (the names that
// the unit rows' `unitTemplate` give), with the unit class whose component it carries, whether it is
// a boss, its scale, its attack stances and the rank items it wears; the set gives the animator and
// the radius of the trigger capsule. UnitTemplateBuilder makes the scene objects.
#include <memory>
#include <string>
#include <vector>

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
};

class UnitTemplateSet {
public:
    std::shared_ptr<UnitAnimatorAsset> animator;
    float capsuleRadius = 1.5f;  // trigger capsule, before the unit's scale
    std::vector<UnitTemplateData> templates;

    const UnitTemplateData* Find(const std::string& name) const;
};

// Asset form: {"animator": asset, "capsuleRadius", "templates": [{"name", "unitClass", "isBossUnit",
// "scale", "stances", "aoeStances", "items"}]}. Rejects a name given twice, a class that has no unit
// component, empty stance lists, a stance outside the animator's attack states, unknown item names,
// and a non-positive scale or radius.
void ReadValue(const engine::AssetNode& node, UnitTemplateSet& target);
