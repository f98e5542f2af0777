/*
 * Turns pointer reads into changes of the board: BehaviourUpdate sends a press to OnPointer, which
 * picks a group up or drags it on, and a release to Drop, which puts the group back first and then
 * merges or moves it. The three m_CurrentGroup indices carry the drag from frame to frame and are
 * -1 outside one. Events open and close dragging through m_IsActive. ShowMerge remembers the
 * hinted pair for TurnOffHint to clear, and AutoMerge works on the player's groups without the
 * drag state.
 */
#include "battle/MergeController.h"

#include "battle/CameraBoardPointer.h"
#include "battle/GroupUnitScene.h"
#include "battle/IUnitFactory.h"
#include "battle/SpawnArea.h"
#include "core/Controllers.h"
#include "core/GameEvents.h"
#include "core/Pool.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Tweens.h"
#include "services/ServicesController.h"
#include "state/DailyMissionSet.h"
#include "state/Game.h"
#include "state/PlayerSecret.h"

namespace Quenzo {
namespace {

// Added to both ends of the hand's path, so the hand moves parallel to the line between the two
// quads.
const engine::Vector3 kHandOffset{1.6f, 1.0f, -1.6f};
const engine::Vector3 kHandAngles{50.26f, 136.0f, -16.0f};

std::vector<std::shared_ptr<GroupUnit>>& PlayerGroups() { return Pool::Get<PlayerSecret>()->groups; }

// Reads as the world origin when the slot has no ground object.
engine::Vector3 QuadPosition(const GroupUnit& g) {
    const engine::GameObject* quad = g.groundObj.Get();
    return quad ? quad->transform().position() : engine::Vector3();
}

// The event is dropped when no services controller is registered.
void PushEvent(std::string_view name, AnalyticParamsPtr param) {
    if (auto* hub = Controllers::Get<ServicesController>()) hub->PushEvent(name, 1.0f, std::move(param));
}

}  // namespace

MergeController::MergeController() = default;
MergeController::~MergeController() = default;

void MergeController::LocateController() { Controllers::Add<MergeController>(this); }

void MergeController::BehaviourAwake() {
    m_Camera = engine::Camera::main();
    m_Game = Pool::Get<Game>();
    // A pointer given through SetPointer before waking is kept.
    if (!m_Pointer) m_Pointer = std::make_unique<CameraBoardPointer>();
}

void MergeController::BehaviourStart() {
    if (DragInfo* info = m_DragInfo.Get()) {
        info->gameObject().SetActive(true);
        info->Hide();
    }
}

// Looked up through the board on each call, so a destroyed controller or a replaced board is
// noticed; the result may be null.
IUnitFactory* MergeController::Factory() const {
    SpawnArea* board = m_Game ? m_Game->spawnArea.Get() : nullptr;
    return board ? board->gameController.Get() : nullptr;
}

engine::Camera* MergeController::Camera() {
    if (!m_Camera) m_Camera = engine::Camera::main();
    return m_Camera.Get();
}

// The handle is cached because HideTutorialMerge reads m_EventSystem directly to switch the same
// object on again.
engine::EventSystem* MergeController::EventSystem() {
    if (!m_EventSystem)
        if (engine::Runtime* rt = engine::Runtime::Current()) m_EventSystem = rt->FindObjectOfType<engine::EventSystem>();
    return m_EventSystem.Get();
}

// Per frame --------------------------------------------------------------------------------------

void MergeController::BehaviourUpdate(float) {
    SpawnArea* board = m_Game ? m_Game->spawnArea.Get() : nullptr;
    if (!board || !m_Pointer) return;
    if (!m_IsActive) {
        TurnOffHint();
        return;
    }
    // Arms TurnOffHint again, so the next inactive stretch clears the hint once.
    m_IsTurnOffEffect = false;
    const BoardPointerRead pointer = m_Pointer->Read(*board);
    if (pointer.isDown) {
        if (pointer.hasHit) OnPointer(*board, pointer.point);
        // Set for any press, even one that lifts nothing; ClearDrag resets it on the first frame
        // without the pointer.
        m_Game->isDragUnit = true;
    } else if (m_CurrentGroupDrag >= 0) {
        Drop(*board);
    } else {
        ClearDrag();
    }
}

void MergeController::TurnOffHint() {
    // Before the first merge the hint stays up, yet the flag below is still set, so the check is
    // not repeated until an active frame clears it.
    if (!m_IsTurnOffEffect && Pool::Get<PlayerSecret>()->countMerge > 0) {
        HideTutorialMerge();
        for (GroupUnit* g : {m_Group1.get(), m_Group2.get()}) {
            if (!g) continue;
            SetPossibleMergeEffect(*g, Factory(), CharacterMergeEffectState::DISABLE);
            SetGroundMat(*g, m_MatNormal);
        }
    }
    m_IsTurnOffEffect = true;
}

void MergeController::OnPointer(SpawnArea& board, engine::Vector3 point) {
    const int position = board.GetGroupFromPos(point.x, point.y, point.z);
    GroupUnit* over = board.GetGroup(position);
    // A locked slot or a point beside the board: nothing changes, a lifted group stays where it is.
    if (!over) return;
    if (m_CurrentGroupDrag < 0) {
        if (over->IsEmpty() || (m_IsShowTutMerge && position != m_TutMergePos)) return;
        PickUp(board, *over);
        return;
    }
    // Both indices must match before the frame is skipped. With the pointer on occupied slot 4 and
    // the landing on slot 2, each hit runs DragOver again, so the nearest landing follows the
    // pointer inside slot 4.
    if (position == m_CurrentGroupOver && position == m_CurrentGroupHighlight) return;
    GroupUnit* drag = board.GetGroup(m_CurrentGroupDrag);
    if (!drag) {
        CancelDrag();
        return;
    }
    DragOver(board, *drag, *over, point);
}

// Takes x and z from the slot and the height from the caller, and moves the parent only; the
// lifted units follow as its children.
void MergeController::MoveDragParent(SpawnArea& board, int groupPos, float y) {
    engine::GameObject* parent = board.dragUnitsParent.Get();
    if (!parent) return;
    const engine::Vector3 corner = board.GetGroupPos(groupPos);
    parent->transform().SetPosition({corner.x, y, corner.z});
}

void MergeController::ShowDragInfo(engine::Vector3 worldPos, bool isLevelUp, CharacterGroupTier tier) {
    if (DragInfo* info = m_DragInfo.Get()) info->Show(worldPos, Camera(), true, isLevelUp, tier);
}

void MergeController::PickUp(SpawnArea& board, GroupUnit& group) {
    const int position = group.position;
    const engine::Vector3 corner = board.GetGroupPos(position);
    // The units are re-parented at the slot's own height, then lifted with their parent.
    MoveDragParent(board, position, corner.y);
    board.SetGroupSelect(position, true);
    MoveDragParent(board, position, m_DragPosY);
    // The group starts out over its own slot, so a press that never leaves it ends in Drop with
    // nothing to merge or move.
    m_CurrentGroupDrag = m_CurrentGroupOver = m_CurrentGroupHighlight = position;
    ShowDragInfo({corner.x, m_DragPosY, corner.z}, false, group.unitTier);
    IUnitFactory* factory = Factory();
    // Splits the other occupied slots into partners, which get the normal look and the POSSIBLE
    // effect, and the rest, which get the cannot-merge look. ResetLooks undoes both when the drag
    // ends.
    for (const auto& g : PlayerGroups()) {
        if (g.get() == &group || g->IsEmpty()) continue;
        if (group.IsCanMerge(*g)) {
            SetNormalMaterial(*g, factory);
            SetPossibleMergeEffect(*g, factory, CharacterMergeEffectState::POSSIBLE);
        } else {
            SetDisableMergeMaterial(*g, factory);
        }
    }
    SetAnimFloating(group, factory, true);
}

void MergeController::DragOver(SpawnArea& board, GroupUnit& drag, GroupUnit& over, engine::Vector3 point) {
    // Read before m_CurrentGroupOver is overwritten below, since the slot left behind still needs
    // its effect corrected.
    GroupUnit* previous = board.GetGroup(m_CurrentGroupOver);
    MoveDragParent(board, over.position, m_DragPosY);
    const bool canMergeOver = drag.IsCanMerge(over);
    int landing = over.position;
    // An empty slot counts as a landing only outside the tutorial, matching the same condition in
    // Drop.
    if (canMergeOver || (over.IsEmpty() && !m_IsShowTutMerge)) {
        board.SetGroupHighlight(drag.position, false);
        board.ChangeGroupHighlight(m_CurrentGroupHighlight, over.position);
    } else if (over.position == drag.position || m_IsShowTutMerge) {
        // The highlight returns to the group's own slot while landing stays the slot under the
        // pointer. In the tutorial Drop then finds no merge there and refuses the move, so the
        // group ends up back in its place.
        board.ChangeGroupHighlight(m_CurrentGroupHighlight, drag.position);
    } else {
        // An occupied slot that takes nothing: the nearest slot that does.
        std::vector<int>* candidates = &board.GetGroupsCanMerge(drag.position, point);
        // Empty slots are considered only when there is no merge partner, so a distant merge wins
        // over a nearby move.
        if (candidates->empty()) candidates = &board.GetGroupsCanMove(drag.position, point);
        if (!candidates->empty()) {
            landing = candidates->front();
            // Moves the parent a second time, from the slot under the pointer to the one where the
            // group would land.
            MoveDragParent(board, landing, m_DragPosY);
            board.ChangeGroupHighlight(m_CurrentGroupHighlight, landing);
        } else {
            board.ChangeGroupHighlight(m_CurrentGroupHighlight, drag.position);
        }
    }
    IUnitFactory* factory = Factory();
    // The slot left behind falls from INDICATE to POSSIBLE if it is a partner, otherwise to
    // DISABLE.
    if (previous)
        SetPossibleMergeEffect(*previous, factory,
                               drag.IsCanMerge(*previous) ? CharacterMergeEffectState::POSSIBLE : CharacterMergeEffectState::DISABLE);
    m_CurrentGroupOver = over.position;
    m_CurrentGroupHighlight = landing;
    if (canMergeOver) SetPossibleMergeEffect(over, factory, CharacterMergeEffectState::INDICATE);
    const GroupUnit* target = board.GetGroup(landing);
    const engine::GameObject* parent = board.dragUnitsParent.Get();
    // The level-up flag comes from the landing slot, not the slot under the pointer, so the
    // tooltip agrees with what a release would do.
    ShowDragInfo(parent ? parent->transform().position() : engine::Vector3(), target && drag.IsCanMerge(*target),
                 drag.unitTier);
}

// Release ----------------------------------------------------------------------------------------

void MergeController::PutBack(SpawnArea& board, GroupUnit& drag) {
    if (DragInfo* info = m_DragInfo.Get()) info->Hide();
    // The parent goes down in the group's own slot before the selection ends, mirroring PickUp,
    // which selects first and lifts afterwards.
    MoveDragParent(board, drag.position, 0.0f);
    board.SetGroupSelect(drag.position, false);
    board.SetGroupHighlight(drag.position, false);
    board.SetGroupHighlight(m_CurrentGroupHighlight, false);
    SetAnimFloating(drag, Factory(), false);
}

void MergeController::ResetLooks() {
    IUnitFactory* factory = Factory();
    // Covers the whole board and not just the dragged pair, because PickUp changed the look of
    // every other occupied slot.
    for (const auto& g : PlayerGroups()) {
        if (g->IsEmpty()) continue;
        SetNormalMaterial(*g, factory);
        SetPossibleMergeEffect(*g, factory, CharacterMergeEffectState::DISABLE);
        SetAnimFloating(*g, factory, false);
    }
}

void MergeController::ClearDrag() {
    // BehaviourUpdate tests m_CurrentGroupDrag for -1 to tell an idle frame from a release, so it
    // must be reset after each drag.
    m_CurrentGroupDrag = m_CurrentGroupOver = m_CurrentGroupHighlight = -1;
    if (m_Game) m_Game->isDragUnit = false;
}

void MergeController::Drop(SpawnArea& board) {
    GroupUnit* drag = board.GetGroup(m_CurrentGroupDrag);
    if (drag) {
        // Runs before any merge or move, so both start from a group that rests in its own slot
        // with the highlights off.
        PutBack(board, *drag);
        // The drop goes to the landing slot: with the pointer on occupied slot 4 and the landing
        // on slot 2, the group goes to slot 2.
        m_CurrentGroupOver = m_CurrentGroupHighlight;
        auto target = board.groups.find(m_CurrentGroupOver);
        if (m_CurrentGroupOver >= 0 && m_CurrentGroupOver != drag->position && target != board.groups.end()) {
            if (drag->IsCanMerge(*target->second))
                Merge(board, *drag, target->second);
            else if (target->second->IsEmpty() && !m_IsShowTutMerge)
                Move(board, *drag, *target->second);
        }
        ResetLooks();
    }
    ClearDrag();
    // Merges and moves change which pairs exist, so the hint and the auto-merge button are worked
    // out again. Until the first merge is counted this is skipped.
    if (Pool::Get<PlayerSecret>()->countMerge > 0) ShowMerge();
}

void MergeController::Merge(SpawnArea& board, GroupUnit& drag, const std::shared_ptr<GroupUnit>& target) {
    // Must come before the event, which reports the class and tier that the target has after the
    // merge.
    MergeGroupInto(drag, target, board, *Pool::Get<PlayerSecret>());
    PushEvent("merge_unit", MakeAnalyticParams({{"unit", static_cast<int32_t>(target->unitClass)},
                                                {"unitTier", static_cast<int32_t>(target->unitTier)}}));
    RaiseMergeMission();
    // Ends the tutorial restrictions and switches the event system's object back on, which
    // ShowMerge had switched off.
    HideTutorialMerge();
}

void MergeController::Move(SpawnArea& board, GroupUnit& drag, GroupUnit& target) {
    // Runs first because the event reads the unit class from the target slot, which was empty
    // until the group arrived.
    MoveGroupTo(drag, target, board);
    PushEvent("reposition_unit", MakeAnalyticParams({{"unit", static_cast<int32_t>(target.unitClass)},
                                                     {"land", int32_t{target.position}}}));
}

void MergeController::CancelDrag() {
    SpawnArea* board = m_Game ? m_Game->spawnArea.Get() : nullptr;
    if (m_CurrentGroupDrag >= 0 && board) {
        if (GroupUnit* drag = board->GetGroup(m_CurrentGroupDrag)) PutBack(*board, *drag);
        ResetLooks();
    }
    // Runs even when no group is lifted, so isDragUnit is cleared for a plain press too.
    ClearDrag();
}

void MergeController::RaiseMergeMission() {
    DailyMissionSet* missions = Pool::Get<DailyMissionSet>();
    Events::RaiseUpdateDailyMission(this, missions->mergeUnit5.get(), 1);
}

// Events -----------------------------------------------------------------------------------------

void MergeController::OnEventRaise(std::string_view gameEvent, const EventParam&) {
    if (gameEvent == GameEvent::START_BUY_UNIT) {
        // Must happen here: once m_IsActive is false, BehaviourUpdate returns before it can reach
        // Drop, and a lifted group would stay in the air.
        CancelDrag();
        m_IsActive = false;
    } else if (gameEvent == GameEvent::SPAWN_UNITS || gameEvent == GameEvent::SPAWN_UNITS_BUY) {
        // Units spawned while the shop is open leave the board inactive; CLOSE_SHOP then activates
        // it and shows the hint.
        m_IsActive = !m_IsOpeningShop;
        if (!m_IsOpeningShop) ShowMerge();
    } else if (gameEvent == GameEvent::OPEN_SHOP) {
        m_IsOpeningShop = true;
    } else if (gameEvent == GameEvent::CLOSE_SHOP) {
        m_IsActive = true;
        m_IsOpeningShop = false;
        ShowMerge();
    } else if (gameEvent == GameEvent::START_FIGHT) {
        CancelDrag();
        m_IsActive = false;
        if (m_Game) m_Game->isDragUnit = false;
    } else if (gameEvent == GameEvent::CLICK_AUTO_MERGE) {
        AutoMerge();
    }
}

// Merge hint -------------------------------------------------------------------------------------

void MergeController::HideTutorialMerge() {
    engine::Log::Info("HideTutorialMerge");
    m_IsShowTutMerge = false;
    m_TweenHand.Kill(false);
    if (engine::GameObject* hand = m_TutorialHand.Get()) hand->SetActive(false);
    // Uses the cached handle, so nothing happens here unless ShowMerge has looked the event system
    // up before.
    if (engine::EventSystem* events = m_EventSystem.Get()) events->gameObject().SetActive(true);
}

void MergeController::ShowMerge() {
    if (engine::GameObject* hand = m_TutorialHand.Get()) hand->SetActive(false);
    if (!m_Game || m_Game->isAutoPlay) return;
    engine::Log::Info("ShowTutorialMerge");
    IUnitFactory* factory = Factory();
    const auto& groups = PlayerGroups();
    const bool first = Pool::Get<PlayerSecret>()->countMerge == 0;
    // Every slot gets the cannot-merge look first, and the pair found below gets the normal look
    // back, so it stands out alone.
    if (first)
        for (const auto& g : groups) SetDisableMergeMaterial(*g, factory);

    std::shared_ptr<GroupUnit> a, b;
    // Takes the first pair in list order: if only the groups at indices 1 and 3 can merge, a is 1
    // and b is 3. Both loops cover the whole list, so IsCanMerge has to refuse an empty slot and a
    // group paired with itself.
    for (std::size_t i = 0; i < groups.size() && !a; ++i)
        for (std::size_t j = 0; j < groups.size() && !a; ++j)
            if (groups[i]->IsCanMerge(*groups[j])) {
                a = groups[i];
                b = groups[j];
            }
    if (a) {
        m_TweenHand.Kill(false);
        m_Group1 = a;
        m_Group2 = b;
        // The hint material needs both a player past the first merge and the scene setting;
        // otherwise the pair keeps the normal ground.
        const engine::MaterialRef& mat = !first && m_IsChangeGroundMergeMat ? m_MatHintMerge : m_MatNormal;
        for (GroupUnit* g : {a.get(), b.get()}) {
            SetPossibleMergeEffect(*g, factory, CharacterMergeEffectState::POSSIBLE);
            SetGroundMat(*g, mat);
            SetNormalMaterial(*g, factory);
        }
        // Only the first group of the pair can be lifted in the tutorial, which is why the hand
        // travels from a to b.
        m_TutMergePos = a->position;
        engine::GameObject* hand = m_TutorialHand.Get();
        if (first && hand) {
            hand->SetActive(true);
            hand->transform().SetPosition(QuadPosition(*a) + kHandOffset);
            hand->transform().SetEulerAngles(kHandAngles);
            // The callback holds a handle instead of this, so it can tell when the controller has
            // been destroyed.
            engine::Handle<MergeController> self(this);
            m_TweenHand = engine::Tweens::Move(hand->transform(), QuadPosition(*b) + kHandOffset, 1.0f)
                              .SetEase(engine::Ease::InOutQuad)
                              .SetLoops(-1, engine::LoopType::Restart)
                              .OnComplete([self] {
                                  MergeController* mc = self.Get();
                                  if (!mc) return;
                                  mc->HideTutorialMerge();
                                  for (GroupUnit* g : {mc->m_Group1.get(), mc->m_Group2.get()})
                                      if (g) SetPossibleMergeEffect(*g, mc->Factory(), CharacterMergeEffectState::DISABLE);
                              });
        }
    }
    if (first) {
        if (a) {
            m_IsShowTutMerge = true;
            // No button works until the tutorial merge is done.
            if (engine::EventSystem* events = EventSystem()) events->gameObject().SetActive(false);
        } else {
            // Without a pair there is no tutorial, so the cannot-merge look set above is taken
            // back.
            for (const auto& g : groups) SetNormalMaterial(*g, factory);
        }
    } else {
        Events::RaiseShowButtonAutoMerge(this, a != nullptr);
    }
}

void MergeController::AutoMerge() {
    SpawnArea* board = m_Game ? m_Game->spawnArea.Get() : nullptr;
    if (!board) return;
    m_ListGroupUnitAfterMerge.clear();
    m_ListGroupTierBeforeMerge.clear();
    for (const auto& g : PlayerGroups()) {
        if (g->IsEmpty()) continue;
        // The two lists share indices: entry i of the second is the tier that group i had before
        // merging. Neither may change in the loops below, which hold references into this list.
        m_ListGroupUnitAfterMerge.push_back(g);
        m_ListGroupTierBeforeMerge.push_back(g->unitTier);
    }
    auto& list = m_ListGroupUnitAfterMerge;
    // Repeats until a pass merges nothing, because new groups can pair up again. Four equal groups
    // A, B, C and D of tier 1 become A and C of tier 2 in the first pass and A of tier 3 in the
    // second; the third finds nothing and ends the loop.
    for (bool merged = true; merged;) {
        merged = false;
        for (const auto& g : list) {
            for (const auto& u : list) {
                if (!g->IsCanMerge(*u)) continue;
                u->SetMergeTo(*g);
                // Both groups lose their old units before SpawnGroup builds those of the merged
                // group g; otherwise old and new units would share the slot.
                ClearUnits(*g, *board);
                ClearUnits(*u, *board);
                board->SpawnGroup(g, false, true);
                RaiseMergeMission();
                merged = true;
            }
        }
    }
    IUnitFactory* factory = Factory();
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Skips slots emptied by a merge and groups whose tier is unchanged. A group that rose
        // from tier 1 to 3 in two merges plays the effect once.
        if (list[i]->IsEmpty() || list[i]->unitTier == m_ListGroupTierBeforeMerge[i]) continue;
        engine::Log::Info("Play effect merge");
        SetMerged(*list[i], factory);
    }
}

}  // namespace Quenzo
