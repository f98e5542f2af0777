/*
 * Implements the UI handler interfaces listed below and funnels each handler call, tagged with its
 * EventTriggerType, into one private Run. Run picks the entries of that type from the public
 * triggers list and invokes them in list order with the caller's event data. Entries get there
 * through AddListener or by direct edits of the list, and both kinds are treated alike.
 */
#pragma once
// Calls listeners for chosen UI events of its object (pointer down, click, drag, ...), for objects
// that need an event without being a widget.
#include <vector>

#include "engine/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    Drag,
    Drop,
    Scroll,
    UpdateSelected,
    Select,
    Deselect,
    InitializePotentialDrag,
    BeginDrag,
    EndDrag,
    Submit,
    Cancel,
};

// ExecuteEvents finds handlers by casting to the interface, so an enabled trigger counts as a
// handler of all these events even while its list is empty. A search up the hierarchy therefore
// stops at this object, and a scroll or drag, for example, no longer reaches a parent.
class EventTrigger : public Cloneable<EventTrigger>,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public IUpdateSelectedHandler,
                     public ISubmitHandler,
                     public ICancelHandler {
public:
    // Two entries may share an eventID when the list is filled directly. Run then calls both,
    // while AddListener extends only the first.
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        UiEvent<BaseEventData&> callback;
    };

    EventTrigger() = default;
    // Listeners added at run time belong to the original and are not copied.
    EventTrigger(const EventTrigger& other) : Cloneable<EventTrigger>(other) {}

    // The copy constructor passes only the base on, so a clone starts with this list empty.
    std::vector<Entry> triggers;
    // Adds a listener for one event type (creating its entry when needed).
    void AddListener(EventTriggerType type, std::function<void(BaseEventData&)> listener);

    // Pointer events reach listeners as the base BaseEventData, so a listener that needs the
    // position or button has to cast back to PointerEventData.
    void OnPointerEnter(PointerEventData& e) override { Run(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Run(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Run(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Run(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Run(EventTriggerType::PointerClick, e); }
    void OnInitializePotentialDrag(PointerEventData& e) override { Run(EventTriggerType::InitializePotentialDrag, e); }
    void OnBeginDrag(PointerEventData& e) override { Run(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Run(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Run(EventTriggerType::EndDrag, e); }
    void OnDrop(PointerEventData& e) override { Run(EventTriggerType::Drop, e); }
    void OnScroll(PointerEventData& e) override { Run(EventTriggerType::Scroll, e); }
    void OnSelect(BaseEventData& e) override { Run(EventTriggerType::Select, e); }
    void OnDeselect(BaseEventData& e) override { Run(EventTriggerType::Deselect, e); }
    void OnUpdateSelected(BaseEventData& e) override { Run(EventTriggerType::UpdateSelected, e); }
    void OnSubmit(BaseEventData& e) override { Run(EventTriggerType::Submit, e); }
    void OnCancel(BaseEventData& e) override { Run(EventTriggerType::Cancel, e); }

private:
    // The matching callbacks are gathered before the first one runs, because a listener that grows
    // triggers could invalidate the loop over it. An entry added meanwhile waits for the next
    // event, and one removed meanwhile is still called this time.
    void Run(EventTriggerType type, BaseEventData& data) {
        // Listeners may change the entries while they run: call copies.
        std::vector<UiEvent<BaseEventData&>> calls;
        for (auto& entry : triggers)
            if (entry.eventID == type) calls.push_back(entry.callback);
        for (auto& c : calls) c.Invoke(data);
    }
};

}  // namespace engine
