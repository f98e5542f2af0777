#pragma once
// A scroll view: dragging (or the scroll wheel) moves the content rectangle inside the viewport.
// Clamped and Elastic movement keep the content covering the viewport (Elastic settles at once:
// there is no spring animation headless); Unrestricted lets it go anywhere. The normalized
// position is 0 at the left / bottom end and 1 at the right / top end.
#include "engine/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ScrollRect : public Cloneable<ScrollRect>,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    ScrollRect() = default;
    ScrollRect(const ScrollRect& other);

    Handle<RectTransform> content;
    // The visible area; the scroll view's own rectangle when not set.
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float scrollSensitivity = 1.0f;
    UiEvent<Vector2> onValueChanged;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 v);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPositionAxis(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPositionAxis(v, 1); }
    void StopMovement() {}

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

private:
    RectTransform& ViewRect() const;
    // Content and view bounds in the viewport's local space.
    void Bounds(Rect& view, Rect& contentBounds) const;
    void SetNormalizedPositionAxis(float v, int axis);
    void SetContentAnchoredPosition(Vector2 position);
    Vector2 ClampOffset(Vector2 position) const;

    Vector2 m_PointerStartLocal{};
    Vector2 m_ContentStartPosition{};
    bool m_Dragging = false;
};

}  // namespace engine
