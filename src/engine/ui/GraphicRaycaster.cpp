/*
 * Keeps a process-wide list of enabled raycasters and collects the graphics under a point for one
 * canvas. Raycast checks the canvas, lets Visit walk the subtree depth first, then stamps the new
 * hits with this raycaster and its rank. One depth counter runs through the whole walk, so a
 * parent gets a lower number than its children and an earlier sibling a lower one than a later.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {
struct Registry {
    std::vector<Handle<GraphicRaycaster>> list;
    // Starts at 1, which leaves 0 for a raycaster that was never enabled.
    uint64_t nextRank = 1;
};
Registry& Reg() {
    static Registry r;
    return r;
}
}  // namespace

Canvas* GraphicRaycaster::canvas() const { return gameObject().GetComponent<Canvas>(); }

void GraphicRaycaster::OnEnable() {
    auto& r = Reg();
    // Dead handles go, and so does an earlier entry of this raycaster, so enabling again moves it
    // to the end with a fresh rank and no duplicate.
    std::erase_if(r.list, [this](const Handle<GraphicRaycaster>& h) { return !h || h.Get() == this; });
    m_Rank = r.nextRank++;
    r.list.emplace_back(this);
}

void GraphicRaycaster::OnDisable() {
    std::erase_if(Reg().list, [this](const Handle<GraphicRaycaster>& h) { return !h || h.Get() == this; });
}

void GraphicRaycaster::ResetForTests() { Reg() = Registry{}; }

std::vector<GraphicRaycaster*> GraphicRaycaster::All() {
    std::vector<GraphicRaycaster*> out;
    for (auto& h : Reg().list)
        if (auto* g = h.Get(); g && g->isActiveAndEnabled() && !g->IsDestroyRequested()) out.push_back(g);
    return out;
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& out) const {
    Canvas* c = canvas();
    if (!c || !c->isActiveAndEnabled() || !isActiveAndEnabled()) return;
    if (c->rootCanvas()->renderMode == RenderMode::WorldSpace) return;
    int depth = 0;
    size_t first = out.size();
    Visit(gameObject(), true, c->sortingOrderInHierarchy(), depth, eventData.position, out);
    // The caller's vector may already hold hits from other raycasters, so stamping starts at the
    // first one added here.
    for (size_t i = first; i < out.size(); ++i) {
        out[i].module = Handle<GraphicRaycaster>(const_cast<GraphicRaycaster*>(this));
        out[i].raycasterRank = static_cast<int>(std::min<uint64_t>(m_Rank, 0x7fffffff));
    }
}

void GraphicRaycaster::Visit(GameObject& go, bool isRoot, int sortingOrder, int& depth, Vector2 point,
                             std::vector<RaycastResult>& out) const {
    if (go.IsDestroyRequested() || !go.activeSelf()) return;
    // The root carries this very raycaster, so the nested-canvas test below would reject it and
    // the walk would find nothing.
    if (!isRoot) {
        if (auto* nested = go.GetComponent<Canvas>()) {
            if (!nested->enabled()) return;
            if (auto* own = go.GetComponent<GraphicRaycaster>(); own && own->enabled()) return;
            // The order is passed by value, so the override reaches this subtree but not the
            // siblings.
            if (nested->overrideSorting) sortingOrder = nested->sortingOrder;
        }
    }
    for (auto& owned : go.components()) {
        auto* g = dynamic_cast<Graphic*>(owned.get());
        if (!g || g->IsDestroyRequested() || !g->enabled()) continue;
        // Numbered before the raycastTarget and hit tests, so a graphic's depth does not depend on
        // where the pointer is.
        g->m_Depth = depth++;
        if (!g->raycastTarget) continue;
        if (ignoreReversedGraphics && g->transform().forward().z < 0.0f) continue;
        if (!g->Raycast(point)) continue;
        RaycastResult r;
        r.gameObject = Handle<GameObject>(&go);
        r.depth = g->m_Depth;
        r.sortingOrder = sortingOrder;
        r.screenPosition = point;
        out.push_back(r);
    }
    for (Transform* child : go.transform().children()) Visit(child->gameObject(), false, sortingOrder, depth, point, out);
}

}  // namespace engine
