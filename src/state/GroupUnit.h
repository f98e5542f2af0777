#pragma once
// One board slot: the units of one class and tier standing on one position. An empty, unlocked slot
// has class None (and carries Tier1); a locked position has no record at all.
//
// Only the class, the tier and the position are stored (in the player record and the
// configuration); the scene fields are rebuilt at each spawn of the slot. The merge and move rules
// and the board geometry belong to the board code.
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Object.h"
#include "state/CharacterClass.h"
#include "state/CharacterGroupTier.h"

class BaseCharacter;

namespace engine {
class AssetNode;
class Component;
class GameObject;
}  // namespace engine

namespace Quenzo {

class GroupUnit {
public:
    CharacterClass unitClass = CharacterClass::None;
    CharacterGroupTier unitTier = CharacterGroupTier::Tier1;
    int position = 0;  // slot number on the board grid

    // Scene side, not stored: the slot's ground quad and its renderer, and the live units.
    engine::Handle<engine::GameObject> groundObj;
    engine::Handle<engine::Component> groundMesh;
    std::vector<engine::Handle<BaseCharacter>> listUnits;

    GroupUnit() = default;
    GroupUnit(CharacterClass unitClass_, CharacterGroupTier unitTier_, int position_)
        : unitClass(unitClass_), unitTier(unitTier_), position(position_) {}

    bool IsEmpty() const { return unitClass == CharacterClass::None; }

    // Stored form: {"unitClass": int, "unitTier": int, "position": int}; absent members keep their
    // defaults; enumeration values are kept as stored.
    nlohmann::ordered_json ToJson() const;
    static GroupUnit FromStored(const engine::AssetNode& node);
};

// Asset form: {"unitClass", "unitTier", "position"} with class and tier by name or value.
void ReadValue(const engine::AssetNode& node, GroupUnit& target);

}  // namespace Quenzo
