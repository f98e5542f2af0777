#pragma once
// Clips the UI below it to its rectangle: pointers outside the rectangle miss everything below.
// (Scroll view viewports carry one.)
#include "engine/Component.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class RectMask2D : public Cloneable<RectMask2D>, public ICanvasRaycastFilter {
public:
    bool IsRaycastLocationValid(Vector2 screenPoint) const override {
        return RectTransform::Of(gameObject()).ContainsScreenPoint(screenPoint);
    }
};

}  // namespace engine
