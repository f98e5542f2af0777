#pragma once
// Sizes its own rectangle to the min or preferred size of its content (a layout group or a text
// on the same object) at each layout pass.
#include "engine/Component.h"

namespace engine {

class ContentSizeFitter : public Cloneable<ContentSizeFitter> {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout(int axis);
};

}  // namespace engine
