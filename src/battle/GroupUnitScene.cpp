/*
 * Carries a board slot's state changes over to the units standing in the scene. The look and
 * effect functions share ForEachUnit, which hands every live unit of the slot to the factory,
 * while merge and move first change the slots' own data and then bring the scene in line. The
 * slot's listUnits is the shared state, and ClearUnits is what empties it.
 */
#include "battle/GroupUnitScene.h"

#include "battle/IUnitFactory.h"
#include "battle/SpawnArea.h"
#include "engine/Renderer.h"
#include "state/PlayerSecret.h"

namespace Quenzo {
namespace {

template <class F>
void ForEachUnit(GroupUnit& group, IUnitFactory* factory, F&& f) {
    if (!factory) return;
    // A handle whose unit is gone is skipped, so the callback can take its unit by reference.
    for (const auto& unit : group.listUnits)
        if (engine::Component* u = unit.Get()) f(*factory, *u);
}

}  // namespace

void ClearUnits(GroupUnit& group, SpawnArea& spawnArea) {
    ForEachUnit(group, spawnArea.gameController.Get(), [](IUnitFactory& f, engine::Component& u) { f.RemoveUnit(u); });
    // The list is emptied even when there was no factory to remove the units.
    group.listUnits.clear();
}

void MergeGroupInto(GroupUnit& from, const std::shared_ptr<GroupUnit>& into, SpawnArea& spawnArea, PlayerSecret& player) {
    from.SetMergeTo(*into);
    ClearUnits(from, spawnArea);
    // The target's old units must go before SpawnGroup fills the same slot again, or both sets
    // would stand there.
    ClearUnits(*into, spawnArea);
    player.countMerge += 1;
    spawnArea.SpawnGroup(into, true, true);
}

void MoveGroupTo(GroupUnit& from, GroupUnit& to, SpawnArea& spawnArea) {
    from.SetMoveTo(to);
    // Runs after SetMoveTo has handed the units over; clearing first would remove the very units
    // that are to move.
    ClearUnits(from, spawnArea);
    // The count includes dead handles, so a missing unit leaves its place empty and the others
    // keep their index in the layout.
    const int n = static_cast<int>(to.listUnits.size());
    for (int i = 0; i < n; ++i)
        if (engine::Component* unit = to.listUnits[static_cast<std::size_t>(i)].Get())
            unit->transform().SetPosition(spawnArea.GetPostion(to.position, i, n));
}

void SetGroundMat(GroupUnit& group, const engine::MaterialRef& mat) {
    if (engine::Renderer* r = group.groundMesh.Get()) r->SetSharedMaterial(mat);
}

void SetNormalMaterial(GroupUnit& group, IUnitFactory* factory) {
    ForEachUnit(group, factory, [](IUnitFactory& f, engine::Component& u) { f.SetNormalMaterial(u); });
}

void SetDisableMergeMaterial(GroupUnit& group, IUnitFactory* factory) {
    ForEachUnit(group, factory, [](IUnitFactory& f, engine::Component& u) { f.SetDisableMergeMaterial(u); });
}

void SetAnimFloating(GroupUnit& group, IUnitFactory* factory, bool isFloating) {
    ForEachUnit(group, factory, [isFloating](IUnitFactory& f, engine::Component& u) { f.SetAnimFloating(u, isFloating); });
}

void SetMerged(GroupUnit& group, IUnitFactory* factory) {
    ForEachUnit(group, factory, [](IUnitFactory& f, engine::Component& u) { f.SetMerged(u); });
}

void SetPossibleMergeEffect(GroupUnit& group, IUnitFactory* factory, CharacterMergeEffectState state) {
    ForEachUnit(group, factory, [state](IUnitFactory& f, engine::Component& u) { f.SetPossibleMergeEffect(u, state); });
}

}  // namespace Quenzo
