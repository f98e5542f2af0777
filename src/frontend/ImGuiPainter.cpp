/*
 * Replays ImGui's recorded draw lists on the SDL renderer. Draw takes the current layer's data,
 * gets the font texture for its context, and then sets a clip and submits triangles for each
 * command. The font texture is cached together with the context it was built from, and its id is
 * stored in the atlas for later frames.
 */
#include "frontend/ImGuiPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/ImGuiLayer.h"

namespace frontend {

// Must run while the renderer still exists, since SDL_DestroyRenderer frees the renderer's
// textures itself.
ImGuiPainter::~ImGuiPainter() {
    if (m_Font) SDL_DestroyTexture(m_Font);
}

SDL_Texture* ImGuiPainter::FontTexture(ImGuiContext* context) {
    // A failed creation leaves m_Font null, so the next call tries again even for the same
    // context.
    if (context == m_Context && m_Font) return m_Font;
    if (m_Font) SDL_DestroyTexture(m_Font);
    m_Font = nullptr;
    m_Context = context;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    // GetIO reads the current context, so the layer's context is made current for the atlas work
    // and the caller's is put back at the end.
    ImGui::SetCurrentContext(context);
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    atlas->GetTexDataAsRGBA32(&pixels, &w, &h);
    if (pixels && w > 0 && h > 0) {
        m_Font = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (m_Font) {
            // The pitch is in bytes: four per RGBA pixel.
            SDL_UpdateTexture(m_Font, nullptr, pixels, w * 4);
            SDL_SetTextureBlendMode(m_Font, SDL_BLENDMODE_BLEND);
        }
    }
    atlas->SetTexID(m_Font);
    ImGui::SetCurrentContext(previous);
    return m_Font;
}

void ImGuiPainter::Draw() {
    engine::ImGuiLayer* layer = engine::ImGuiLayer::Current();
    if (!layer) return;
    const ImDrawData* data = layer->drawData();
    // Valid is set by ImGui::Render and cleared by NewFrame, so a frame still being built is not
    // drawn.
    if (!data || !data->Valid || data->CmdListsCount == 0) return;
    SDL_Texture* font = FontTexture(layer->context());

    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(m_Renderer, &outW, &outH);
    const ImVec2 origin = data->DisplayPos;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        const ImDrawVert* vertices = list->VtxBuffer.Data;
        const ImDrawIdx* indices = list->IdxBuffer.Data;
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) continue;  // the console installs none
            // ClipRect holds two corners (x, y and z, w) in ImGui's display space. Subtracting
            // DisplayPos makes them relative to the output, and the limits cut off what lies
            // outside it.
            const float x0 = std::max(cmd.ClipRect.x - origin.x, 0.0f);
            const float y0 = std::max(cmd.ClipRect.y - origin.y, 0.0f);
            const float x1 = std::min(cmd.ClipRect.z - origin.x, static_cast<float>(outW));
            const float y1 = std::min(cmd.ClipRect.w - origin.y, static_cast<float>(outH));
            if (x1 <= x0 || y1 <= y0 || cmd.ElemCount == 0) continue;
            const SDL_Rect clip{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(std::ceil(x1 - x0)),
                                static_cast<int>(std::ceil(y1 - y0))};
            SDL_RenderSetClipRect(m_Renderer, &clip);
            // Commands recorded before SetTexID was called carry a null id, as in a new context's
            // first frame; they use the font texture directly.
            SDL_Texture* texture = cmd.TextureId ? static_cast<SDL_Texture*>(cmd.TextureId) : font;
            const ImDrawVert* first = vertices + cmd.VtxOffset;
            // Indices count from VtxOffset, so the vertex pointer moves there and the count covers
            // what is left of the buffer: 1000 vertices with offset 400 leave 600.
            const int count = list->VtxBuffer.Size - static_cast<int>(cmd.VtxOffset);
            // SDL reads position, colour and texture coordinates straight from ImGui's interleaved
            // vertices, with the vertex size as the stride of each. The last argument tells it how
            // wide ImDrawIdx is.
            SDL_RenderGeometryRaw(m_Renderer, texture, &first->pos.x, sizeof(ImDrawVert),
                                  reinterpret_cast<const SDL_Color*>(&first->col), sizeof(ImDrawVert), &first->uv.x,
                                  sizeof(ImDrawVert), count, indices + cmd.IdxOffset, static_cast<int>(cmd.ElemCount),
                                  sizeof(ImDrawIdx));
        }
    }
    // Later drawing must not stay limited to the last command's rectangle.
    SDL_RenderSetClipRect(m_Renderer, nullptr);
}

}  // namespace frontend
