#pragma once
// Base of the drawn UI elements (images, texts). A graphic with raycastTarget catches pointer
// presses inside its rectangle, unless a filter on it or a parent vetoes the hit (a CanvasGroup
// that does not block raycasts, a RectMask2D the point lies outside of).
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform& rectTransform() const { return RectTransform::Of(gameObject()); }
    // The nearest canvas at or above this object.
    Canvas* canvas() const;
    // Draw order within its canvas, as the last raycast or draw pass numbered it (-1 before).
    int depth() const { return m_Depth; }

    // Whether a press at `screenPoint` would hit this graphic: inside its rectangle and no filter
    // on it or its parents vetoing. Ignores raycastTarget and activity (the raycaster checks them).
    virtual bool Raycast(Vector2 screenPoint) const;

    // A graphic always has a rectangle.
    void Awake() override { RectTransform::Of(gameObject()); }

private:
    friend class GraphicRaycaster;
    mutable int m_Depth = -1;
};

}  // namespace engine
