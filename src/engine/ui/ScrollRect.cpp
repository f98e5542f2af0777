/*
 * Turns drags, wheel steps and normalized positions into anchored positions for the content
 * rectangle. Drag and wheel input meet in SetContentAnchoredPosition, which holds the locked axes,
 * lets ClampOffset correct the target and raises onValueChanged if the content moved. The
 * normalized setters instead work out a shift per axis and apply it directly, without that
 * clamping. Both paths measure through Bounds, which expresses the view and the content in the
 * view's local space. A drag needs OnBeginDrag first, as OnDrag works from the start positions
 * stored there.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
float& At(Vector2& v, int a) { return a == 0 ? v.x : v.y; }
float At(const Vector2& v, int a) { return a == 0 ? v.x : v.y; }
}  // namespace

// The copy starts with no drag in progress and with an empty onValueChanged, since neither is in
// this list.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Cloneable<ScrollRect>(other),
      content(other.content),
      viewport(other.viewport),
      horizontal(other.horizontal),
      vertical(other.vertical),
      movementType(other.movementType),
      scrollSensitivity(other.scrollSensitivity) {}

RectTransform& ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return *v;
    return RectTransform::Of(gameObject());
}

// Takes the content's world corners into view space and boxes them, so scale or rotation between
// the two is included. Without content the view is still filled in and contentBounds stays empty.
void ScrollRect::Bounds(Rect& view, Rect& contentBounds) const {
    RectTransform& v = ViewRect();
    view = v.rect();
    contentBounds = Rect{};
    RectTransform* c = content.Get();
    if (!c) return;
    auto corners = c->GetWorldCorners();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& w : corners) {
        Vector3 p = v.transform().InverseTransformPoint(w);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    contentBounds = Rect::MinMax(x0, y0, x1, y1);
}

// Measures how far the view's lower edge lies above the content's, as a share of the overflow.
// With the view at 0..100 and content at -50..250, the overflow is 200 and the result is 50 / 200
// = 0.25. Content that fits has no overflow to divide by, so it reports just 0 or 1.
Vector2 ScrollRect::normalizedPosition() const {
    Rect view, cb;
    Bounds(view, cb);
    Vector2 out{};
    for (int a = 0; a < 2; ++a) {
        float viewMin = At(view.min(), a), contentMin = At(cb.min(), a);
        float excess = At(cb.size(), a) - At(view.size(), a);
        float n = 0.0f;
        if (excess > 0.0f)
            n = (viewMin - contentMin) / excess;
        else
            n = viewMin > contentMin ? 1.0f : 0.0f;
        At(out, a) = n;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalizedPositionAxis(v.x, 0);
    SetNormalizedPositionAxis(v.y, 1);
}

// Inverse of normalizedPosition for one axis: value 0.25 with a 200 overflow and the view's edge
// at 0 puts the content's lower edge at -50. The value is not limited to 0..1, and NaN is ignored.
void ScrollRect::SetNormalizedPositionAxis(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c || std::isnan(value)) return;
    Rect view, cb;
    Bounds(view, cb);
    float excess = At(cb.size(), axis) - At(view.size(), axis);
    float wantMin = At(view.min(), axis) - value * excess;
    float shift = wantMin - At(cb.min(), axis);
    // A negligible shift counts as no move, so rounding noise raises no event.
    if (std::fabs(shift) < 1e-4f) return;
    // Bounds are in view space; the content's anchored position lives in its parent's space.
    Vector3 a = ViewRect().transform().TransformPoint({0, 0, 0});
    // Converting two points and subtracting them cancels the translation, leaving the shift as a
    // pure offset in the parent's space. Both components are applied below, because a rotated
    // parent can spread one view axis over two.
    Vector3 b = ViewRect().transform().TransformPoint(axis == 0 ? Vector3{shift, 0, 0} : Vector3{0, shift, 0});
    Vector3 pa = a, pb = b;
    if (Transform* parent = c->transform().parent()) {
        pa = parent->InverseTransformPoint(a);
        pb = parent->InverseTransformPoint(b);
    }
    Vector2 pos = c->anchoredPosition();
    pos.x += pb.x - pa.x;
    pos.y += pb.y - pa.y;
    c->SetAnchoredPosition(pos);
    onValueChanged.Invoke(normalizedPosition());
}

// Returns the position corrected so that the content covers the view. It places the content there
// for a moment, measures it and puts it back, so the caller still has to apply the result.
Vector2 ScrollRect::ClampOffset(Vector2 position) const {
    if (movementType == MovementType::Unrestricted) return position;
    RectTransform* c = content.Get();
    if (!c) return position;
    Vector2 old = c->anchoredPosition();
    c->SetAnchoredPosition(position);
    Rect view, cb;
    Bounds(view, cb);
    Vector2 fix{};
    for (int a = 0; a < 2; ++a) {
        float vmin = At(view.min(), a), vmax = At(view.max(), a);
        float cmin = At(cb.min(), a), cmax = At(cb.max(), a);
        float d = 0.0f;
        if (At(cb.size(), a) <= At(view.size(), a)) {
            // Shorter content rests at the start: top for vertical, left for horizontal.
            d = a == 1 ? vmax - cmax : vmin - cmin;
        } else if (cmin > vmin) {
            // A gap at the lower edge: content starting at 20 in a view starting at 0 gets -20.
            // The next branch closes a gap at the upper edge the same way.
            d = vmin - cmin;
        } else if (cmax < vmax) {
            d = vmax - cmax;
        }
        At(fix, a) = d;
    }
    // Must run before returning, since callers compare the result with the content's current
    // position to detect a move.
    c->SetAnchoredPosition(old);
    // The view's local space and the content's parent space share their scale in a scroll view.
    return position + fix;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 old = c->anchoredPosition();
    if (!horizontal) position.x = old.x;
    if (!vertical) position.y = old.y;
    position = ClampOffset(position);
    // Dragging further against a limit ends here, so listeners hear only of real moves.
    if (position == old) return;
    c->SetAnchoredPosition(position);
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled()) return;
    RectTransform* c = content.Get();
    if (!c) return;
    m_PointerStartLocal = ViewRect().ScreenToLocal(eventData.position);
    m_ContentStartPosition = c->anchoredPosition();
    m_Dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!m_Dragging || eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled()) return;
    Vector2 local = ViewRect().ScreenToLocal(eventData.position);
    // Adds the whole pointer travel to the start position instead of stepping from the last event,
    // so travel lost to clamping does not build up and the content stays aligned with the pointer
    // when it returns.
    SetContentAnchoredPosition(m_ContentStartPosition + (local - m_PointerStartLocal));
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    m_Dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !content.Get()) return;
    Vector2 d = eventData.scrollDelta;
    d.y *= -1;  // wheel up moves the content down
    if (vertical && !horizontal) {
        // With one axis enabled, the stronger wheel direction drives it. A vertical view given (3,
        // 1) has (3, -1) after the flip and ends with (0, 3), which is 60 units at sensitivity 1.
        if (std::fabs(d.x) > std::fabs(d.y)) d.y = d.x;
        d.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(d.y) > std::fabs(d.x)) d.x = d.y;
        d.y = 0;
    }
    // One wheel step scrolls 20 units times the sensitivity.
    SetContentAnchoredPosition(content.Get()->anchoredPosition() + d * (20.0f * scrollSensitivity));
}

}  // namespace engine
