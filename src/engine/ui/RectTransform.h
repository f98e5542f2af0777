#pragma once
// The rectangle of a UI object, placed in its parent's rectangle by anchors:
//
// - anchorMin / anchorMax: corners of the anchor box, as fractions of the parent's rectangle;
// - pivot: the point of this rectangle (fractions of its size) that the position refers to;
// - sizeDelta: this rectangle's size minus the anchor box's size;
// - anchoredPosition: the pivot's offset from the anchor reference point (the point of the anchor
//   box at the pivot's fractions).
//
// The object's Transform keeps its local position in step: the local position of the pivot,
// relative to the parent's pivot, is the anchor reference point plus anchoredPosition. The sync is
// lazy: reading a rectangle or a position brings the chain up to date. Moving the Transform
// directly (a tween, SetPosition, re-parenting) is taken over into anchoredPosition at the next
// sync, so both ways of moving an object work.
//
// On a screen-space canvas the root canvas spans the screen and its scale is the canvas scale
// factor, so world coordinates are screen pixels from the bottom-left corner.
#include <array>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

class RectTransform : public Cloneable<RectTransform> {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    // The object's RectTransform, added when it has none.
    static RectTransform& Of(GameObject& object);
    RectTransform() = default;
    // A copy is driven by no canvas until a canvas on its own object takes it over.
    RectTransform(const RectTransform& other);
    static RectTransform* Find(const GameObject& object) { return object.GetComponent<RectTransform>(); }

    Vector2 anchorMin() const { return m_AnchorMin; }
    Vector2 anchorMax() const { return m_AnchorMax; }
    Vector2 pivot() const { return m_Pivot; }
    Vector2 anchoredPosition() const;
    Vector2 sizeDelta() const { return m_SizeDelta; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);

    // Offsets of the lower-left and upper-right corners from the anchor box's corners.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // Anchors to the parent's full rectangle with the given insets (all zero fills it).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge and places the rectangle `inset` away from it with `size`.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // This rectangle in its own space, relative to the pivot.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    RectTransform* parentRect() const;

    // World position of the pivot (screen pixels on a screen-space canvas).
    Vector3 position() const;
    void SetPosition(Vector3 world);
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // Bounding rectangle of the world corners.
    Rect worldRect() const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    // A screen point in this rectangle's local space (relative to the pivot).
    Vector2 ScreenToLocal(Vector2 screenPoint) const;

    // Brings the Transforms of this object and its ancestors in step with their rectangles.
    void Refresh() const;

    void Awake() override { Sync(); }

private:
    friend class Canvas;
    void Sync() const;
    Vector2 AnchorReference() const;

    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_Pivot{0.5f, 0.5f};
    mutable Vector2 m_AnchoredPosition{};
    Vector2 m_SizeDelta{100.0f, 100.0f};
    mutable Vector2 m_SyncedLocal{};
    mutable bool m_HasSynced = false;
    Handle<Canvas> m_DrivingCanvas;  // set by a canvas on the same object
};

}  // namespace engine
