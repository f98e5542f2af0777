/*
 * Turns canvas trees into painter calls in three steps per frame: Begin empties the batch list,
 * Add queues canvases, Draw sorts and walks them. Visit recurses through the objects and hands
 * group alpha, clip rectangle and canvas scale down as arguments, so siblings don't affect each
 * other. DrawImage builds a polygon in the unit square and maps it to the screen; DrawText asks
 * the text renderer for a block and places it as a textured quad. The batches hold plain pointers,
 * so queued canvases must live until Draw is done.
 */
#include "frontend/CanvasPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/ImageFill.h"
#include "frontend/Painter2D.h"
#include "frontend/SpritePlaceholders.h"
#include "frontend/TextRenderer.h"

namespace frontend {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr int kEllipseSegments = 48;

// The alpha of the canvas groups on one object, and whether one of them ignores the groups above.
float GroupAlphaOn(const engine::GameObject& object, bool& ignoreParents) {
    // Several enabled groups on one object multiply: 0.5 and 0.5 give 0.25. Without a group the
    // result is 1, which leaves the inherited alpha as it is.
    float a = 1.0f;
    ignoreParents = false;
    for (const auto& owned : object.components()) {
        auto* group = dynamic_cast<const engine::CanvasGroup*>(owned.get());
        if (!group || group->IsDestroyRequested() || !group->enabled()) continue;
        a *= group->alpha();
        if (group->ignoreParentGroups) ignoreParents = true;
    }
    return a;
}

// The alpha that the groups above `object` (not on it) give it.
float AlphaAbove(const engine::GameObject& object) {
    // A batch starts its walk at its own canvas, so Visit never meets the groups higher up and
    // their alpha has to be gathered here.
    float a = 1.0f;
    for (const engine::GameObject* g = object.parent(); g; g = g->parent()) {
        bool stop = false;
        a *= GroupAlphaOn(*g, stop);
        // Stops after multiplying this object's alpha in, so the ignoring group still counts. With
        // 0.5 on such a group and 0.2 above it, the result is 0.5, not 0.1.
        if (stop) break;
    }
    return a;
}

// Null when the component is missing or disabled, so callers need one test for both.
template <class T>
T* Enabled(const engine::GameObject& object) {
    T* c = object.GetComponent<T>();
    return (c && c->enabled()) ? c : nullptr;
}

Vector2 Flat(Vector3 v) { return {v.x, v.y}; }

engine::Rect Intersect(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that don't overlap give an empty one instead of a negative size: x ranges 0..10
    // and 20..30 give x0 = 20 and x1 = 10, and the upper bound is raised to 20.
    return engine::Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

}  // namespace

float CanvasPainter::ReferenceScale(Vector2 reference, int screenWidth, int screenHeight) {
    // Written as !(x > 0) so that a NaN reference also gives 1.
    if (!(reference.x > 0.0f) || !(reference.y > 0.0f) || screenWidth <= 0 || screenHeight <= 0) return 1.0f;
    // The smaller ratio makes the whole reference area fit: 1080 x 1920 on a 540 x 1920 screen
    // gives min(0.5, 1) = 0.5.
    return std::min(static_cast<float>(screenWidth) / reference.x, static_cast<float>(screenHeight) / reference.y);
}

void CanvasPainter::Add(engine::Canvas& canvas, bool isRoot) {
    if (isRoot && canvas.renderMode == engine::RenderMode::WorldSpace) return;
    if (!isRoot && !canvas.overrideSorting) return;  // drawn with its parent canvas
    // The sequence is the position in the list, so canvases with equal sorting order are drawn in
    // the order of the Add calls; callers must add them in hierarchy order.
    m_Batches.push_back({&canvas, canvas.sortingOrder, m_Batches.size()});
}

void CanvasPainter::ApplyReference(engine::Canvas& canvas) {
    // An enabled scaler sets its own factor, which must not be overwritten here.
    if (Enabled<engine::CanvasScaler>(canvas.gameObject())) return;
    const float f = ReferenceScale(uiReference, engine::Screen::width(), engine::Screen::height());
    // An unchanged factor skips UpdateCanvas, so it normally runs here only after the screen size
    // or the reference has changed.
    if (canvas.scaleFactor() == f) return;
    canvas.SetScaleFactor(f);
    canvas.UpdateCanvas();
}

void CanvasPainter::Draw() {
    // Sequences are unique, so no two batches compare equal and the unstable sort still gives the
    // same order each frame.
    std::sort(m_Batches.begin(), m_Batches.end(), [](const Batch& a, const Batch& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    for (const Batch& batch : m_Batches) {
        engine::Canvas& canvas = *batch.canvas;
        // Comes before Visit because the new factor changes both the scale passed down and the
        // rectangles that are read there.
        if (canvas.isRootCanvas()) ApplyReference(canvas);
        engine::GameObject& object = canvas.gameObject();
        Visit(object, true, AlphaAbove(object), nullptr, canvas.scaleFactor());
    }
    // The clip is renderer state and outlives the walk; whatever is drawn next must not inherit
    // the last mask.
    m_Painter.SetClip(nullptr);
}

void CanvasPainter::Visit(engine::GameObject& object, bool batchRoot, float alpha, const engine::Rect* clip,
                          float scale) {
    if (object.IsDestroyRequested() || !object.activeSelf()) return;
    // The batch root is exempt: a nested canvas with overrideSorting would otherwise return at its
    // own test and never be drawn.
    if (!batchRoot)
        if (auto* nested = object.GetComponent<engine::Canvas>())
            if (!nested->enabled() || nested->overrideSorting) return;  // hidden, or a batch of its own

    bool ignoreParents = false;
    const float own = GroupAlphaOn(object, ignoreParents);
    alpha = ignoreParents ? own : alpha * own;

    // Lives in this call's frame. The children get a pointer to it, which stays valid because they
    // are visited before this call returns.
    engine::Rect narrowed;
    if (Enabled<engine::RectMask2D>(object)) {
        const engine::Rect mask = engine::RectTransform::Of(object).worldRect();
        // A nested mask can only shrink the area, never reach outside the mask above it.
        narrowed = clip ? Intersect(*clip, mask) : mask;
        clip = &narrowed;
    }

    // The clip is set at most once per object, and only if it has something to draw. It can't be
    // carried over from the previous object, which may have been under another mask.
    bool clipSet = false;
    for (const auto& owned : object.components()) {
        engine::Component* c = owned.get();
        // Zero alpha skips the drawing but not the children below: one with ignoreParentGroups may
        // be visible again.
        if (c->IsDestroyRequested() || !c->enabled() || alpha <= 0.0f) continue;
        auto* image = dynamic_cast<engine::Image*>(c);
        auto* text = image ? nullptr : dynamic_cast<engine::Text*>(c);
        if (!image && !text) continue;
        if (!clipSet) {
            m_Painter.SetClip(clip);
            clipSet = true;
        }
        if (image) DrawImage(*image, alpha);
        if (text) DrawText(*text, alpha, scale);
    }
    // Children come after the object's own graphics and so lie on top of them.
    for (engine::Transform* child : object.transform().children()) Visit(child->gameObject(), false, alpha, clip, scale);
}

void CanvasPainter::DrawImage(const engine::Image& image, float alpha) {
    const SpritePlaceholder& look = m_Sprites.Find(image.sprite);
    const engine::Color c{image.color.r * look.color.r, image.color.g * look.color.g, image.color.b * look.color.b,
                          image.color.a * look.color.a};
    const SDL_Color color = Painter2D::ToSdl(c, alpha);
    // Tested after conversion to 8 bits, so an alpha that rounds to 0 also skips the geometry.
    if (color.a == 0) return;

    const bool filled = image.type == engine::Image::Type::Filled;
    const bool circle = look.shape == SpritePlaceholder::Shape::Circle;
    // An unfilled circle is a pie with amount 1. A circle with any other fill method takes the
    // next branch and shows that part of the rectangle, not of the ellipse.
    if (circle && (!filled || image.fillMethod == engine::Image::FillMethod::Radial360))
        ImageFill::Pie(image.fillOrigin, image.fillClockwise, filled ? image.fillAmount() : 1.0f, kEllipseSegments,
                       m_Unit);
    else if (filled)
        ImageFill::Polygon(image.fillMethod, image.fillOrigin, image.fillClockwise, image.fillAmount(), m_Unit);
    else
        m_Unit.assign({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // A fill amount of 0 leaves the polygon empty.
    if (m_Unit.size() < 3) return;

    // Unit square to screen: bottom-left corner plus the rectangle's two edges.
    const auto corners = image.rectTransform().GetWorldCorners();
    // The corners run bottom-left, top-left, top-right, bottom-right, so index 3 gives the right
    // edge and index 1 the up edge. With origin (100, 50), right (200, 0) and up (0, 80), unit
    // point (0.5, 1) lands on (200, 130). Turned rectangles need no special case.
    const Vector2 origin = Flat(corners[0]);
    const Vector2 right = Flat(corners[3]) - origin;
    const Vector2 up = Flat(corners[1]) - origin;
    m_Screen.clear();
    for (const Vector2& u : m_Unit) m_Screen.push_back(origin + right * u.x + up * u.y);
    m_Painter.FillFan(m_Screen, color);
}

void CanvasPainter::DrawText(const engine::Text& text, float alpha, float scale) {
    if (text.text.empty()) return;
    const engine::RectTransform& rt = text.rectTransform();
    const engine::Rect rect = rt.rect();
    TextRequest request;
    request.text = text.text;
    // The text is rasterised at its size on screen: font size 14 at scale 1.5 gives 21 pixels. The
    // minimum of 1 covers tiny scales.
    request.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale)));
    request.color = text.color;
    request.bold = text.fontStyle == engine::Text::FontStyle::Bold ||
                   text.fontStyle == engine::Text::FontStyle::BoldAndItalic;
    request.richText = text.supportRichText;
    request.lineSpacing = text.lineSpacing;
    request.tagSizeScale = scale;
    request.horizontalAlign = engine::AnchorHorizontal(text.alignment);
    // The request is in pixels while the rectangle is in canvas units, hence the scale; rounding
    // down keeps the limit inside the rectangle.
    request.wrapWidth = std::max(0, static_cast<int>(std::floor(rect.width * scale)));
    request.bestFit = text.resizeTextForBestFit;
    request.fitHeight = std::max(0, static_cast<int>(std::floor(rect.height * scale)));
    const TextBlock* block = m_Text.Block(request);
    if (!block) return;

    // The block in the rectangle's own units, placed by the alignment, then through the transform.
    const float w = static_cast<float>(block->width) / scale, h = static_cast<float>(block->height) / scale;
    // The alignment factor shares out the free space: a block 100 wide in a rectangle from -100 to
    // 100 with factor 0.5 starts at -100 + 100 * 0.5 = -50. A block wider than the rectangle makes
    // the free space negative and sticks out by the same shares.
    const float left = rect.xMin() + (rect.width - w) * engine::AnchorHorizontal(text.alignment);
    const float top = rect.yMax() - (rect.height - h) * engine::AnchorVerticalFromTop(text.alignment);
    rt.Refresh();
    const engine::Transform& t = rt.transform();
    const Vector2 quad[4] = {Flat(t.TransformPoint({left, top - h, 0})), Flat(t.TransformPoint({left + w, top - h, 0})),
                             Flat(t.TransformPoint({left + w, top, 0})), Flat(t.TransformPoint({left, top, 0}))};
    // The text colour went into the request, so the tint is white and carries just the text's
    // alpha times the group alpha.
    const SDL_Color tint = Painter2D::ToSdl(engine::Color(1, 1, 1, text.color.a), alpha);
    m_Painter.TexturedQuad(block->texture, quad, tint);
}

}  // namespace frontend
