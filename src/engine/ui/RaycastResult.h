#pragma once
// One UI object under a pointer, as a raycaster found it.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class GraphicRaycaster;

struct RaycastResult {
    Handle<GameObject> gameObject;
    Handle<GraphicRaycaster> module;
    float distance = 0.0f;
    int index = 0;          // place in the sorted list
    int depth = 0;          // draw order within the canvas: higher is drawn later, on top
    int sortingOrder = 0;   // canvas sorting order: higher is on top
    int raycasterRank = 0;  // order in which the raycasters were enabled: later is on top
    Vector2 screenPosition{};

    bool isValid() const { return gameObject.Get() != nullptr; }
    void Clear() { *this = RaycastResult{}; }
};

}  // namespace engine
