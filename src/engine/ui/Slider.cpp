/*
 * Holds a clamped value and mirrors it in the anchors of the fill and handle rectangles. Pointer
 * input becomes a fraction in UpdateDrag, a value in SetNormalizedValue and is stored by Set,
 * which also moves the visuals and notifies.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/Math.h"

namespace engine {

Slider::Slider(const Slider& other)
    : Cloneable<Slider, Selectable>(other),
      fillRect(other.fillRect),
      handleRect(other.handleRect),
      direction(other.direction),
      m_MinValue(other.m_MinValue),
      m_MaxValue(other.m_MaxValue),
      m_WholeNumbers(other.m_WholeNumbers),
      m_Value(other.m_Value) {}

void Slider::SetMinValue(float v) {
    if (std::isnan(v)) return;
    m_MinValue = v;
    // Set returns early when the value still fits, yet its fraction may have changed: value 5 in
    // 0..10 is 0.5, but in 0..20 it is 0.25. The separate UpdateVisuals call covers that case.
    Set(m_Value, true);
    UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
    if (std::isnan(v)) return;
    m_MaxValue = v;
    Set(m_Value, true);
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool v) {
    m_WholeNumbers = v;
    Set(m_Value, true);
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    // Ordering the limits lets a range with min above max clamp properly.
    float lo = std::min(m_MinValue, m_MaxValue), hi = std::max(m_MinValue, m_MaxValue);
    float c = Mathf::Clamp(v, lo, hi);
    if (m_WholeNumbers) c = std::round(c);
    return c;
}

void Slider::Set(float v, bool notify) {
    if (std::isnan(v)) return;
    float c = ClampValue(v);
    if (c == m_Value) return;
    m_Value = c;
    // The anchors move before the event, so listeners see visuals that match the value.
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(m_Value);
}

float Slider::normalizedValue() const {
    // An empty range has no fraction, so it reads as 0.
    if (m_MinValue == m_MaxValue) return 0.0f;
    return Mathf::InverseLerp(m_MinValue, m_MaxValue, m_Value);
}

void Slider::SetNormalizedValue(float v) {
    if (std::isnan(v)) return;
    SetValue(m_MinValue + (m_MaxValue - m_MinValue) * Mathf::Clamp01(v));
}

// Only the anchors along the slider's axis change. At 0.3, LeftToRight fills 0..0.3 with the
// handle at 0.3, while RightToLeft fills 0.7..1 with the handle at 0.7.
void Slider::UpdateVisuals() {
    int axis = (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1;
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    float n = normalizedValue();
    if (RectTransform* f = fillRect.Get()) {
        Vector2 mn = f->anchorMin(), mx = f->anchorMax();
        if (axis == 0) {
            if (reverse) mn.x = 1 - n; else mx.x = n;
            if (reverse) mx.x = 1; else mn.x = 0;
        } else {
            if (reverse) mn.y = 1 - n; else mx.y = n;
            if (reverse) mx.y = 1; else mn.y = 0;
        }
        f->SetAnchors(mn, mx);
    }
    if (RectTransform* h = handleRect.Get()) {
        Vector2 mn = h->anchorMin(), mx = h->anchorMax();
        float p = reverse ? 1 - n : n;
        if (axis == 0) mn.x = mx.x = p; else mn.y = mx.y = p;
        h->SetAnchors(mn, mx);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect.Get()) area = h->parentRect();
    // Without a handle, or when the handle has no parent rectangle, the slider's own rectangle is
    // the track.
    if (!area) area = &RectTransform::Of(gameObject());
    Rect r = area->rect();
    Vector2 local = area->ScreenToLocal(eventData.position);
    int axis = (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1;
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    float length = axis == 0 ? r.width : r.height;
    if (length == 0) return;
    // Local points are relative to the pivot, so the rectangle's lower edge is subtracted first.
    // On a 200 wide track with a centred pivot, local x 50 gives (50 + 100) / 200 = 0.75, or 0.25
    // when reversed.
    float t = axis == 0 ? (local.x - r.x) / r.width : (local.y - r.y) / r.height;
    t = Mathf::Clamp01(t);
    SetNormalizedValue(reverse ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!IsActive() || !IsInteractable() || eventData.button != PointerEventData::InputButton::Left) return;
    // The base call handles selection and the pressed flag; the value then jumps to the pressed
    // point.
    Selectable::OnPointerDown(eventData);
    UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (!IsActive() || !IsInteractable() || eventData.button != PointerEventData::InputButton::Left) return;
    UpdateDrag(eventData);
}

}  // namespace engine
