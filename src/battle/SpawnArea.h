#pragma once
// One board of slots in the scene: the grid (BoardGrid) laid out by a box, the ground quad of each
// owned slot and the lock markers of the others, the units a slot spawns, the unlock order, and
// the drop candidates the drag code asks for. Not a component: the board controller owns the
// player's board and the enemy's, and Game::spawnArea / spawnAreaEnemy are handles to them.
//
// The slot queries of the player's board read the player's `groups` list (its order matters);
// `groups` here holds the records spawned on this board, by position. Positions are plain ints,
// -1 meaning no slot.
//
// The drag code calls the candidate queries every frame while the pointer moves: the result lists
// are reused, and a query allocates nothing once they have grown.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "battle/BoardGrid.h"
#include "battle/IUnitFactory.h"
#include "engine/BoxCollider.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Object.h"
#include "state/GroupUnit.h"

namespace Quenzo {

class SpawnArea : public engine::Object, public BoardGrid {
public:
    // ---- set in the scene (spawnAreaSize and groupGridSize are BoardGrid's)
    engine::Handle<engine::BoxCollider> spawnBox;  // covers the board; no turn about the vertical axis
    engine::Handle<engine::Collider> mergePlane;   // what the drag ray hits
    int mergePlaneLayerMask = 0;
    engine::Handle<engine::GameObject> quadGroupParent;
    engine::Handle<engine::GameObject> quadGroupLockParent;
    engine::Handle<engine::GameObject> quadGroupTemplate;  // its height and rotation go to every quad
    engine::MaterialRef quadLockMat;
    engine::MaterialRef quadNormalMat;
    engine::MaterialRef quadSelectMat;
    engine::Handle<engine::GameObject> spawnUnitsParent;
    engine::Handle<engine::GameObject> dragUnitsParent;

    // ---- runtime
    std::map<int, std::shared_ptr<GroupUnit>> groups;            // spawned records by position
    std::map<int, engine::Handle<engine::GameObject>> groupsLock;  // lock markers by position
    UnitFactoryRef gameController;
    std::vector<int> defaultUnlockPosition;
    std::vector<int> unlockPositionOrder;
    std::vector<float> sortValue;  // the distances of the last candidate list
    std::vector<int> sortGroups;   // the last candidate list

    // Sizes from the box: its size times its lossy scale, around its world position.
    void CalculateSize();
    // The slot's lower corner; kept in the corner cache.
    engine::Vector3 GetGroupPos(int groupPos);
    int GetGroupFromPos(float x, float y, float z) const { return SlotAt(x, z); }
    // The world place of unit `gridPos` of `unitCount` in the slot, at the board's bottom height.
    engine::Vector3 GetPostion(int groupPos, int gridPos, int unitCount);
    // A point of the box's space in the world, the box's own scale left out.
    engine::Vector3 GetWorldPosFromBox(engine::Vector3 local);

    // A ground quad (or an inactive lock marker) from the object pool at the slot's centre.
    engine::GameObject* SpawnGroundObject(int groupPos, bool isLock);
    // A lock marker for every position without a record; a marker it replaces goes back to the pool.
    void SpawnGroupsLock();
    // Registers the record, gives an ally slot its ground quad, and creates its units.
    void SpawnGroup(const std::shared_ptr<GroupUnit>& group, bool showFx, bool isAlly);
    // Empties the unit lists of every record on the board (the unit objects are not touched).
    void CleanAllGroups();

    // The record at the position on this board, or null.
    GroupUnit* GetGroup(int groupPos) const;

    int GetNextUnlockPosition() const;
    bool IsHaveSlotToUnlock() const { return GetNextUnlockPosition() >= 0; }
    int GetNextBuySpawnPosition() const;
    bool IsHaveSlotToBuyUnit() const { return GetNextBuySpawnPosition() >= 0; }
    int GetCountEmptySpawnPosition() const;
    // Owns the next position of the unlock order (an empty slot), when there is one.
    void UnlockNextSlot();
    // Places Game's next unit in the player's first empty slot, with the start effect.
    void SpawnBuyNextGroup();

    void SetGroupHighlight(int groupPos, bool isSelect);
    void ChangeGroupHighlight(int lastPos, int newPos);
    // The highlight, and the slot's units under the drag parent (true) or back under the units'
    // parent (false), keeping their world places.
    void SetGroupSelect(int groupPos, bool isSelect);

    // The player's slots that the slot at `fromPos` could merge into / move to (itself included),
    // in list order, then nearest first to `pointer` at the dragged quad's height. Returns
    // sortGroups; sortValue holds the squared distances.
    std::vector<int>& GetGroupsCanMerge(int fromPos, engine::Vector3 pointer);
    std::vector<int>& GetGroupsCanMove(int fromPos, engine::Vector3 pointer);

private:
    template <class Accept>
    std::vector<int>& Candidates(int fromPos, engine::Vector3 pointer, Accept&& accept);
    engine::Vector3 GroundPosition(const GroupUnit& group);

    std::map<int, engine::Vector3> m_GroupPos;            // corner cache
    std::vector<std::pair<int, float>> m_SortScratch;  // candidates with their keys while sorting
};

}  // namespace Quenzo
