#pragma once
// What the event system tells UI handlers about a pointer (a finger or a mouse button) and, in
// BaseEventData, about selection.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class EventSystem;

class BaseEventData {
public:
    explicit BaseEventData(EventSystem* system = nullptr) : eventSystem(system) {}
    virtual ~BaseEventData() = default;
    EventSystem* eventSystem;
    bool used = false;
    void Use() { used = true; }
    void Reset() { used = false; }
};

class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    using BaseEventData::BaseEventData;

    int pointerId = -1;  // finger id, or -1 / -2 / -3 for the mouse buttons
    InputButton button = InputButton::Left;
    Vector2 position{};
    Vector2 delta{};
    Vector2 pressPosition{};
    Vector2 scrollDelta{};
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Handle<GameObject> pointerEnter;
    Handle<GameObject> pointerPress;     // the object that took the press (down or click handler)
    Handle<GameObject> rawPointerPress;  // the object hit by the press
    Handle<GameObject> lastPress;
    Handle<GameObject> pointerDrag;
    std::vector<Handle<GameObject>> hovered;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0.0f;

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
    bool IsScrolling() const { return scrollDelta.x != 0 || scrollDelta.y != 0; }
};

}  // namespace engine
