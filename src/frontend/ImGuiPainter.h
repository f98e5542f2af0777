#pragma once
// Draws the immediate-mode GUI's last frame (engine::ImGuiLayer's draw data) with
// SDL_RenderGeometryRaw: one call per draw command, clipped to its rectangle. ImGui's display is
// the engine screen, so its coordinates are the renderer's pixels. The font atlas becomes a
// texture the first time a layer's context is drawn (again when the layer is replaced).
#include <SDL.h>

struct ImGuiContext;

namespace frontend {

class ImGuiPainter {
public:
    explicit ImGuiPainter(SDL_Renderer* renderer) : m_Renderer(renderer) {}
    ~ImGuiPainter();
    ImGuiPainter(const ImGuiPainter&) = delete;
    ImGuiPainter& operator=(const ImGuiPainter&) = delete;

    // Draws the current layer's draw data; nothing without a layer or draw data.
    void Draw();

private:
    SDL_Texture* FontTexture(ImGuiContext* context);

    SDL_Renderer* m_Renderer;
    ImGuiContext* m_Context = nullptr;
    SDL_Texture* m_Font = nullptr;
};

}  // namespace frontend
