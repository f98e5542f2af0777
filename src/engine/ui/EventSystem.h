#pragma once
// Routes pointer input to the UI. Each frame (in its Update) the current event system reads
// engine::Input (the touches when there are any, else the three mouse buttons), finds the objects
// under each pointer through the enabled GraphicRaycasters and delivers, to the top-most hit and
// the handlers above it: pointer enter / exit, down, up, click (when released over the object that
// took the press), potential drag, begin drag, drag, end drag, drop and scroll. It also keeps the
// selected object (select / deselect, update-selected every frame).
//
// Hits are ordered top-most first: higher canvas sorting order first; within one canvas, the one
// drawn later (later siblings, deeper children) first; between canvases of equal order, the
// raycaster enabled later first.
//
// An event system that is disabled, or whose object is inactive, delivers nothing. Switching it
// off ends hover and selection (exit and deselect are sent once) and forgets pressed pointers, so
// a press that began before the switch never turns into a click.
#include <map>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class EventSystem : public Cloneable<EventSystem> {
public:
    EventSystem() = default;
    EventSystem(const EventSystem& other);

    // The first enabled event system (the one that processes input), or null.
    static EventSystem* current();
    static void SetCurrent(EventSystem* system);

    int pixelDragThreshold = 10;
    bool sendNavigationEvents = true;

    GameObject* currentSelectedGameObject() const { return m_Selected.Get(); }
    bool alreadySelecting() const { return m_Selecting; }
    void SetSelectedGameObject(GameObject* selected, BaseEventData* eventData = nullptr);

    // Every UI object under the pointer's position, top-most first.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& raycastResults) const;
    // Whether the pointer (a finger id, or -1 for the mouse) was over a UI object at its last update.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    // One pass of input processing; Update runs it for the current event system.
    void Process();

    // Test-only: forgets every registered event system.
    static void ResetForTests();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ProcessPointers();
    PointerEventData& GetPointer(int id, bool& created);
    void ProcessMouseButton(int button, bool pressed, bool released, bool held, Vector2 position);
    void ProcessPress(PointerEventData& data, bool pressed, bool released);
    void ProcessMove(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void ProcessScroll(PointerEventData& data);
    void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter);
    void DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& data);
    void UpdateRaycast(PointerEventData& data);
    void ClearPointers();

    std::map<int, PointerEventData> m_Pointers;
    std::vector<RaycastResult> m_RaycastCache;
    Handle<GameObject> m_Selected;
    bool m_Selecting = false;
    bool m_Processing = false;
    bool m_ClearPending = false;
};

}  // namespace engine
