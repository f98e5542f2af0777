/*
 * Builds a board from slot records and answers questions about it. CalculateSize has to come
 * first, because slot corners, quads and unit places all derive from the grid it sets. SpawnGroup
 * then enters a record in `groups`, and a position counts as owned on this board exactly when it
 * has an entry there; lock markers and the unlock order both rely on that. The buy and drop
 * queries walk the player's own list instead, so an owned slot has to be in both, as the same
 * shared record.
 */
#include "battle/SpawnArea.h"

#include <string>

#include "battle/GroupUnitScene.h"
#include "core/LinqHelper.h"
#include "core/Pool.h"
#include "engine/Log.h"
#include "engine/ObjectPool.h"
#include "engine/Renderer.h"
#include "state/Game.h"
#include "state/PlayerSecret.h"

namespace Quenzo {
namespace {

// Gives null for a missing object, so an unset parent is passed on as null instead of being
// dereferenced.
engine::Transform* TransformOf(const engine::Handle<engine::GameObject>& object) {
    engine::GameObject* g = object.Get();
    return g ? &g->transform() : nullptr;
}

// Squared distances sort in the same order as real ones, so no square root is taken.
float GetSimpleDistance(engine::Vector3 a, engine::Vector3 b) { return (a - b).SqrMagnitude(); }

const std::vector<std::shared_ptr<GroupUnit>>& PlayerGroups() { return Pool::Get<PlayerSecret>()->groups; }

}  // namespace

void SpawnArea::CalculateSize() {
    engine::BoxCollider* box = spawnBox.Get();
    if (!box) {
        engine::Log::Error("SpawnArea: no spawn box; the board has no size");
        return;
    }
    const engine::Transform& t = box->transform();
    Calculate(engine::Vector3::Scale(box->size, t.lossyScale()), t.position());
    // Corners cached under the old size or position would put units in the wrong place. Without a
    // box the function returns earlier, and both grid and cache stay as they were.
    m_GroupPos.clear();
}

engine::Vector3 SpawnArea::GetGroupPos(int groupPos) {
    const engine::Vector3 corner = Corner(groupPos);
    // Computes afresh and overwrites the entry on every call; GetPostion is the reader that takes
    // the cached value.
    m_GroupPos[groupPos] = corner;
    return corner;
}

engine::Vector3 SpawnArea::GetPostion(int groupPos, int gridPos, int unitCount) {
    auto cached = m_GroupPos.find(groupPos);
    const engine::Vector3 corner = cached != m_GroupPos.end() ? cached->second : GetGroupPos(groupPos);
    engine::BoxCollider* box = spawnBox.Get();
    const engine::Vector3 boxPosition = box ? box->transform().position() : engine::Vector3();
    // The corner is in world axes, while CellPosition gets it relative to the box: a corner at x =
    // 4 with the box at x = 10 goes in as -6, and the conversion adds the box position back.
    return GetWorldPosFromBox(CellPosition(corner - boxPosition, gridPos, unitCount));
}

engine::Vector3 SpawnArea::GetWorldPosFromBox(engine::Vector3 local) {
    engine::BoxCollider* box = spawnBox.Get();
    if (!box) return local;
    engine::Transform& t = box->transform();
    const engine::Vector3 scale = t.localScale();
    // The offset is already in world-sized units, so the box's own scale must not multiply it:
    // with a scale of 2 and no parent, an offset of 3 would land 6 away. The scale is put back
    // right after the conversion, since the box's size depends on it.
    t.SetLocalScale(engine::Vector3::One());
    const engine::Vector3 world = t.TransformPoint(local);
    t.SetLocalScale(scale);
    return world;
}

engine::GameObject* SpawnArea::SpawnGroundObject(int groupPos, bool isLock) {
    engine::GameObject* original = quadGroupTemplate.Get();
    if (!original) {
        engine::Log::Error("SpawnArea: no ground quad template");
        return nullptr;
    }
    engine::GameObject* quad =
        engine::ObjectPool::Instance().Take(original, isLock ? quadGroupLockParent.Get() : quadGroupParent.Get());
    // Lock markers go back to the pool switched off and share this template, so a reused object
    // has to be switched on and given its material and name anew.
    quad->SetActive(true);
    const engine::Vector3 corner = GetGroupPos(groupPos);
    engine::Transform& t = quad->transform();
    // The corner plus half the slot gives the centre: corner x = 4 and width 2 put the quad at x =
    // 5. The height is the template's, not the board's.
    t.SetPosition({corner.x + groupSize.x / 2.0f, original->transform().position().y, corner.z + groupSize.z / 2.0f});
    t.SetRotation(original->transform().rotation());
    // The quad lies flat: its local y spans the world's z.
    t.SetLocalScale({groupSize.x * 1.1f, groupSize.z * 1.1f, groupSize.y * 1.1f});
    if (engine::Renderer* r = quad->GetComponent<engine::Renderer>()) r->SetSharedMaterial(isLock ? quadLockMat : quadNormalMat);
    quad->name = "Group " + std::to_string(groupPos);
    if (isLock) quad->SetActive(false);
    return quad;
}

void SpawnArea::SpawnGroupsLock() {
    for (int p = 0; p < totalGroupPos; ++p) {
        if (groups.count(p)) continue;
        engine::Handle<engine::GameObject>& marker = groupsLock[p];
        // A marker from an earlier build goes back to the pool, or every build would leave one
        // object per locked slot behind.
        if (engine::GameObject* old = marker.Get()) engine::ObjectPool::Instance().Return(old);
        marker = SpawnGroundObject(p, true);
    }
}

// Safe to repeat for the same record: an existing quad is kept and the unit list is refilled. It
// does not remove unit objects from an earlier build, so the caller deals with those.
void SpawnArea::SpawnGroup(const std::shared_ptr<GroupUnit>& group, bool showFx, bool isAlly) {
    if (!group) return;
    GroupUnit& g = *group;
    if (auto lock = groupsLock.find(g.position); lock != groupsLock.end()) {
        if (engine::GameObject* marker = lock->second.Get()) engine::ObjectPool::Instance().Return(marker);
        // The entry goes too, so that the map keeps no handle to a marker that the pool may hand
        // out again.
        groupsLock.erase(lock);
    }
    if (!g.groundObj && isAlly) {
        if (engine::GameObject* quad = SpawnGroundObject(g.position, false)) {
            g.groundObj = quad;
            g.groundMesh = quad->GetComponent<engine::Renderer>();
        }
    }
    // Registered before the empty check, because an empty slot is owned as well; otherwise it
    // would get a lock marker and be offered for unlocking again.
    groups[g.position] = group;
    if (g.IsEmpty()) return;

    Game& game = *Pool::Get<Game>();
    // The stored board is checked at load; a class table changed since then must not stop the build.
    const UnitValueConfig* data =
        game.unitClassData.ContainsKey(g.unitClass) ? game.GetUnitTypeData(g.unitClass, g.unitTier) : nullptr;
    g.listUnits.clear();
    IUnitFactory* factory = gameController.Get();
    if (!data || !factory) {
        engine::Log::Error("SpawnArea: no units for " + CharacterClasses::Name(g.unitClass) + " " +
                           CharacterGroupTiers::Name(g.unitTier) + " at position " + std::to_string(g.position) +
                           (factory ? " (no unit values)" : " (no unit factory)"));
        return;
    }
    engine::BoxCollider* box = spawnBox.Get();
    const engine::Vector3 angles = box ? box->transform().eulerAngles() : engine::Vector3();
    for (int i = 0; i < data->unitCount; ++i) {
        engine::Vector3 place = GetPostion(g.position, i, data->unitCount);
        place.y = 0;
        // A unit the factory fails to create is left out, so listUnits can be shorter than
        // unitCount while the others keep their cells.
        if (engine::Component* unit = factory->AddUnit(isAlly, g.unitClass, g.unitTier, place, angles, TransformOf(spawnUnitsParent)))
            g.listUnits.emplace_back(unit);
    }
    factory->CheckEnableButtonBuy();
    if (showFx) SetMerged(g, factory);
}

void SpawnArea::CleanAllGroups() {
    for (auto& [position, group] : groups) group->listUnits.clear();
}

GroupUnit* SpawnArea::GetGroup(int groupPos) const {
    auto it = groups.find(groupPos);
    return it == groups.end() ? nullptr : it->second.get();
}

int SpawnArea::GetNextUnlockPosition() const {
    // Takes the first position without a record, so with the order 5, 2, 8 and slot 5 owned the
    // result is 2.
    for (int p : unlockPositionOrder)
        if (!groups.count(p)) return p;
    return -1;
}

int SpawnArea::GetNextBuySpawnPosition() const {
    const auto& list = PlayerGroups();
    const int i = Linq::FindIndex(list, [](const std::shared_ptr<GroupUnit>& g) { return g && g->IsEmpty(); });
    return i < 0 ? -1 : list[static_cast<std::size_t>(i)]->position;
}

int SpawnArea::GetCountEmptySpawnPosition() const {
    int count = 0;
    for (const auto& g : PlayerGroups()) count += (g && g->IsEmpty()) ? 1 : 0;
    return count;
}

void SpawnArea::UnlockNextSlot() {
    const int position = GetNextUnlockPosition();
    if (position < 0) return;
    auto record = std::make_shared<GroupUnit>(CharacterClass::None, CharacterGroupTier::Tier1, position);
    SpawnGroup(record, false, true);
    // The list shares the record that was spawned, so a later purchase that changes it is seen by
    // the board too.
    Pool::Get<PlayerSecret>()->groups.push_back(record);
}

void SpawnArea::SpawnBuyNextGroup() {
    std::shared_ptr<GroupUnit> record = Pool::Get<PlayerSecret>()->GetSlotNextBuyUnit();
    if (!record) {
        engine::Log::Error("Cannot spawn new buy unit (no unlock slot)");
        return;
    }
    const Game& game = *Pool::Get<Game>();
    // Class and tier are written before SpawnGroup, which reads them to choose the units.
    record->unitClass = game.nextUnitClass;
    record->unitTier = game.nextUnitTier;
    SpawnGroup(record, true, true);
    if (IUnitFactory* factory = gameController.Get()) factory->CheckEnableButtonBuy();
}

void SpawnArea::SetGroupHighlight(int groupPos, bool isSelect) {
    if (GroupUnit* g = GetGroup(groupPos)) SetGroundMat(*g, isSelect ? quadSelectMat : quadNormalMat);
}

void SpawnArea::ChangeGroupHighlight(int lastPos, int newPos) {
    // Returning early spares a repaint when the pointer stays in one slot. A position without a
    // record, such as -1 for no slot, is ignored by SetGroupHighlight, so either end may be -1.
    if (lastPos == newPos) return;
    SetGroupHighlight(lastPos, false);
    SetGroupHighlight(newPos, true);
}

void SpawnArea::SetGroupSelect(int groupPos, bool isSelect) {
    GroupUnit* g = GetGroup(groupPos);
    if (!g) return;
    SetGroundMat(*g, isSelect ? quadSelectMat : quadNormalMat);
    engine::Transform* parent = TransformOf(isSelect ? dragUnitsParent : spawnUnitsParent);
    for (const auto& unit : g->listUnits)
        if (engine::Component* u = unit.Get()) u->transform().SetParent(parent, true);
}

// Uses the quad when there is one, otherwise the slot's computed centre at the corner's height.
engine::Vector3 SpawnArea::GroundPosition(const GroupUnit& group) {
    if (engine::GameObject* quad = group.groundObj.Get()) return quad->transform().position();
    const engine::Vector3 corner = GetGroupPos(group.position);
    return {corner.x + groupSize.x / 2.0f, corner.y, corner.z + groupSize.z / 2.0f};
}

// Both public queries end here and share the same vectors, so the returned list is valid only
// until the next query. A `fromPos` without a record on this board gives an empty list.
template <class Accept>
std::vector<int>& SpawnArea::Candidates(int fromPos, engine::Vector3 pointer, Accept&& accept) {
    sortGroups.clear();
    sortValue.clear();
    m_SortScratch.clear();
    GroupUnit* from = GetGroup(fromPos);
    if (!from) return sortGroups;
    // Levels the pointer with the dragged quad so that height does not add to the distances. With
    // quads at x = 0 and 4 and the pointer at x = 3, the keys are 9 and 1, and the second slot
    // comes first.
    pointer.y = GroundPosition(*from).y;
    for (const auto& g : PlayerGroups())
        if (g && accept(*from, *g)) m_SortScratch.emplace_back(g->position, GetSimpleDistance(GroundPosition(*g), pointer));
    Linq::OrderBy(m_SortScratch, [](const std::pair<int, float>& c) { return c.second; });
    for (const auto& [position, distance] : m_SortScratch) {
        sortGroups.push_back(position);
        sortValue.push_back(distance);
    }
    return sortGroups;
}

std::vector<int>& SpawnArea::GetGroupsCanMerge(int fromPos, engine::Vector3 pointer) {
    return Candidates(fromPos, pointer, [](const GroupUnit& from, const GroupUnit& g) { return from.IsCanMerge(g); });
}

std::vector<int>& SpawnArea::GetGroupsCanMove(int fromPos, engine::Vector3 pointer) {
    return Candidates(fromPos, pointer, [fromPos](const GroupUnit& from, const GroupUnit& g) {
        // The slot itself is accepted outright, so dropping a group back where it came from
        // remains a candidate.
        return g.position == fromPos || from.IsCanMove(g);
    });
}

}  // namespace Quenzo
