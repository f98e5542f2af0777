/*
 * Converts engine shapes, with y growing upward, into SDL calls, with y growing downward. Points
 * go through the private ToSdl, which subtracts y from the screen height, so SetScreenHeight must
 * be called before anything is drawn or clipped. Shapes become indexed triangles, except that
 * upright textured quads take a plain copy.
 */
#include "frontend/Painter2D.h"

#include <algorithm>
#include <cmath>

namespace frontend {
namespace {
Uint8 Channel(float v) {
    if (!(v > 0.0f)) return 0;  // NaN too
    if (v >= 1.0f) return 255;
    // Rounds to the nearest step: 0.5 gives 127.5 and becomes 128.
    return static_cast<Uint8>(std::lround(v * 255.0f));
}
}  // namespace

SDL_Color Painter2D::ToSdl(engine::Color c, float alpha) {
    // The alphas are multiplied before clamping, so 2 * 0.5 still counts as fully opaque.
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a * alpha)};
}

void Painter2D::SetClip(const engine::Rect* clip) {
    if (!clip) {
        SDL_RenderSetClipRect(m_Renderer, nullptr);
        return;
    }
    // Whole pixels that the rectangle covers at least half of.
    int x0 = static_cast<int>(std::lround(clip->xMin()));
    int x1 = static_cast<int>(std::lround(clip->xMax()));
    // The flip swaps the edges: with height 1080, a clip from y 100 to 300 gives top 780 and
    // bottom 980. Edges are rounded rather than sizes, so two clips that share an edge meet
    // without a gap or overlap.
    int top = static_cast<int>(std::lround(static_cast<float>(m_Height) - clip->yMax()));
    int bottom = static_cast<int>(std::lround(static_cast<float>(m_Height) - clip->yMin()));
    SDL_Rect r{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
    if (r.w == 0 || r.h == 0) r = {-1, -1, 1, 1};  // SDL reads an empty rectangle as "no clip"
    SDL_RenderSetClipRect(m_Renderer, &r);
}

void Painter2D::FillFan(std::span<const engine::Vector2> points, SDL_Color color) {
    if (points.size() < 3 || color.a == 0) return;
    m_Vertices.clear();
    m_Indices.clear();
    for (const auto& p : points) m_Vertices.push_back({ToSdl(p), color, {0, 0}});
    // Each triangle joins the first point to two neighbours: five points give (0,1,2), (0,2,3) and
    // (0,3,4). The last point is not joined to point 1, so a closed shape must repeat it.
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) m_Indices.insert(m_Indices.end(), {0, i, i + 1});
    SDL_RenderGeometry(m_Renderer, nullptr, m_Vertices.data(), static_cast<int>(m_Vertices.size()), m_Indices.data(),
                       static_cast<int>(m_Indices.size()));
}

void Painter2D::TexturedQuad(SDL_Texture* texture, const engine::Vector2 (&corners)[4], SDL_Color tint) {
    if (!texture || tint.a == 0) return;
    auto same = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
    // The last two tests demand that right and top really lie on those sides; a mirrored quad is
    // also axis-aligned, but a plain copy would lose the flip.
    if (same(corners[0].y, corners[1].y) && same(corners[2].y, corners[3].y) && same(corners[0].x, corners[3].x) &&
        same(corners[1].x, corners[2].x) && corners[1].x > corners[0].x && corners[3].y > corners[0].y) {
        // Upright: a plain copy, which keeps the texels crisp at their own size.
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        // Colour and alpha mod stay on the texture after the call, so both are set before every
        // copy, or an earlier tint would show.
        SDL_SetTextureAlphaMod(texture, tint.a);
        int texW = 0, texH = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
        const SDL_FPoint topLeft = ToSdl(corners[3]);
        float w = corners[1].x - corners[0].x, h = corners[3].y - corners[0].y;
        // At (about) its own size it lands on whole pixels.
        if (std::fabs(w - static_cast<float>(texW)) < 0.5f && std::fabs(h - static_cast<float>(texH)) < 0.5f) {
            w = static_cast<float>(texW);
            h = static_cast<float>(texH);
        }
        // The position is rounded even when the size is not, so scaled text starts on a whole
        // pixel too.
        const SDL_FRect dst{std::round(topLeft.x), std::round(topLeft.y), w, h};
        SDL_RenderCopyF(m_Renderer, texture, nullptr, &dst);
        return;
    }
    // Texture v grows downward, so the bottom corners get v = 1. SDL_RenderGeometry ignores the
    // texture's colour and alpha mod, which is why the tint goes into the vertices.
    const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {ToSdl(corners[i]), tint, uv[i]};
    // Two triangles that share the diagonal from bottom-left to top-right.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(m_Renderer, texture, v, 4, indices, 6);
}

}  // namespace frontend
