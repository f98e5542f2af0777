/*
 * Supplies what concrete layout groups share: picking the children to lay out, storing totals per
 * axis and turning alignment and padding into positions. A derived group reports its totals from
 * CalculateLayoutInput and places children from SetLayout using these helpers.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/GameObject.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::RectChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* t : transform().children()) {
        GameObject& g = t->gameObject();
        if (g.IsDestroyRequested() || !g.activeSelf()) continue;
        auto* r = g.GetComponent<RectTransform>();
        if (!r || LayoutUtility::IgnoresLayout(*r)) continue;
        out.push_back(r);
    }
    return out;
}

void LayoutGroup::CalculateLayout() {
    // Width is settled before the vertical inputs are computed, so heights can depend on it.
    CalculateLayoutInput(0);
    SetLayout(0);
    CalculateLayoutInput(1);
    SetLayout(1);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    m_TotalMin[axis & 1] = totalMin;
    m_TotalPreferred[axis & 1] = totalPreferred;
    m_TotalFlexible[axis & 1] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? AnchorHorizontal(childAlignment) : AnchorVerticalFromTop(childAlignment);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    float required = requiredSpaceWithoutPadding + pad;
    Vector2 size = RectTransform::Of(gameObject()).rect().size();
    float available = axis == 0 ? size.x : size.y;
    float surplus = available - required;
    float start = static_cast<float>(axis == 0 ? padding.left : padding.top);
    // Surplus is split by the alignment fraction: size 200, padding 10 + 10 and content 100 leave
    // 80, so a fraction of 0.5 starts at 10 + 40 = 50. Content that is too large gives a negative
    // surplus.
    return start + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    if (size < 0) size = axis == 0 ? child.rect().width : child.rect().height;
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

}  // namespace engine
