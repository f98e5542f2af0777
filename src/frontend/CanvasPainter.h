#pragma once
// Draws the screen-space UI: root canvases, and nested canvases that sort on their own, by sorting
// order (ties in hierarchy order); within one, graphics in hierarchy order (an object's graphics in
// component order, then its children).
//
// - Images: their colour times the sprite's placeholder (SpritePlaceholders.h) over the rectangle
//   as it lies on screen (turned and scaled with its transform); Filled images show their fill
//   (ImageFill.h), a circle placeholder with a Radial360 fill shows a slice of its ellipse.
// - Texts: TextRenderer blocks at the canvas scale, wrapped to the rectangle's width and aligned in
//   it; the object's own scale stretches the block.
// - CanvasGroup alphas multiply down the tree (a group with ignoreParentGroups starts afresh);
//   RectMask2D clips everything below it to its rectangle.
// - World-space canvases are not drawn.
//
// UI reference: a root canvas without an enabled CanvasScaler is scaled as if designed for the
// reference size (the smaller of the two screen ratios), so the layout in canvas units stays the
// same whatever the window's size.
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/Rect.h"

namespace engine {
class Canvas;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace frontend {

class Painter2D;
class SpritePlaceholders;
class TextRenderer;

class CanvasPainter {
public:
    CanvasPainter(Painter2D& painter, TextRenderer& text, const SpritePlaceholders& sprites)
        : m_Painter(painter), m_Text(text), m_Sprites(sprites) {}

    engine::Vector2 uiReference{1080.0f, 1920.0f};

    void Begin() { m_Batches.clear(); }
    // An enabled canvas of an active object: a root (no canvas above it) or a nested one.
    void Add(engine::Canvas& canvas, bool isRoot);
    void Draw();

    // The scale factor the UI reference gives a screen; 1 for sizes that are not positive.
    static float ReferenceScale(engine::Vector2 reference, int screenWidth, int screenHeight);

private:
    struct Batch {
        engine::Canvas* canvas;
        int order;
        uint64_t sequence;
    };
    void ApplyReference(engine::Canvas& canvas);
    void Visit(engine::GameObject& object, bool batchRoot, float alpha, const engine::Rect* clip, float scale);
    void DrawImage(const engine::Image& image, float alpha);
    void DrawText(const engine::Text& text, float alpha, float scale);

    Painter2D& m_Painter;
    TextRenderer& m_Text;
    const SpritePlaceholders& m_Sprites;
    std::vector<Batch> m_Batches;
    std::vector<engine::Vector2> m_Unit;
    std::vector<engine::Vector2> m_Screen;
};

}  // namespace frontend
