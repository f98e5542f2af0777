/*
 * Runs one Dear ImGui context as a component of the player loop. A hook in the GUI phase calls
 * RunFrame, which creates the context when needed, feeds it input, runs the drawers and renders. A
 * shared handle names the current layer, which Require creates on demand. ImGui's current context
 * is global, so the code here puts back another one that was current before.
 */
#include "engine/ImGuiLayer.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Time.h"

namespace engine {
namespace {

Handle<ImGuiLayer>& CurrentLayer() {
    static Handle<ImGuiLayer> h;
    return h;
}

// Has the signature ImGui expects of its log callback. Messages longer than 511 characters are
// cut, and the buffer stays terminated.
void LogRecovery(void*, const char* fmt, ...) {
    char buffer[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
    Log::Warning(std::string("ImGui: recovered from unbalanced calls: ") + buffer);
}

struct KeyPair {
    ImGuiKey_ imgui;
    KeyCode key;
};
// Used twice: EnsureContext tells ImGui which index stands for each of its keys, and FeedInput
// fills KeysDown at the same indices. A key missing here never reaches ImGui.
constexpr KeyPair kKeyMap[] = {
    {ImGuiKey_Tab, KeyCode::Tab},          {ImGuiKey_LeftArrow, KeyCode::LeftArrow},
    {ImGuiKey_RightArrow, KeyCode::RightArrow}, {ImGuiKey_UpArrow, KeyCode::UpArrow},
    {ImGuiKey_DownArrow, KeyCode::DownArrow}, {ImGuiKey_PageUp, KeyCode::PageUp},
    {ImGuiKey_PageDown, KeyCode::PageDown}, {ImGuiKey_Home, KeyCode::Home},
    {ImGuiKey_End, KeyCode::End},          {ImGuiKey_Insert, KeyCode::Insert},
    {ImGuiKey_Delete, KeyCode::Delete},    {ImGuiKey_Backspace, KeyCode::Backspace},
    {ImGuiKey_Space, KeyCode::Space},      {ImGuiKey_Enter, KeyCode::Return},
    {ImGuiKey_Escape, KeyCode::Escape},    {ImGuiKey_KeyPadEnter, KeyCode::KeypadEnter},
    {ImGuiKey_A, KeyCode::A},              {ImGuiKey_C, KeyCode::C},
    {ImGuiKey_V, KeyCode::V},              {ImGuiKey_X, KeyCode::X},
    {ImGuiKey_Y, KeyCode::Y},              {ImGuiKey_Z, KeyCode::Z},
};

}  // namespace

ImGuiLayer::~ImGuiLayer() { Shutdown(); }

ImGuiLayer* ImGuiLayer::Current() {
    // A layer that is due for destruction counts as gone, so Require can make its successor in the
    // same frame.
    ImGuiLayer* l = CurrentLayer().Get();
    return (l && !l->IsDestroyRequested()) ? l : nullptr;
}

ImGuiLayer& ImGuiLayer::Require() {
    if (ImGuiLayer* l = Current()) return *l;
    Runtime::Require();
    GameObject* go = GameObject::Create("ImGuiLayer");
    ImGuiLayer* layer = go->AddComponent<ImGuiLayer>();
    // Awake may have done this and the hooking already; repeating them changes nothing, since
    // EnsureHooked returns once an id is held.
    CurrentLayer() = Handle<ImGuiLayer>(layer);
    layer->EnsureHooked();
    return *layer;
}

void ImGuiLayer::Awake() {
    // The first layer stays current. A second one still gets its own hook and draws its own
    // frames.
    if (!Current()) CurrentLayer() = Handle<ImGuiLayer>(this);
    EnsureHooked();
    Input::Attach(gameObject().runtime());
}

void ImGuiLayer::OnDestroy() {
    // The hook goes before the context, so no later GUI phase calls into a layer that has been
    // shut down.
    if (m_HookId != 0) gameObject().runtime().RemoveHook(m_HookId);
    m_HookId = 0;
    Shutdown();
}

// Runs from OnDestroy and again from the destructor; the second call finds no context and does
// nothing.
void ImGuiLayer::Shutdown() {
    m_DrawData = nullptr;
    if (m_Context) {
        ImGuiContext* previous = ImGui::GetCurrentContext();
        ImGui::DestroyContext(m_Context);
        // If this context was itself the current one, its pointer is dead by now and must not be
        // set again.
        if (previous != m_Context) ImGui::SetCurrentContext(previous);
        m_Context = nullptr;
    }
}

void ImGuiLayer::EnsureHooked() {
    if (m_HookId != 0) return;
    // The hook holds a handle and not this, so it can tell at each call whether the layer still
    // exists.
    Handle<ImGuiLayer> self(this);
    m_HookId = gameObject().runtime().AddHook(FramePhase::Gui, [self] {
        if (ImGuiLayer* l = self.Get(); l && !l->IsDestroyRequested()) l->RunFrame();
    });
    Input::Attach(gameObject().runtime());
}

void ImGuiLayer::EnsureContext() {
    if (m_Context) return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    m_Context = ImGui::CreateContext();
    ImGui::SetCurrentContext(m_Context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing is written to disk
    io.LogFilename = nullptr;
    for (const auto& k : kKeyMap) io.KeyMap[k.imgui] = static_cast<int>(k.key);
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // ImGui needs a built font atlas before the first NewFrame. The pixels themselves are not used
    // here.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);  // builds the default font
    // Without an earlier context the new one simply stays current.
    if (previous) ImGui::SetCurrentContext(previous);
}

ImGuiContext* ImGuiLayer::context() {
    EnsureContext();
    return m_Context;
}

int ImGuiLayer::AddDrawer(Drawer drawer, int order) { return static_cast<int>(m_Drawers.Add(std::move(drawer), order)); }

void ImGuiLayer::RemoveDrawer(int id) {
    // Ids of 0 and below are ignored, so an id that was never assigned can be passed.
    if (id > 0) m_Drawers.Remove(static_cast<CallbackList<void()>::Id>(id));
}

void ImGuiLayer::AddInputCharacters(std::string_view utf8) { m_PendingCharacters.append(utf8); }

const ImDrawData* ImGuiLayer::drawData() const { return m_DrawData; }

void ImGuiLayer::FeedInput() {
    ImGuiIO& io = ImGui::GetIO();
    float w = static_cast<float>(Screen::width());
    float h = static_cast<float>(Screen::height());
    io.DisplaySize = ImVec2(w, h);
    float dt = Time::unscaledDeltaTime();
    // ImGui wants a positive time step, so a zero or non-finite one is replaced by a sixtieth of a
    // second.
    io.DeltaTime = (std::isfinite(dt) && dt > 0.0f) ? dt : 1.0f / 60.0f;

    Vector3 mp = Input::mousePosition();
    // Input counts y from the bottom and ImGui from the top: at height 600, y = 100 becomes 500.
    io.MousePos = ImVec2(mp.x, h - mp.y);
    // A press and release applied in the same frame leave held false but down true, so held alone
    // would miss the click.
    for (int b = 0; b < 3; ++b) io.MouseDown[b] = Input::GetMouseButton(b) || Input::GetMouseButtonDown(b);
    Vector2 wheel = Input::mouseScrollDelta();
    io.MouseWheel = wheel.y;
    io.MouseWheelH = wheel.x;

    for (const auto& k : kKeyMap) {
        int code = static_cast<int>(k.key);
        io.KeysDown[code] = Input::GetKey(k.key) || Input::GetKeyDown(k.key);
    }
    io.KeyCtrl = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
    io.KeyShift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    io.KeyAlt = Input::GetKey(KeyCode::LeftAlt) || Input::GetKey(KeyCode::RightAlt);

    const std::string& typed = Input::inputString();
    if (!typed.empty()) io.AddInputCharactersUTF8(typed.c_str());
    if (!m_PendingCharacters.empty()) {
        io.AddInputCharactersUTF8(m_PendingCharacters.c_str());
        m_PendingCharacters.clear();
    }
}

void ImGuiLayer::RunFrame() {
    // A disabled layer skips the frame and leaves the earlier draw data and frame count as they
    // are.
    if (!isActiveAndEnabled()) return;
    EnsureContext();
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(m_Context);
    FeedInput();
    // Draw data belongs to the context and is rebuilt by each frame, so a drawer that asks for it
    // now gets null and not stale data.
    m_DrawData = nullptr;
    ImGui::NewFrame();
    m_Drawers.Walk([](Drawer& draw) {
        Runtime::Guard("ImGui drawer", draw);
        // Done after each drawer and not once at the end; otherwise a window left open by one
        // would take in the widgets of the next.
        ImGui::ErrorCheckEndFrameRecover(LogRecovery, nullptr);
    });
    ImGui::Render();
    m_DrawData = keepDrawData ? ImGui::GetDrawData() : nullptr;
    ++m_Frames;
    if (previous && previous != m_Context) ImGui::SetCurrentContext(previous);
}

}  // namespace engine
