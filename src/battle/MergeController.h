#pragma once
// Drag-and-drop merging on the player's board, between battles. Each frame the pointer is read
// (IBoardPointer); a press on an occupied slot lifts its group, dragging highlights the slot it
// would land on, and the release merges it into an equal group (the next tier) or moves it to an
// empty slot. It also hints the first mergeable pair (with an animated hand before the player's
// very first merge, when only the hinted slot lifts and only merging drops are taken), tells the
// auto-merge button whether a pair exists, and runs the auto-merge.
//
// States of a frame:
//   inactive     no dragging (before the first board build, card purchase, fight); the first
//                inactive frame switches the hint off once the player has merged
//   idle         active, no group lifted (m_CurrentGroupDrag -1)
//   dragging     a group lifted: m_CurrentGroupOver is the slot under the pointer at the last
//                change, m_CurrentGroupHighlight where the group lands on release. No hit, a
//                locked slot or a point beside the board change nothing
//   drop         the first frame without the pointer after a drag: merge, move or back
// A drag in progress when the fight or a card purchase starts is put back at once (no merge or
// move), so no later frame completes a drop the player never made.
//
// Events: "GamePlay.START_BUY_UNIT", "GamePlay.START_FIGHT" (inactive), "GamePlay.SPAWN_UNITS" and
// "GamePlay.SPAWN_UNITS_BUY" (active unless the shop is open; hint), "GamePlay.OPEN_SHOP",
// "GamePlay.CLOSE_SHOP" (active; hint), "GamePlay.CLICK_AUTO_MERGE". Raises
// "GamePlay.SHOW_BUTTON_AUTO_MERGE" and "GamePlay.UPDATE_DAILY_MISSION"; analytics "merge_unit"
// and "reposition_unit".
#include <memory>
#include <vector>

#include "battle/DragInfo.h"
#include "battle/IBoardPointer.h"
#include "core/EventInterfaces.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Tween.h"
#include "engine/ui/EventSystem.h"
#include "state/GroupUnit.h"

namespace Quenzo {

class Game;
class IUnitFactory;
class SpawnArea;

class MergeController : public engine::Component,
                        public IController,
                        public IEventListener,
                        public IEventBehaviour,
                        public IEventAwake,
                        public IEventStart,
                        public IEventUpdate {
public:
    // ---- scene values
    bool m_IsChangeGroundMergeMat = false;  // the hinted pair's ground quads take m_MatHintMerge
    engine::Handle<DragInfo> m_DragInfo;
    float m_DragPosY = 2.0f;  // height of the lifted group
    engine::Handle<engine::GameObject> m_TutorialHand;
    engine::MaterialRef m_MatHintMerge;
    engine::MaterialRef m_MatNormal;

    MergeController();
    ~MergeController() override;

    // The pointer source (CameraBoardPointer unless set).
    void SetPointer(std::unique_ptr<IBoardPointer> pointer) { m_Pointer = std::move(pointer); }

    void LocateController() override;
    bool IsActive() override { return gameObject().activeSelf(); }
    void BehaviourAwake() override;
    void BehaviourStart() override;
    void BehaviourUpdate(float deltaTime) override;
    void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;

    void ShowMerge();
    void AutoMerge();
    void HideTutorialMerge();

    // ---- state, for the tutorial, the bot and tests
    int currentGroupDrag() const { return m_CurrentGroupDrag; }
    int currentGroupOver() const { return m_CurrentGroupOver; }
    int currentGroupHighlight() const { return m_CurrentGroupHighlight; }
    bool isDragActive() const { return m_IsActive; }
    bool isShowTutMerge() const { return m_IsShowTutMerge; }
    int tutMergePos() const { return m_TutMergePos; }

private:
    void TurnOffHint();
    void OnPointer(SpawnArea& board, engine::Vector3 point);
    void PickUp(SpawnArea& board, GroupUnit& group);
    void DragOver(SpawnArea& board, GroupUnit& drag, GroupUnit& over, engine::Vector3 point);
    void Drop(SpawnArea& board);
    void Merge(SpawnArea& board, GroupUnit& drag, const std::shared_ptr<GroupUnit>& target);
    void Move(SpawnArea& board, GroupUnit& drag, GroupUnit& target);
    // Step 1 of a drop: the tooltip hidden, the group back down in its slot, highlights off.
    void PutBack(SpawnArea& board, GroupUnit& drag);
    // Every occupied slot: normal look, no hint, not floating.
    void ResetLooks();
    void ClearDrag();
    void CancelDrag();
    void MoveDragParent(SpawnArea& board, int groupPos, float y);
    void ShowDragInfo(engine::Vector3 worldPos, bool isLevelUp, CharacterGroupTier tier);
    void RaiseMergeMission();
    IUnitFactory* Factory() const;
    engine::Camera* Camera();
    engine::EventSystem* EventSystem();

    engine::Handle<engine::Camera> m_Camera;
    Game* m_Game = nullptr;
    std::unique_ptr<IBoardPointer> m_Pointer;
    int m_CurrentGroupDrag = -1;
    int m_CurrentGroupOver = -1;
    int m_CurrentGroupHighlight = -1;
    bool m_IsActive = false;
    bool m_IsOpeningShop = false;
    bool m_IsShowTutMerge = false;
    bool m_IsTurnOffEffect = false;
    engine::Handle<engine::EventSystem> m_EventSystem;
    engine::Tween m_TweenHand;
    int m_TutMergePos = -1;
    std::shared_ptr<GroupUnit> m_Group1;
    std::shared_ptr<GroupUnit> m_Group2;
    std::vector<CharacterGroupTier> m_ListGroupTierBeforeMerge;
    std::vector<std::shared_ptr<GroupUnit>> m_ListGroupUnitAfterMerge;
};

}  // namespace Quenzo
