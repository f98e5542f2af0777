/*
 * Derives a rectangle's size and place from its parent's rectangle, the anchors, the pivot and the
 * size delta, and keeps the Transform's local position in step. Sync works in both directions: it
 * adopts a move made through the Transform, otherwise it writes the anchored place out. Setters
 * sync before a change and again after it. World-space queries first refresh the ancestors from
 * the top down, because each place depends on the parent's rectangle.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "engine/ui/Canvas.h"

namespace engine {
namespace {
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* r = object.GetComponent<RectTransform>()) return *r;
    return *object.AddComponent<RectTransform>();
}

// The driving canvas is not copied. The sync state is, so a copy at the same local position keeps
// its anchored position instead of deriving it anew.
RectTransform::RectTransform(const RectTransform& other)
    : Cloneable<RectTransform>(other),
      m_AnchorMin(other.m_AnchorMin),
      m_AnchorMax(other.m_AnchorMax),
      m_Pivot(other.m_Pivot),
      m_AnchoredPosition(other.m_AnchoredPosition),
      m_SizeDelta(other.m_SizeDelta),
      m_SyncedLocal(other.m_SyncedLocal),
      m_HasSynced(other.m_HasSynced) {}

RectTransform* RectTransform::parentRect() const {
    GameObject* p = gameObject().parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
    if (Canvas* c = m_DrivingCanvas.Get()) c->UpdateRootRect();
    Vector2 parentSize{};
    if (RectTransform* p = parentRect()) parentSize = p->rect().size();
    // The anchor span takes a share of the parent and the size delta is added: parent 400, anchors
    // 0 to 1 and delta -20 give 380. With equal anchors the delta is the size itself.
    Vector2 size{parentSize.x * (m_AnchorMax.x - m_AnchorMin.x) + m_SizeDelta.x,
                 parentSize.y * (m_AnchorMax.y - m_AnchorMin.y) + m_SizeDelta.y};
    // Local coordinates have the pivot as origin: width 100 with pivot 0.5 starts at x -50.
    return {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
}

// The point, in the parent's local space, that anchoredPosition is measured from: the pivot's
// fraction of the way between the anchors. A parent from -200 to 200 with anchors 0 to 1 and pivot
// 0.5 gives 0.
Vector2 RectTransform::AnchorReference() const {
    Rect pr{};
    if (RectTransform* p = parentRect()) pr = p->rect();
    return {pr.x + pr.width * (m_AnchorMin.x + (m_AnchorMax.x - m_AnchorMin.x) * m_Pivot.x),
            pr.y + pr.height * (m_AnchorMin.y + (m_AnchorMax.y - m_AnchorMin.y) * m_Pivot.y)};
}

void RectTransform::Sync() const {
    if (Canvas* c = m_DrivingCanvas.Get()) {
        // When the canvas reports true, the anchors do not set the position.
        if (c->UpdateRootRect()) return;
    }
    Transform& t = transform();
    Vector3 lp = t.localPosition();
    Vector2 ref = AnchorReference();
    // Never synced, or moved through the Transform since: take the Transform's place over.
    if (!m_HasSynced || lp.x != m_SyncedLocal.x || lp.y != m_SyncedLocal.y)
        m_AnchoredPosition = Vector2{lp.x, lp.y} - ref;
    Vector2 want = ref + m_AnchoredPosition;
    if (want.x != lp.x || want.y != lp.y) t.SetLocalPosition({want.x, want.y, lp.z});
    // Remembered exactly as written, so that any later difference means the Transform was moved
    // from outside.
    m_SyncedLocal = want;
    m_HasSynced = true;
}

void RectTransform::Refresh() const {
    // Ancestors first; the walk up is as deep as the hierarchy, and builds no list.
    if (const RectTransform* parent = parentRect()) parent->Refresh();
    Sync();
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return m_AnchoredPosition;
}

void RectTransform::SetAnchorMin(Vector2 v) {
    // Adopts an outside move while the old anchors still hold; after the change it would be
    // measured from the wrong reference. The anchored position stays, so the object itself may
    // move. The setters below follow the same pattern.
    Sync();
    m_AnchorMin = v;
    Sync();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    Sync();
    m_AnchorMax = v;
    Sync();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Sync();
    m_AnchorMin = min;
    m_AnchorMax = max;
    Sync();
}
void RectTransform::SetPivot(Vector2 v) {
    Sync();
    m_Pivot = v;
    Sync();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    Sync();
    m_AnchoredPosition = v;
    Sync();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    Sync();
    m_SizeDelta = v;
    Sync();
}

// The minimum corner relative to the minimum anchor: position 10, delta 100 and pivot 0.5 give
// -40.
Vector2 RectTransform::offsetMin() const {
    Vector2 a = anchoredPosition();
    return {a.x - m_SizeDelta.x * m_Pivot.x, a.y - m_SizeDelta.y * m_Pivot.y};
}
Vector2 RectTransform::offsetMax() const {
    Vector2 a = anchoredPosition();
    return {a.x + m_SizeDelta.x * (1 - m_Pivot.x), a.y + m_SizeDelta.y * (1 - m_Pivot.y)};
}
void RectTransform::SetOffsetMin(Vector2 v) {
    // offsetMin() also syncs, so the fields changed below are current.
    Vector2 o = v - offsetMin();
    m_SizeDelta -= o;
    // Shifts the pivot so that the opposite corner stays put: with pivot 0.5 and delta 100, moving
    // the minimum from -50 to -30 gives delta 80 and position +10, and the maximum remains 50.
    m_AnchoredPosition += Vector2{o.x * (1 - m_Pivot.x), o.y * (1 - m_Pivot.y)};
    Sync();
}
void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 o = v - offsetMax();
    m_SizeDelta += o;
    m_AnchoredPosition += Vector2{o.x * m_Pivot.x, o.y * m_Pivot.y};
    Sync();
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    // Anchors come first because the offsets are measured from them. The arguments are insets,
    // hence the negated right and top.
    SetAnchors({0, 0}, {1, 1});
    SetOffsetMin({left, bottom});
    SetOffsetMax({-right, -top});
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Sync();
    int a = static_cast<int>(axis);
    Vector2 parentSize{};
    if (RectTransform* p = parentRect()) parentSize = p->rect().size();
    // Solves the size formula of rect() for the delta: size 250 in a parent of 400 with an anchor
    // span of 0.5 needs 50.
    At(m_SizeDelta, a) = size - At(parentSize, a) * (At(m_AnchorMax, a) - At(m_AnchorMin, a));
    Sync();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Sync();
    int a = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchor = end ? 1.0f : 0.0f;
    At(m_AnchorMin, a) = anchor;
    At(m_AnchorMax, a) = anchor;
    At(m_SizeDelta, a) = size;
    // Places the pivot so the near side lies `inset` inside the edge. From the right or top, inset
    // 10, size 100 and pivot 0.5 give -60; from the left or bottom, 60.
    At(m_AnchoredPosition, a) = end ? -inset - size * (1 - At(m_Pivot, a)) : inset + size * At(m_Pivot, a);
    Sync();
}

Vector3 RectTransform::position() const {
    Refresh();
    return transform().position();
}

void RectTransform::SetPosition(Vector3 world) {
    Refresh();
    transform().SetPosition(world);
    // Sees the moved Transform and turns its new place into the anchored position.
    Sync();
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    Refresh();
    Rect r = rect();
    const Transform& t = transform();
    // Order: bottom left, top left, top right, bottom right, in local axes.
    return {t.TransformPoint({r.xMin(), r.yMin(), 0}), t.TransformPoint({r.xMin(), r.yMax(), 0}),
            t.TransformPoint({r.xMax(), r.yMax(), 0}), t.TransformPoint({r.xMax(), r.yMin(), 0})};
}

// The axis-aligned bounds of the four corners, larger than the rectangle itself when it is
// rotated.
Rect RectTransform::worldRect() const {
    auto c = GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Rect w = worldRect();
    if (!w.Contains(screenPoint)) return false;  // also rejects a rectangle scaled to nothing
    // The bounds of a rotated rectangle include points outside it, so the point is tested again in
    // local space.
    Vector2 local = ScreenToLocal(screenPoint);
    Rect r = rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint) const {
    Refresh();
    // Screen coordinates are used directly as world coordinates on the plane z = 0.
    Vector3 p = transform().InverseTransformPoint({screenPoint.x, screenPoint.y, 0});
    return {p.x, p.y};
}

}  // namespace engine
