/*
 * Turns touch and mouse input into handler calls on UI objects. Enabled systems register in one
 * static list, and only the one current() returns processes input in Update. A pass notifies the
 * selected object, then handles touches, or the mouse when there are none; each pointer goes
 * through raycast, press and release, hover and drag. Pointer records in m_Pointers carry presses,
 * hover and drags from one frame to the next. Handlers can disable the system midway, so the pass
 * rechecks its state between steps and postpones clearing the records.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine {
namespace {
std::vector<Handle<EventSystem>>& Systems() {
    static std::vector<Handle<EventSystem>> list;
    return list;
}

constexpr float kDoubleClickSeconds = 0.3f;

// Puts the frontmost hit first. Sorting order decides before anything else, so a hit at 30000
// beats one at 29999 whatever their depths. Depth is compared only within one raycaster, rank only
// between different ones, and gathering order breaks the remaining ties.
bool Before(const RaycastResult& a, const RaycastResult& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.module.Get() == b.module.Get()) {
        if (a.depth != b.depth) return a.depth > b.depth;
    } else if (a.raycasterRank != b.raycasterRank) {
        return a.raycasterRank > b.raycasterRank;
    }
    return a.index < b.index;
}

bool ShouldStartDrag(Vector2 pressPos, Vector2 currentPos, float threshold, bool useDragThreshold) {
    if (!useDragThreshold) return true;
    Vector2 d = pressPos - currentPos;
    // Compares squared lengths, which avoids a square root. With a threshold of 10, a move of (6,
    // 8) gives 36 + 64 = 100 and just starts a drag.
    return d.x * d.x + d.y * d.y >= threshold * threshold;
}

// Returns the nearest shared ancestor, which may be one of the two objects. Null means nothing is
// shared, so callers then walk each chain up to its root.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (GameObject* x = a; x; x = x->parent())
        for (GameObject* y = b; y; y = y->parent())
            if (x == y) return x;
    return nullptr;
}
}  // namespace

// Only settings are copied; pointer records and the selection stay with the original.
EventSystem::EventSystem(const EventSystem& other)
    : Cloneable<EventSystem>(other),
      pixelDragThreshold(other.pixelDragThreshold),
      sendNavigationEvents(other.sendNavigationEvents) {}

EventSystem* EventSystem::current() {
    for (auto& h : Systems())
        if (auto* s = h.Get(); s && !s->IsDestroyRequested()) return s;
    return nullptr;
}

void EventSystem::SetCurrent(EventSystem* system) {
    auto& list = Systems();
    // Removing the old entry first prevents duplicates. Insertion at the front makes the system
    // current, while a null argument only drops stale handles.
    std::erase_if(list, [system](const Handle<EventSystem>& h) { return !h || h.Get() == system; });
    if (system && system->isActiveAndEnabled()) list.insert(list.begin(), Handle<EventSystem>(system));
}

void EventSystem::ResetForTests() { Systems().clear(); }

void EventSystem::Awake() { Input::Attach(gameObject().runtime()); }

void EventSystem::OnEnable() {
    auto& list = Systems();
    std::erase_if(list, [this](const Handle<EventSystem>& h) { return !h || h.Get() == this; });
    // Added at the end, so enabling another system does not displace the one already in use.
    list.emplace_back(this);
}

void EventSystem::OnDisable() {
    // Pointer records are in use while input is processed: clear them once that pass ends.
    if (m_Processing)
        m_ClearPending = true;
    else
        ClearPointers();
    // The selected object gets its OnDeselect while this system is still registered.
    SetSelectedGameObject(nullptr);
    std::erase_if(Systems(), [this](const Handle<EventSystem>& h) { return !h || h.Get() == this; });
}

void EventSystem::Update() {
    if (current() != this) return;
    Process();
}

void EventSystem::ClearPointers() {
    // Hovered objects receive their exit calls before the records that list them are dropped.
    for (auto& [id, data] : m_Pointers) HandlePointerExitAndEnter(data, nullptr);
    m_Pointers.clear();
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData* eventData) {
    if (m_Selecting) return;  // a select or deselect handler asked for another selection
    if (selected == m_Selected.Get()) return;
    BaseEventData local(this);
    BaseEventData& data = eventData ? *eventData : local;
    m_Selecting = true;
    if (GameObject* old = m_Selected.Get())
        ExecuteEvents::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(data); });
    // Changed between the two calls, so OnDeselect still sees the old selection and OnSelect
    // already sees the new one.
    m_Selected = Handle<GameObject>(selected);
    if (selected) ExecuteEvents::Execute<ISelectHandler>(selected, [&](ISelectHandler& h) { h.OnSelect(data); });
    m_Selecting = false;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    results.clear();
    for (GraphicRaycaster* r : GraphicRaycaster::All()) r->Raycast(eventData, results);
    // The index first holds the gathering order, which Before needs for ties, and after the sort
    // it is rewritten as the final position.
    for (size_t i = 0; i < results.size(); ++i) results[i].index = static_cast<int>(i);
    std::stable_sort(results.begin(), results.end(), Before);
    for (size_t i = 0; i < results.size(); ++i) results[i].index = static_cast<int>(i);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = m_Pointers.find(pointerId);
    return it != m_Pointers.end() && it->second.pointerEnter.Get() != nullptr;
}

PointerEventData& EventSystem::GetPointer(int id, bool& created) {
    auto it = m_Pointers.find(id);
    created = it == m_Pointers.end();
    if (created) {
        it = m_Pointers.emplace(id, PointerEventData(this)).first;
        it->second.pointerId = id;
    }
    return it->second;
}

void EventSystem::UpdateRaycast(PointerEventData& data) {
    RaycastAll(data, m_RaycastCache);
    // Cleared first, so when no hit is valid the pointer counts as being over nothing.
    data.pointerCurrentRaycast.Clear();
    for (auto& r : m_RaycastCache)
        if (r.isValid()) {
            data.pointerCurrentRaycast = r;
            break;
        }
}

void EventSystem::Process() {
    // A handler that calls Process again returns here, which keeps one pass from running inside
    // another.
    if (m_Processing) return;
    m_Processing = true;
    ProcessPointers();
    m_Processing = false;
    if (m_ClearPending) {
        m_ClearPending = false;
        ClearPointers();
    }
}

void EventSystem::ProcessPointers() {
    if (GameObject* sel = m_Selected.Get()) {
        BaseEventData d(this);
        ExecuteEvents::Execute<IUpdateSelectedHandler>(sel, [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(d); });
    }
    if (!isActiveAndEnabled()) return;

    if (Input::touchCount() > 0) {
        // The loop runs over its own copy of the touches, which handlers cannot alter.
        std::vector<Touch> touches = Input::touches();
        for (const Touch& t : touches) {
            bool created = false;
            PointerEventData& data = GetPointer(t.fingerId, created);
            data.Reset();
            // The delta needs the previous position, so it is taken before the overwrite: from
            // (100, 200) to (110, 200) it is (10, 0). A new pointer has no previous position and
            // gets zero.
            data.delta = created ? Vector2{} : t.position - data.position;
            data.position = t.position;
            data.button = PointerEventData::InputButton::Left;
            data.scrollDelta = {};
            bool pressed = t.phase == TouchPhase::Began;
            bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            UpdateRaycast(data);
            if (pressed) {
                data.eligibleForClick = true;
                // A new finger was not hovering beforehand, so enter calls are sent here, ahead of
                // the pointer down call.
                HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.Get());
            }
            ProcessPress(data, pressed, released);
            if (!isActiveAndEnabled()) return;  // a handler switched the event system off
            if (released) {
                // A lifted finger no longer hovers over anything. Erasing its record lets a later
                // touch with the same id start afresh.
                HandlePointerExitAndEnter(data, nullptr);
                m_Pointers.erase(t.fingerId);
            } else {
                ProcessMove(data);
                ProcessDrag(data);
            }
            if (!isActiveAndEnabled()) return;
        }
        // While any touch exists the mouse is not processed.
        return;
    }

    Vector3 mp = Input::mousePosition();
    Vector2 pos{mp.x, mp.y};
    for (int b = 0; b < 3; ++b) {
        ProcessMouseButton(b, Input::GetMouseButtonDown(b), Input::GetMouseButtonUp(b), Input::GetMouseButton(b), pos);
        if (!isActiveAndEnabled()) return;
    }
}

void EventSystem::ProcessMouseButton(int button, bool pressed, bool released, bool held, Vector2 position) {
    bool created = false;
    // Mouse buttons 0, 1 and 2 use pointer ids -1, -2 and -3, so each keeps its own press and drag
    // state.
    PointerEventData& data = GetPointer(-1 - button, created);
    data.Reset();
    data.delta = created ? Vector2{} : position - data.position;
    data.position = position;
    data.button = static_cast<PointerEventData::InputButton>(button);
    data.scrollDelta = button == 0 ? Input::mouseScrollDelta() : Vector2{};
    bool moving = data.IsPointerMoving();
    if (created || pressed || released || held || moving || data.IsScrolling()) UpdateRaycast(data);
    ProcessPress(data, pressed, released);
    if (!isActiveAndEnabled()) return;
    // Only button 0 drives hover and scrolling; otherwise one mouse would send these calls once
    // for each button.
    if (button == 0) {
        if (moving || created || pressed || released) ProcessMove(data);
        ProcessScroll(data);
    }
    ProcessDrag(data);
}

void EventSystem::ProcessPress(PointerEventData& data, bool pressed, bool released) {
    GameObject* currentOverGo = data.pointerCurrentRaycast.gameObject.Get();
    if (pressed) {
        data.eligibleForClick = true;
        data.delta = {};
        data.dragging = false;
        // Restored for each press before the handlers run, so OnInitializePotentialDrag can turn
        // the threshold off for this press alone.
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        // The old selection is cleared before the pointer down call, which leaves the down handler
        // free to select something new.
        DeselectIfSelectionChanged(currentOverGo, data);

        GameObject* newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            currentOverGo, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
        // An object that handles clicks but not pointer down must still be recorded as pressed, or
        // the release could not match it.
        if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);

        float now = Time::unscaledTime();
        if (newPressed && newPressed == data.lastPress.Get()) {
            // The time is measured from the previous press, not the first. Presses on one object
            // at 1.0, 1.2 and 1.4 seconds count 1, 2 and 3; another at 1.8 starts again at 1.
            if (now - data.clickTime < kDoubleClickSeconds)
                ++data.clickCount;
            else
                data.clickCount = 1;
        } else {
            data.clickCount = 1;
        }
        data.clickTime = now;
        data.pointerPress = Handle<GameObject>(newPressed);
        data.rawPointerPress = Handle<GameObject>(currentOverGo);

        GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(currentOverGo);
        data.pointerDrag = Handle<GameObject>(drag);
        if (drag)
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
    }
    if (released) {
        GameObject* press = data.pointerPress.Get();
        if (press) ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        // The object under the pointer may have changed during the up handlers.
        currentOverGo = data.pointerCurrentRaycast.gameObject.Get();
        GameObject* upHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
        press = data.pointerPress.Get();
        // A click needs the click handler under the release point to be the object that was
        // pressed. Moving between two children of a button still clicks it when the children
        // handle neither event.
        if (press && press == upHandler && data.eligibleForClick) {
            ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        } else if (data.pointerDrag.Get() && data.dragging) {
            // The drop is delivered before OnEndDrag and before pointerDrag is reset, so the
            // target can still read what was dragged.
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(currentOverGo, [&](IDropHandler& h) { h.OnDrop(data); });
        }
        data.eligibleForClick = false;
        // Kept after the release so that the next press can tell whether it hits the same object
        // and raise the click count.
        data.lastPress = data.pointerPress;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
        if (GameObject* drag = data.pointerDrag.Get(); drag && data.dragging)
            ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
        data.dragging = false;
        data.pointerDrag.Reset();
    }
}

void EventSystem::ProcessMove(PointerEventData& data) {
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.Get());
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.Get();
    if (!data.IsPointerMoving() || !drag) return;
    if (!data.dragging &&
        ShouldStartDrag(data.pressPosition, data.position, static_cast<float>(pixelDragThreshold), data.useDragThreshold)) {
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
    }
    if (!data.dragging) return;
    // When another object owns the drag, such as a scrolling area around a button, the pressed
    // object gets its pointer up now and the release will not click it. An object that is both
    // pressed and dragged keeps its press.
    if (GameObject* press = data.pointerPress.Get(); press && press != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
    }
    // The handle is read again because the handlers above may have destroyed the object or changed
    // the record.
    if (GameObject* d = data.pointerDrag.Get())
        ExecuteEvents::Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::ProcessScroll(PointerEventData& data) {
    if (!data.IsScrolling()) return;
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(over, [&](IScrollHandler& h) { h.OnScroll(data); });
}

// Sends exit and enter calls only for the part of the hierarchy that changed. Moving from child A
// to child B of one panel exits A and enters B, while the panel hears nothing. A null newEnter
// exits everything hovered.
void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter) {
    GameObject* oldEnter = data.pointerEnter.Get();
    if (!newEnter || !oldEnter) {
        // Iterates over a copy, since handlers receive the record and could change its list. If
        // the old target was destroyed, its surviving ancestors still get their exit calls here.
        auto hovered = data.hovered;
        for (auto& h : hovered)
            if (GameObject* g = h.Get())
                ExecuteEvents::Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
        data.hovered.clear();
        if (!newEnter) {
            data.pointerEnter.Reset();
            return;
        }
    }
    if (oldEnter == newEnter) return;
    GameObject* commonRoot = FindCommonRoot(oldEnter, newEnter);
    if (oldEnter) {
        for (GameObject* t = oldEnter; t && t != commonRoot; t = t->parent()) {
            ExecuteEvents::Execute<IPointerExitHandler>(t, [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
            std::erase_if(data.hovered, [t](const Handle<GameObject>& h) { return !h || h.Get() == t; });
        }
    }
    data.pointerEnter = Handle<GameObject>(newEnter);
    for (GameObject* t = newEnter; t && t != commonRoot; t = t->parent()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(t, [&](IPointerEnterHandler& x) { x.OnPointerEnter(data); });
        data.hovered.emplace_back(t);
    }
}

// Clears the selection when the press lands on empty space or on a different selectable object,
// and keeps it when a child of the selected object is pressed. Selecting the new object is left to
// the handlers.
void EventSystem::DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& data) {
    GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
    if (selectHandler != m_Selected.Get()) SetSelectedGameObject(nullptr, &data);
}

}  // namespace engine
