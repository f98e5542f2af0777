#pragma once
// A component on a UI object or one of its parents that can veto a pointer hit on the object.
#include "engine/Math.h"

namespace engine {

class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint) const = 0;
};

}  // namespace engine
