#pragma once
// Base of the layout groups: they place and size their direct children (active, with a
// RectTransform, not ignoring layout) inside their own rectangle minus the padding. A layout pass
// (LayoutRebuilder, run by root canvases once a frame after the per-frame updates) first computes
// the groups' sizes bottom-up (CalculateLayoutInput), then places children top-down (SetLayout),
// the horizontal axis before the vertical one.
#include <vector>

#include "engine/Component.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Sizes of the group along an axis (0 horizontal, 1 vertical), from the last layout pass.
    float minSize(int axis) const { return m_TotalMin[axis & 1]; }
    float preferredSize(int axis) const { return m_TotalPreferred[axis & 1]; }
    float flexibleSize(int axis) const { return m_TotalFlexible[axis & 1]; }

    virtual void CalculateLayoutInput(int axis) = 0;
    virtual void SetLayout(int axis) = 0;
    // Both axes of this group alone (its children's own layouts are not redone).
    void CalculateLayout();

    std::vector<RectTransform*> RectChildren() const;

protected:
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // Places the child `pos` from the left (axis 0) or top (axis 1) edge, with `size`; a negative
    // size keeps the child's current size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size = -1.0f);

private:
    float m_TotalMin[2] = {0, 0};
    float m_TotalPreferred[2] = {0, 0};
    float m_TotalFlexible[2] = {0, 0};
};

}  // namespace engine
