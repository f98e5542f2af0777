/*
 * Smooths the unscaled frame time in Update and, while enabled, draws it through a callback
 * registered with the GUI layer. m_DrawerId ties the two together: nonzero means registered, so
 * OnEnable adds at most one drawer and OnDisable knows which to remove.
 */
#include "core/FrameRateCounter.h"

#include <imgui.h>

#include "engine/ImGuiLayer.h"
#include "engine/NumberText.h"
#include "engine/Screen.h"
#include "engine/Time.h"

namespace QuenzoModules {

namespace {
constexpr int kDrawOrder = 1000;  // above the console
}

std::string FrameRateCounter::Text() const {
    float msec = m_DeltaTime * 1000.0f;
    float fps = 1.0f / m_DeltaTime;
    return engine::NumberText::Format(msec, "0.0") + " ms (" + engine::NumberText::Format(fps, "0.") + " fps)";
}

// Integer division rounds down: a height of 1080 gives 21.
int FrameRateCounter::FontPixels() const { return engine::Screen::height() * 2 / 100; }

// Moves a tenth of the way towards the newest frame time. From 0, with steady 20 ms frames, it
// holds 2 ms, then 3.8 ms, so the first readings are low.
void FrameRateCounter::Update() { m_DeltaTime += (engine::Time::unscaledDeltaTime() - m_DeltaTime) * 0.1f; }

void FrameRateCounter::OnEnable() {
    if (m_DrawerId != 0) return;
    // The callback holds a handle, not this, so it draws nothing once the component is destroyed.
    engine::Handle<FrameRateCounter> self(this);
    m_DrawerId = engine::ImGuiLayer::Require().AddDrawer(
        [self] {
            if (FrameRateCounter* c = self.Get()) c->Draw();
        },
        kDrawOrder);
}

void FrameRateCounter::OnDisable() {
    if (m_DrawerId == 0) return;
    if (engine::ImGuiLayer* layer = engine::ImGuiLayer::Current()) layer->RemoveDrawer(m_DrawerId);
    m_DrawerId = 0;
}

void FrameRateCounter::Draw() {
    if (!isActiveAndEnabled()) return;
    std::string text = Text();
    float size = static_cast<float>(FontPixels());
    ImDrawList* list = ImGui::GetForegroundDrawList();
    const ImVec2 at(0.0f, 0.0f);
    const ImU32 black = IM_COL32(0, 0, 0, 255);
    const ImU32 white = IM_COL32(255, 255, 255, 255);
    const ImVec2 around[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    // The black copies go first so that the white text lies on top.
    for (const ImVec2& d : around)
        list->AddText(nullptr, size, ImVec2(at.x + d.x, at.y + d.y), black, text.c_str());
    list->AddText(nullptr, size, at, white, text.c_str());
}

}  // namespace QuenzoModules
