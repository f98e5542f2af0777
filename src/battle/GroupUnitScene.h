#pragma once
// The scene side of a board slot: its units leave the field, its ground quad changes material,
// and its units change look, float, play their start effect or show a merge hint. The unit
// operations go through the board's unit factory; without one they do nothing.
#include <memory>

#include "battle/CharacterMergeEffectState.h"
#include "engine/Material.h"
#include "state/GroupUnit.h"

namespace Quenzo {

class IUnitFactory;
class PlayerSecret;
class SpawnArea;

// Every unit of the slot off the field and back to the pool; the list is emptied.
void ClearUnits(GroupUnit& group, SpawnArea& spawnArea);
// A merge on the board: `from` merges into `into`, both lose their units, the player's merge count
// rises and `into` is spawned anew with its start effect.
void MergeGroupInto(GroupUnit& from, const std::shared_ptr<GroupUnit>& into, SpawnArea& spawnArea, PlayerSecret& player);
// A move on the board: `from`'s units go to the empty `to` and stand at its grid places.
void MoveGroupTo(GroupUnit& from, GroupUnit& to, SpawnArea& spawnArea);
void SetGroundMat(GroupUnit& group, const engine::MaterialRef& mat);
void SetNormalMaterial(GroupUnit& group, IUnitFactory* factory);
void SetDisableMergeMaterial(GroupUnit& group, IUnitFactory* factory);
void SetAnimFloating(GroupUnit& group, IUnitFactory* factory, bool isFloating);
void SetMerged(GroupUnit& group, IUnitFactory* factory);
void SetPossibleMergeEffect(GroupUnit& group, IUnitFactory* factory, CharacterMergeEffectState state);

}  // namespace Quenzo
