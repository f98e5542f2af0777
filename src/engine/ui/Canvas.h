#pragma once
// The root of a UI tree. A root canvas in screen space spans the screen: its rectangle is the
// screen size divided by the scale factor (from a CanvasScaler on the same object, or set by hand)
// and its Transform sits at the screen centre with that scale, so world coordinates below it are
// screen pixels. A canvas below another canvas is nested: it may take a sorting order of its own
// (overrideSorting), otherwise it draws and receives pointers as part of its parent canvas.
// A disabled canvas draws nothing and receives no pointer.
#include "engine/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Cloneable<Canvas> {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;
    float referencePixelsPerUnit = 100.0f;

    RectTransform& rectTransform() const { return RectTransform::Of(gameObject()); }
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The nearest canvas above this one, or null for a root.
    Canvas* parentCanvas() const;
    // The order this canvas sorts by: its own for a root or an overriding nested canvas, else its
    // parent canvas's.
    int sortingOrderInHierarchy() const;
    bool isScreenSpace() const { return rootCanvas()->renderMode != RenderMode::WorldSpace; }

    // The root canvas's scale factor (a nested canvas reports its root's).
    float scaleFactor() const;
    // Used when no enabled CanvasScaler sits on the canvas. Values that are not positive read as 1.
    void SetScaleFactor(float factor);

    // Root screen-space canvas: sets its rectangle and Transform from the screen; true when it did.
    bool UpdateRootRect() const;
    // Every root canvas of the current scene: rectangle, then layout of everything below it.
    static void ForceUpdateCanvases();
    // This canvas's rectangle and the layout below it.
    void UpdateCanvas();

    void Awake() override;
    void LateUpdate() override;

private:
    float m_ManualScale = 1.0f;
    mutable float m_ScaleFactor = 1.0f;
};

}  // namespace engine
