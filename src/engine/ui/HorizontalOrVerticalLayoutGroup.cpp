/*
 * Arranges children in one line for both the horizontal and the vertical group, with isVertical
 * telling which axis the line follows. CalcAlongAxis gathers the minimum, preferred and flexible
 * totals of an axis, and SetChildrenAlongAxis reads them back to share out the real size, so the
 * first must run before the second on the same axis. Both get child sizes from GetChildSizes,
 * which keeps measuring and placing in agreement.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/Math.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    // A child whose size is not controlled counts with its current size as both minimum and
    // preferred, so its slot cannot shrink below that.
    if (!controlSize) {
        Vector2 s = child.rect().size();
        min = axis == 0 ? s.x : s.y;
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Raises the weight to at least 1 but leaves a larger one alone, so such children still take a
    // bigger share.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0.0f;
    // True for the axis across the line, such as axis 1 in a horizontal group. There the largest
    // child decides the totals; along the line they add up.
    bool alongOtherAxis = isVertical != (axis == 1);
    auto children = RectChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + pad, totalMin);
            totalPreferred = std::max(preferred + pad, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // Spacing was added once per child, but there is one gap fewer. Minimums 50 and 30 with
    // spacing 10 and padding 20 come to 120 - 10 = 110. Without children nothing was added, so
    // nothing is taken off.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // A child may report a preferred size below its minimum, and the total must not follow it
    // down.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    Vector2 rs = RectTransform::Of(gameObject()).rect().size();
    float size = axis == 0 ? rs.x : rs.y;
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignmentOnAxis = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical != (axis == 1);
    float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    auto children = RectChildren();
    if (reverseArrangement) std::reverse(children.begin(), children.end());

    if (alongOtherAxis) {
        float innerSize = size - pad;
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
            float hi = flexible > 0 ? size : preferred;
            // A flexible child fills the inner size, others stop at their preferred size, and the
            // minimum wins even if it overflows. With size 200, padding 20 and preferred 50, the
            // slot is 180 when flexible and 50 otherwise.
            float requiredSpace = std::max(min, std::min(innerSize, hi));
            float startOffset = GetStartOffset(axis, requiredSpace);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, startOffset, requiredSpace);
            } else {
                float own = axis == 0 ? child->rect().width : child->rect().height;
                // The child keeps its own size and is aligned inside its slot: a slot of 180, a
                // child of 80 and alignment 0.5 shift it by 50.
                SetChildAlongAxis(*child, axis, startOffset + (requiredSpace - own) * alignmentOnAxis);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float itemFlexibleMultiplier = 0.0f;
    float surplusSpace = size - preferredSize(axis);
    // Space beyond the preferred total either moves the whole line by its alignment, when no child
    // is flexible, or is split by weight. A surplus of 60 over a total weight of 3 gives 20 per
    // unit, so a child of weight 2 grows by 40.
    if (surplusSpace > 0) {
        if (flexibleSize(axis) == 0)
            pos = GetStartOffset(axis, preferredSize(axis) - pad);
        else if (flexibleSize(axis) > 0)
            itemFlexibleMultiplier = surplusSpace / flexibleSize(axis);
    }
    float minMaxLerp = 0.0f;
    // Between minimum and preferred, all children grow by the same fraction: totals of 100 and 200
    // in a size of 150 give 0.5, so a child ranging from 20 to 60 gets 40. Below the minimum the
    // fraction stays 0 and the line overflows. Equal totals are skipped to avoid dividing by zero.
    if (minSize(axis) != preferredSize(axis))
        minMaxLerp = Mathf::Clamp01((size - minSize(axis)) / (preferredSize(axis) - minSize(axis)));
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        float childSize = min + (preferred - min) * minMaxLerp;
        childSize += flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            float own = axis == 0 ? child->rect().width : child->rect().height;
            SetChildAlongAxis(*child, axis, pos + (childSize - own) * alignmentOnAxis);
        }
        // Advances by the slot, not the child's own size, so an uncontrolled child in a wider slot
        // does not pull the next one closer.
        pos += childSize + spacing;
    }
}

}  // namespace engine
