/*
 * Sizes root canvases from the screen and answers hierarchy questions by walking up the parent
 * objects. In LateUpdate a root canvas writes its rectangle and Transform before rebuilding the
 * layout below it, so the layout works from the current screen size. Nested canvases skip that
 * pass and read their scale from the root.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

void Canvas::Awake() {
    RectTransform& r = rectTransform();
    r.m_DrivingCanvas = Handle<Canvas>(this);
    UpdateRootRect();
}

Canvas* Canvas::parentCanvas() const {
    for (GameObject* p = gameObject().parent(); p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>()) return c;
    return nullptr;
}

bool Canvas::isRootCanvas() const { return parentCanvas() == nullptr; }

Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    while (Canvas* p = c->parentCanvas()) c = p;
    return const_cast<Canvas*>(c);
}

int Canvas::sortingOrderInHierarchy() const {
    if (overrideSorting || isRootCanvas()) return sortingOrder;
    // The parent cannot be null here, because a canvas without one has already returned its own
    // order.
    return parentCanvas()->sortingOrderInHierarchy();
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    if (root != this) return root->scaleFactor();
    float s = m_ManualScale;
    if (auto* scaler = gameObject().GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        s = scaler->ComputeScaleFactor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // UpdateRootRect divides by this factor, so zero, negative, infinite and NaN values fall back
    // to 1.
    m_ScaleFactor = (std::isfinite(s) && s > 0.0f) ? s : 1.0f;
    return m_ScaleFactor;
}

void Canvas::SetScaleFactor(float factor) { m_ManualScale = (std::isfinite(factor) && factor > 0.0f) ? factor : 1.0f; }

bool Canvas::UpdateRootRect() const {
    if (!isRootCanvas() || renderMode == RenderMode::WorldSpace) return false;
    float s = scaleFactor();
    float w = static_cast<float>(Screen::width());
    float h = static_cast<float>(Screen::height());
    RectTransform& r = RectTransform::Of(gameObject());
    r.m_AnchorMin = {0, 0};
    r.m_AnchorMax = {0, 0};
    r.m_Pivot = {0.5f, 0.5f};
    // A 1920 by 1080 screen at scale 2 gives a 960 by 540 rectangle, which the Transform scale
    // below turns back into screen pixels.
    r.m_SizeDelta = {w / s, h / s};
    Transform& t = transform();
    Vector3 centre{w * 0.5f, h * 0.5f, 0.0f};
    if (t.localScale() != Vector3{s, s, s}) t.SetLocalScale({s, s, s});
    if (t.position() != centre) t.SetPosition(centre);
    Vector3 lp = t.localPosition();
    // The fields are written directly, so the anchored position and its synced copy must be
    // matched to the Transform by hand.
    r.m_AnchoredPosition = {lp.x, lp.y};
    r.m_SyncedLocal = {lp.x, lp.y};
    r.m_HasSynced = true;
    return true;
}

void Canvas::UpdateCanvas() {
    UpdateRootRect();
    LayoutRebuilder::RebuildBelow(rectTransform());
}

void Canvas::LateUpdate() {
    if (isRootCanvas()) UpdateCanvas();
}

void Canvas::ForceUpdateCanvases() {
    Runtime* rt = Runtime::Current();
    if (!rt) return;
    for (Canvas* c : rt->FindObjectsOfType<Canvas>())
        if (c->isRootCanvas()) c->UpdateCanvas();
}

}  // namespace engine
