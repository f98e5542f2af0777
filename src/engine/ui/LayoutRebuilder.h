#pragma once
// Runs the layout pass over a UI subtree: for each axis (horizontal, then vertical) the layout
// groups compute their sizes from the deepest up, then content size fitters and layout groups
// place and size from the top down. Inactive objects and disabled components take no part.
#include "engine/ui/RectTransform.h"

namespace engine::LayoutRebuilder {

// The subtree at `root`, root included.
void RebuildBelow(RectTransform& root);
void ForceRebuildLayoutImmediate(RectTransform& root);

}  // namespace engine::LayoutRebuilder
