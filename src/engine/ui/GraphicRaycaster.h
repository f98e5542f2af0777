#pragma once
// Finds the graphics of its canvas under a pointer. It covers the canvas's whole subtree except
// nested canvases that carry an enabled raycaster of their own (those report for themselves) and
// disabled canvases. World-space canvases need a camera to be hit and report nothing here.
#include <vector>

#include "engine/Component.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Canvas;
class Graphic;

class GraphicRaycaster : public Cloneable<GraphicRaycaster> {
public:
    // Graphics turned away from the viewer (facing -z) are not hit.
    bool ignoreReversedGraphics = true;

    // Appends the hits at eventData.position (unsorted; the event system sorts them).
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) const;
    Canvas* canvas() const;

    // Enabled raycasters in the order they were enabled.
    static std::vector<GraphicRaycaster*> All();
    // Test-only: forgets every registered raycaster.
    static void ResetForTests();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Visit(GameObject& go, bool isRoot, int sortingOrder, int& depth, Vector2 point,
               std::vector<RaycastResult>& out) const;
    uint64_t m_Rank = 0;
};

}  // namespace engine
