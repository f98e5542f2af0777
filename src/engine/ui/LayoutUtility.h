#pragma once
// The sizes a layout reads for a UI object along an axis (0 horizontal, 1 vertical): its layout
// group's totals or its text's size, overridden by a LayoutElement.
#include "engine/ui/RectTransform.h"

namespace engine::LayoutUtility {

float GetMinSize(const RectTransform& rect, int axis);
float GetPreferredSize(const RectTransform& rect, int axis);
float GetFlexibleSize(const RectTransform& rect, int axis);
// Whether the parent's layout should skip the object.
bool IgnoresLayout(const RectTransform& rect);

}  // namespace engine::LayoutUtility
