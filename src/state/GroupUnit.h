#pragma once
// One board slot: the units of one class and tier standing on one position. An empty, unlocked slot
// has class None (and carries Tier1); a locked position has no record at all.
//
// Only the class, the tier and the position are stored (in the player record and the
// configuration); the scene fields are rebuilt at each spawn of the slot. The record carries the
// merge and move rules; the board code (battle/) carries the geometry and the scene operations.
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Object.h"
#include "state/CharacterClass.h"
#include "state/CharacterGroupTier.h"

namespace engine {
class AssetNode;
class Component;
class GameObject;
class Renderer;
}  // namespace engine

namespace Quenzo {

class GroupUnit {
public:
    CharacterClass unitClass = CharacterClass::None;
    CharacterGroupTier unitTier = CharacterGroupTier::Tier1;
    int position = 0;  // slot number on the board grid

    // Scene side, not stored: the slot's ground quad and its renderer, and the live units. A unit
    // is the component the unit factory made (a BaseCharacter in the game); the board reaches it
    // only through that factory (battle/IUnitFactory.h) and its transform.
    engine::Handle<engine::GameObject> groundObj;
    engine::Handle<engine::Renderer> groundMesh;
    std::vector<engine::Handle<engine::Component>> listUnits;

    GroupUnit() = default;
    GroupUnit(CharacterClass unitClass_, CharacterGroupTier unitTier_, int position_)
        : unitClass(unitClass_), unitTier(unitTier_), position(position_) {}

    bool IsEmpty() const { return unitClass == CharacterClass::None; }

    // Merge and move rules.
    // True when this slot holds units, the positions differ, class and tier are equal, and the
    // tier is below Game::maxUnitTier.
    bool IsCanMerge(const GroupUnit& other) const;
    // True when either slot is empty.
    bool IsCanMove(const GroupUnit& other) const;
    // `other` rises one tier (capped at Game::maxUnitTier) and this slot becomes empty; the unit
    // objects are left to the caller. Onto an empty `other`: logs "Try merge group None", no change.
    void SetMergeTo(GroupUnit& other);
    // Only onto an empty `other`: it takes this slot's class, tier and units, and this slot
    // becomes empty.
    void SetMoveTo(GroupUnit& other);
    // Merges what the list allows in one go: the occupied records below Game::maxUnitTier, taken
    // in list order at the start, each in turn merge into every record they can merge with at that
    // moment (the first such merge empties the candidate, every matched record gains a tier).
    static void CheckAutoMerge(const std::vector<std::shared_ptr<GroupUnit>>& list);
    // The same with the caller's scratch lists, which keep their capacity: a repeated merge of a
    // list that does not grow allocates nothing.
    struct MergeScratch {
        std::vector<GroupUnit*> candidates;
        std::vector<GroupUnit*> matches;
    };
    static void CheckAutoMerge(const std::vector<std::shared_ptr<GroupUnit>>& list, MergeScratch& scratch);

    // Stored form: {"unitClass": int, "unitTier": int, "position": int}; absent members keep their
    // defaults; enumeration values are kept as stored.
    nlohmann::ordered_json ToJson() const;
    static GroupUnit FromStored(const engine::AssetNode& node);
};

// Asset form: {"unitClass", "unitTier", "position"} with class and tier by name or value.
void ReadValue(const engine::AssetNode& node, GroupUnit& target);

}  // namespace Quenzo
