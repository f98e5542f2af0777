#pragma once
// Places children one after another along one axis, with spacing. Along that axis each child
// gets its size between its min and preferred size (as far as the space allows), plus a share of
// the space left over in proportion to its flexible size; with childForceExpand every child counts
// as flexible. Across the axis a child fills the inner size when flexible, else keeps its
// preferred size, aligned by childAlignment. Without childControl sizes the children keep their
// own sizes and are only placed.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool reverseArrangement = false;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;
};

}  // namespace engine
