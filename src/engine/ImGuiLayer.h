#pragma once
// Dear ImGui inside the player loop. The layer owns one ImGui context; in the GUI phase of every
// frame it feeds ImGui the display size (engine::Screen), the unscaled frame time and the pointer,
// keys and typed characters of engine::Input (converted to ImGui's top-left origin), starts an
// ImGui frame, runs the registered drawers in order and renders. Headless, the draw data is kept
// until the next frame for inspection (or dropped with keepDrawData off); the window front end
// draws it.
//
// Drawers make ImGui calls only; one that throws is logged, and any window or style it left open
// is closed, so the others and the next frames still draw.
//
// A press and release within one frame (a scripted click) is shown to ImGui as held for that frame
// and released in the next one, so ImGui sees the click.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/CallbackList.h"
#include "engine/Component.h"

struct ImGuiContext;
struct ImDrawData;

namespace engine {

class ImGuiLayer : public Component {
public:
    using Drawer = std::function<void()>;

    ImGuiLayer() = default;
    ~ImGuiLayer() override;
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // The layer of the current scene, or null.
    static ImGuiLayer* Current();
    // The layer of the current scene, created (on an object "ImGuiLayer") when there is none.
    static ImGuiLayer& Require();

    // Lower orders draw first (below the later ones); equal orders keep the order of adding. A
    // drawer added while the drawers run first draws in the next frame; a removed one no longer draws.
    int AddDrawer(Drawer drawer, int order = 0);
    void RemoveDrawer(int id);
    size_t DrawerCount() const { return m_Drawers.Count(); }

    ImGuiContext* context();
    // The draw data of the last frame; null before the first frame or with keepDrawData off.
    const ImDrawData* drawData() const;
    bool keepDrawData = true;
    int64_t framesRendered() const { return m_Frames; }

    // Characters (UTF-8) handed to ImGui with the next frame, besides those of engine::Input.
    void AddInputCharacters(std::string_view utf8);

    // One ImGui frame; the GUI phase hook runs it.
    void RunFrame();

    void Awake() override;
    void OnDestroy() override;

private:
    void EnsureHooked();
    void EnsureContext();
    void FeedInput();
    void Shutdown();

    ImGuiContext* m_Context = nullptr;
    int m_HookId = 0;
    CallbackList<void()> m_Drawers;
    std::string m_PendingCharacters;
    int64_t m_Frames = 0;
    const ImDrawData* m_DrawData = nullptr;
};

}  // namespace engine
