#pragma once
// Draws the world's renderers through the engine camera (Camera::main(), else the first enabled
// camera): each renderer's stand-in shape (Renderer.h) filled with its first material's colour,
// the sides of a box shaded so that it reads as solid, and its label above it.
//
// Order: flat shapes (discs, ground quads) lie on the ground (their objects turned as quads are) and
// go first, then the boxes; within
// each, back to front by the depth of the shape's centre, ties in creation order. Shapes are cut at
// the camera's near plane; a shape beyond the far plane is left out.
#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Camera;
class Renderer;
}  // namespace engine

namespace frontend {

class Painter2D;
class TextRenderer;

class WorldPainter {
public:
    WorldPainter(Painter2D& painter, TextRenderer& text) : m_Painter(painter), m_Text(text) {}

    void Begin() { m_Items.clear(); }
    // A renderer of an active object; kept when it is enabled and has a shape.
    void Add(engine::Renderer& renderer);
    void Draw();

private:
    struct Item {
        engine::Renderer* renderer;
        bool flat;
        float depth;
        uint64_t id;
    };
    void DrawBox(const engine::Camera& camera, const engine::Renderer& r, engine::Color color);
    void DrawFlat(const engine::Camera& camera, const engine::Renderer& r, engine::Color color);
    void DrawLabel(const engine::Camera& camera, const engine::Renderer& r);
    // Cuts m_World at the near plane, projects it and fills it.
    void FillWorldPolygon(const engine::Camera& camera, engine::Color color);

    Painter2D& m_Painter;
    TextRenderer& m_Text;
    std::vector<Item> m_Items;
    std::vector<engine::Vector3> m_World;
    std::vector<engine::Vector3> m_Cut;
    std::vector<engine::Vector2> m_Screen;
};

}  // namespace frontend
