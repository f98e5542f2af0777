#pragma once
// Filled shapes and textured quads on an SDL renderer, in engine screen coordinates (pixels from
// the bottom-left corner; SDL's top-left origin is this class's business). Vertex and index buffers
// are kept between calls, so drawing allocates nothing once they have grown.
#include <span>
#include <vector>

#include <SDL.h>

#include "engine/Math.h"
#include "engine/ui/Rect.h"

namespace frontend {

class Painter2D {
public:
    explicit Painter2D(SDL_Renderer* renderer) : m_Renderer(renderer) {}

    SDL_Renderer* renderer() const { return m_Renderer; }
    // The output height in pixels, for the flip to SDL's origin; set once per frame.
    void SetScreenHeight(int height) { m_Height = height; }
    int screenHeight() const { return m_Height; }

    // Limits drawing to a screen rectangle; null draws everywhere.
    void SetClip(const engine::Rect* clip);

    // A polygon that every point of sees its first point (a convex one, or a radial fill's fan
    // from its centre), drawn as a fan from that point.
    void FillFan(std::span<const engine::Vector2> points, SDL_Color color);
    // A texture on the quad with corners bottom-left, bottom-right, top-right, top-left; the
    // texture's top-left lands on the quad's top-left. `tint` modulates it.
    void TexturedQuad(SDL_Texture* texture, const engine::Vector2 (&corners)[4], SDL_Color tint);

    // Colour in 0..255 per channel, alpha multiplied by `alpha`; NaN channels read as 0.
    static SDL_Color ToSdl(engine::Color c, float alpha = 1.0f);

private:
    SDL_FPoint ToSdl(engine::Vector2 p) const {
        return {p.x, static_cast<float>(m_Height) - p.y};
    }

    SDL_Renderer* m_Renderer;
    int m_Height = 0;
    std::vector<SDL_Vertex> m_Vertices;
    std::vector<int> m_Indices;
};

}  // namespace frontend
