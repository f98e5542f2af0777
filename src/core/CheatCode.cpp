/*
 * Turns pointer releases in screen corners into a three-state console and draws it through a
 * callback registered with the ImGui layer. Update advances the gesture and may change the state;
 * DrawGui reads that state, draws the prompt or the entry list, and then runs what was clicked.
 * Clicks are queued while the widgets are being submitted, so an action cannot change the list or
 * the state halfway through a window. Entries are shared pointers, which lets a queued step
 * outlive its entry's removal from the list. State changes go through SetCheatCodeState, which
 * also switches the scene's UI event system.
 */
#include "core/CheatCode.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "core/FrameRateCounter.h"
#include "core/LogViewer.h"
#include "engine/GameObject.h"
#include "engine/ImGuiLayer.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "engine/Time.h"

namespace QuenzoModules {
namespace {

constexpr const char* kDefaultPassPhrase = "qdr807352";
constexpr int kDrawOrder = 500;
// Longer lists scroll: with 12 options the window is 10 rows tall and gains a scrollbar.
constexpr size_t kDropdownVisibleOptions = 10;

// Trims whitespace at both ends and lower-cases the rest, so " AbC " and "abc" compare equal.
// Inner spaces stay, and text of whitespace alone becomes empty.
std::string Normalized(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    std::string out(s.substr(b, e - b));
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Shared failure path of the To* readers. When an action lets this exception escape, RunPending
// logs it and carries on with the next step.
[[noreturn]] void NotANumber(const std::string& text) {
    throw std::invalid_argument("Input string was not in a correct format: \"" + text + "\"");
}

float W() { return static_cast<float>(engine::Screen::width()); }
float H() { return static_cast<float>(engine::Screen::height()); }

float TextWidth(const std::string& s) { return ImGui::CalcTextSize(s.c_str(), nullptr, true).x; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Entry records

int32_t CheatCode::InputParam::ToInt() const {
    int32_t v = 0;
    if (!engine::NumberText::TryParse(value, v)) NotANumber(value);
    return v;
}
int64_t CheatCode::InputParam::ToLong() const {
    int64_t v = 0;
    if (!engine::NumberText::TryParse(value, v)) NotANumber(value);
    return v;
}
float CheatCode::InputParam::ToFloat() const {
    float v = 0;
    if (!engine::NumberText::TryParse(value, v)) NotANumber(value);
    return v;
}
double CheatCode::InputParam::ToDouble() const {
    double v = 0;
    if (!engine::NumberText::TryParse(value, v)) NotANumber(value);
    return v;
}

std::string CheatCode::DropdownParam::selected() const {
    // Must precede the clamp, whose upper bound would be -1 without options, and std::clamp is
    // undefined when the upper bound lies below the lower. With three options, a value of 7
    // selects the last and -1 the first.
    if (options.empty()) return {};
    int i = std::clamp(value, 0, static_cast<int>(options.size()) - 1);
    return options[static_cast<size_t>(i)];
}

// ---------------------------------------------------------------------------------------------
// Registration

void CheatCode::AddCheatCodeParam(Entry entry) {
    if (!entry) return;
    // Removal compares the texts as they are now, so an entry whose action has renamed it is not
    // replaced by one registered under its old text. The by-value pointer keeps the entry alive if
    // it was itself in the list.
    RemoveCheatCodeButtonByName(entry->buttonText);
    m_CheatCodeParamList.push_back(std::move(entry));
}

CheatCode::Entry CheatCode::AddCheatCodeButton(std::string buttonText, Action onClick) {
    auto e = std::make_shared<CheatCodeParam>();
    e->type = CheatCodeType::Button;
    e->action = std::move(onClick);
    e->buttonText = std::move(buttonText);
    AddCheatCodeParam(e);
    return e;
}

CheatCode::Entry CheatCode::AddCheatCodeButtonWithInput(std::string buttonText, Action onClick,
                                                        std::vector<InputParam> inputParams) {
    auto e = std::make_shared<CheatCodeParam>();
    e->type = CheatCodeType::ButtonWithInputText;
    e->action = std::move(onClick);
    e->buttonText = std::move(buttonText);
    e->inputParams = std::move(inputParams);
    AddCheatCodeParam(e);
    return e;
}

// The default index is stored unchecked; DrawEntry pulls it into the range of the options when it
// first draws the entry. The returned entry is the listed object, so later changes to it show up
// on screen.
CheatCode::Entry CheatCode::AddCheatCodeButtonWithDropdown(std::string buttonText, Action onClick,
                                                           std::vector<std::string> options, int defaultValue) {
    auto e = std::make_shared<CheatCodeParam>();
    e->type = CheatCodeType::ButtonWithDropdown;
    e->action = std::move(onClick);
    e->buttonText = std::move(buttonText);
    e->dropdownParam.options = std::move(options);
    e->dropdownParam.value = defaultValue;
    AddCheatCodeParam(e);
    return e;
}

// An exact, case-sensitive match on the current text: once its action has turned "Show FPS" into
// "Hide FPS", that entry is found only under the new text.
CheatCode::Entry CheatCode::GetCheatCodeParam(std::string_view buttonText) const {
    for (auto& e : m_CheatCodeParamList)
        if (e->buttonText == buttonText) return e;
    return nullptr;
}

void CheatCode::RemoveCheatCodeButtonByName(std::string_view buttonText) {
    std::erase_if(m_CheatCodeParamList, [buttonText](const Entry& e) { return !e || e->buttonText == buttonText; });
}

// ---------------------------------------------------------------------------------------------
// State

void CheatCode::SetCheatCodeState(ShowCheatCodeState state) {
    // Needed to tell opening from moving on: going from the prompt to the list does not fire the
    // open event again. Setting Hide fires the close event even when the console was already
    // hidden.
    ShowCheatCodeState previous = m_ShowCheatCodeState;
    m_ShowCheatCodeState = state;
    if (state == ShowCheatCodeState::ShowPasswordInput && previous != state) m_FocusPasswordField = true;
    // Listeners already see the new state here, but the event system has not been switched yet.
    // The open and close events fire after the switch.
    onCheatCodeStateChange.Invoke();
    if (state == ShowCheatCodeState::Hide) {
        ToggleEventSystem(true);
        onCheatCodeClose.Invoke();
    } else if (previous == ShowCheatCodeState::Hide) {
        haveOpenedCheatCode = true;
        ToggleEventSystem(false);
        onCheatCodeOpen.Invoke();
    }
}

void CheatCode::ToggleEventSystem(bool enabled) {
    engine::EventSystem* es = m_EventSystem.Get();
    if (!es) {
        es = gameObject().runtime().FindObjectOfType<engine::EventSystem>(true);
        m_EventSystem = engine::Handle<engine::EventSystem>(es);
    }
    if (es) es->SetEnabled(enabled);
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

CheatCode::CheatCode() { RegisterBuiltInEntries(); }

void CheatCode::Awake() {
    // Sizes follow the screen width at wake-up: 1080 pixels give a font of 40 and buttons of 400
    // by 80. The lower bound matters below 27 pixels, where the integer division yields 0.
    m_FontSize = std::max(1, engine::Screen::width() / 27);
    m_ButtonSize = {10.0f * static_cast<float>(m_FontSize), 2.0f * static_cast<float>(m_FontSize)};
    engine::Input::Attach(gameObject().runtime());
}

void CheatCode::OnEnable() {
    // A non-zero id means the drawer is registered, so a repeated enable does not draw the console
    // twice. OnDisable resets the id to allow registering again.
    if (m_DrawerId != 0) return;
    // The callback holds a handle instead of a raw pointer and checks it on each call, because the
    // layer keeps the callback separately from this component.
    engine::Handle<CheatCode> self(this);
    m_DrawerId = engine::ImGuiLayer::Require().AddDrawer(
        [self] {
            if (CheatCode* c = self.Get()) c->DrawGui();
        },
        kDrawOrder);
}

void CheatCode::OnDisable() {
    if (m_DrawerId == 0) return;
    if (engine::ImGuiLayer* layer = engine::ImGuiLayer::Current()) layer->RemoveDrawer(m_DrawerId);
    m_DrawerId = 0;
}

void CheatCode::Update() { CheckCornerGesture(); }

void CheatCode::RegisterBuiltInEntries() {
    engine::Handle<CheatCode> self(this);

    AddCheatCodeButton("Show Reporter", [self](CheatCodeParam&) {
        CheatCode* c = self.Get();
        if (!c) return;
        if (auto* viewer = c->gameObject().GetComponentInChildren<LogViewer>(true)) {
            viewer->gameObject().SetActive(true);
            viewer->SetEnabled(true);
            viewer->Show();
        }
        c->SetCheatCodeState(ShowCheatCodeState::Hide);
    });

    AddCheatCodeButton("Show FPS", [self](CheatCodeParam& p) {
        CheatCode* c = self.Get();
        if (!c) return;
        auto* counter = c->gameObject().GetComponentInChildren<FrameRateCounter>(true);
        if (!counter) {
            engine::GameObject* go = engine::GameObject::Create("FPS Counter", &c->gameObject());
            // Deactivated before the counter is added, so that "shown" below is false and the
            // first press turns the new counter on.
            go->SetActive(false);
            counter = go->AddComponent<FrameRateCounter>();
        }
        engine::GameObject& go = counter->gameObject();
        bool shown = counter->isActiveAndEnabled();
        // A counter on the console's own object is switched as a component, since deactivating
        // that object would take the console down with it. A counter on another object is switched
        // through that object, and enabled too in case only the component was off.
        if (&go == &c->gameObject()) {
            counter->SetEnabled(!shown);
        } else {
            go.SetActive(!shown);
            if (!shown) counter->SetEnabled(true);
        }
        p.buttonText = shown ? "Show FPS" : "Hide FPS";
    });

    AddCheatCodeButton("Toggle Debug Log", [](CheatCodeParam& p) {
        // Holds the setting being switched to: Info becomes Warning, and any other level becomes
        // Info.
        bool everything = engine::Log::MinimumLevel() != engine::LogLevel::Info;
        engine::Log::SetMinimumLevel(everything ? engine::LogLevel::Info : engine::LogLevel::Warning);
        p.buttonText = everything ? "Debug Log: enabled" : "Debug Log: disabled";
        auto& store = engine::PreferenceStore::Default();
        store.SetInt(LOG_ENABLED_KEY, everything ? 1 : 0);
        store.Save();
    });

    // The text is parsed before SetTimeScale is called, so an input that is not a number leaves
    // the time scale as it was.
    AddCheatCodeButtonWithInput(
        "Time Scale", [](CheatCodeParam& p) { engine::Time::SetTimeScale(p.inputParams.at(0).ToFloat()); },
        {InputParam("", 2)});
}

// ---------------------------------------------------------------------------------------------
// Corner gesture and pass phrase

void CheatCode::CheckCornerGesture() {
    if (!engine::Input::GetMouseButtonUp(0)) return;
    engine::Vector3 p = engine::Input::mousePosition();
    float w = W(), h = H();
    // A corner is the outer fifth in both directions, with y counted from the bottom: on a 1000 by
    // 2000 screen, x below 200 with y above 1600 is the top left. Both left corners and the top
    // right one count; a release elsewhere restarts the count.
    const bool left = p.x < 0.2f * w;
    const bool right = p.x > 0.8f * w;
    const bool bottom = p.y < 0.2f * h;
    const bool top = p.y > 0.8f * h;
    bool corner = (left && (bottom || top)) || (right && top);
    if (!corner) {
        m_TestIndex = 0;
        return;
    }
    // Holds the count without this release, so 7 means the eighth and 2 the third. While locked,
    // the count passes 2 and runs on to the eighth. The unlocked choice under 7 still matters when
    // the count was already past three at the moment of unlocking.
    int before = m_TestIndex++;
    if (before == 7) {
        m_TestIndex = 0;
        SetCheatCodeState(m_HaveInputPassword ? ShowCheatCodeState::ShowCheatCode : ShowCheatCodeState::ShowPasswordInput);
    } else if (before == 2 && m_HaveInputPassword) {
        m_TestIndex = 0;
        SetCheatCodeState(ShowCheatCodeState::ShowCheatCode);
    }
}

bool CheatCode::MatchesPassPhrase(std::string_view typed) const {
    std::string phrase = Normalized(engine::Settings::GetString(kPassPhraseSetting, kDefaultPassPhrase));
    // Without this check an empty field would equal an empty phrase and unlock on the first pass.
    // A phrase made only of spaces also ends up empty here.
    if (phrase.empty()) return false;  // no phrase: the console stays locked
    return Normalized(typed) == phrase;
}

void CheatCode::Unlock() {
    m_HaveInputPassword = true;
    // Overwritten while the length still covers the text, because clear alone resets the length
    // and leaves the characters in the buffer.
    std::fill(m_PasswordInputEditString.begin(), m_PasswordInputEditString.end(), '\0');
    m_PasswordInputEditString.clear();
    m_PasswordInputEditString.shrink_to_fit();
    // ImGui keeps its own copy of the text being edited: drop it as well.
    if (ImGui::GetCurrentContext()) {
        // The field gives up its active status before the edit state is freed, since an active
        // InputText works on that state.
        ImGui::ClearActiveID();
        GImGui->InputTextState.ClearFreeMemory();
    }
    SetCheatCodeState(ShowCheatCodeState::ShowCheatCode);
}

// ---------------------------------------------------------------------------------------------
// Drawing

const CheatCode::DrawnItem* CheatCode::FindDrawnItem(std::string_view label) const {
    // The result points into m_DrawnItems, which the next DrawGui clears, so it must not be kept
    // across passes.
    for (auto& d : m_DrawnItems)
        if (d.label == label) return &d;
    return nullptr;
}

void CheatCode::Record(std::string label) {
    // Call this right after the widget, because ImGui reports the rectangle of the last submitted
    // item. Its y grows downwards, so y is flipped: on a screen 1000 pixels high, an item from 20
    // to 100 is stored with y 900 and height 80.
    ImVec2 mn = ImGui::GetItemRectMin(), mx = ImGui::GetItemRectMax();
    m_DrawnItems.push_back({std::move(label), engine::Rect(mn.x, H() - mx.y, mx.x - mn.x, mx.y - mn.y)});
}

// Keeping the entry with the step holds it alive until the step has run and gives RunPending a
// name for its error message.
void CheatCode::Later(const Entry& entry, std::function<void()> step) { m_Pending.push_back({entry, std::move(step)}); }

void CheatCode::RunPending() {
    // Works on a local copy of the queue, so a step may queue another without disturbing this
    // loop; the new one waits for the next pass.
    auto pending = std::move(m_Pending);
    m_Pending.clear();
    for (auto& p : pending) {
        try {
            p.step();
        } catch (const std::exception& e) {
            engine::Log::Error("Console entry \"" + (p.entry ? p.entry->buttonText : std::string("console")) +
                               "\" failed: " + e.what());
        } catch (...) {
            engine::Log::Error("Console entry \"" + (p.entry ? p.entry->buttonText : std::string("console")) +
                               "\" failed with an unknown error");
        }
    }
}

void CheatCode::DrawGui() {
    // Both lists describe a single pass. They are emptied before the early return for Hide, or
    // FindDrawnItem would still report the buttons of a closed console.
    m_DrawnItems.clear();
    m_OpenDropdowns.clear();
    switch (m_ShowCheatCodeState) {
        case ShowCheatCodeState::Hide:
            return;
        case ShowCheatCodeState::ShowPasswordInput:
            DrawPasswordPrompt();
            break;
        case ShowCheatCodeState::ShowCheatCode:
            DrawConsole();
            DrawOpenDropdowns();
            break;
    }
    // Runs once every window is ended and every style popped, so an action that changes the state
    // or throws cannot leave ImGui's stacks unbalanced.
    RunPending();
}

namespace {
constexpr ImGuiWindowFlags kFullScreenFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                              ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                                              ImGuiWindowFlags_NoNav;

void SetFontPixels(int pixels) {
    // The scale is relative to the font's own size: 40 pixels on a base of 13 give about 3.08. It
    // applies to the current window, so call this after Begin.
    float base = ImGui::GetFont() ? ImGui::GetFont()->FontSize : 13.0f;
    ImGui::SetWindowFontScale(static_cast<float>(pixels) / (base > 0 ? base : 13.0f));
}
}  // namespace

void CheatCode::DrawPasswordPrompt() {
    float w = W(), h = H();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(w, h));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::Begin("##CheatCodePassword", nullptr, kFullScreenFlags | ImGuiWindowFlags_NoBackground);
    SetFontPixels(m_FontSize);
    float fontH = ImGui::GetFontSize();

    // The text field: half the screen wide, centred, 50 pixels from the top and 300 high.
    ImGui::SetCursorPos(ImVec2(w / 4, 50));
    ImGui::SetNextItemWidth(w / 2);
    // Padding is what makes the one-line field 300 high: a 40-pixel font gets (300 - 40) / 2 = 130
    // above and below.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(ImGui::GetStyle().FramePadding.x, std::max(0.0f, (300 - fontH) / 2)));
    // Requested once per opening, since asking on each pass would keep pulling the focus back. It
    // has to come before InputText because it targets the next widget.
    if (m_FocusPasswordField) {
        ImGui::SetKeyboardFocusHere();
        m_FocusPasswordField = false;
    }
    ImGui::InputText("##CheatCodePassPhrase", &m_PasswordInputEditString, ImGuiInputTextFlags_Password);
    ImGui::PopStyleVar();
    Record("PasswordField");

    // Tested on each pass, so the last correct character unlocks without a press on Send. The
    // window and styles are closed first because Unlock clears ImGui's active item and fires the
    // state events.
    if (MatchesPassPhrase(m_PasswordInputEditString)) {
        ImGui::End();
        ImGui::PopStyleVar(2);
        Unlock();
        return;
    }

    float sendW = TextWidth("Send") + 50;
    ImGui::SetCursorPos(ImVec2((w - sendW) / 2, 50 + 300 + m_ButtonSize.y / 2));
    if (ImGui::Button("Send", ImVec2(sendW, m_ButtonSize.y)))
        Later(nullptr, [this] { SetCheatCodeState(ShowCheatCodeState::Hide); });
    Record("Send");

    // Submitted last, so that the field and the button win where they overlap it.
    ImGui::SetCursorPos(ImVec2(0, 0.25f * h));
    // ImGui rejects an invisible button of zero height, hence the floor of one pixel.
    if (ImGui::InvisibleButton("##CheatCodeHideArea", ImVec2(w, std::max(1.0f, 0.75f * h))))
        Later(nullptr, [this] { SetCheatCodeState(ShowCheatCodeState::Hide); });
    Record("HideArea");

    ImGui::End();
    ImGui::PopStyleVar(2);
}

void CheatCode::DrawConsole() {
    float w = W(), h = H();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(w, h));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0, 0, 0, 0.5f));
    ImGui::Begin("##CheatCodeConsole", nullptr, kFullScreenFlags);
    SetFontPixels(m_FontSize);

    float closeW = TextWidth("Close") + 50;
    ImGui::SetCursorPos(ImVec2(20, 20));
    if (ImGui::Button("Close", ImVec2(closeW, m_ButtonSize.y)))
        Later(nullptr, [this] { SetCheatCodeState(ShowCheatCodeState::Hide); });
    Record("Close");

    ImGui::SetCursorPos(ImVec2(0, 0.1f * h));
    ImGui::PushStyleVar(ImGuiStyleVar_ScrollbarSize, std::max(1.0f, 0.05f * w));
    ImGui::PushStyleColor(ImGuiCol_ChildBg, ImVec4(0, 0, 0, 0));
    ImGui::BeginChild("##CheatCodeEntries", ImVec2(w, 0.9f * h), false, ImGuiWindowFlags_NoSavedSettings);
    SetFontPixels(m_FontSize);
    auto entries = m_CheatCodeParamList;  // actions may change the list
    float step = 1.2f * m_ButtonSize.y;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i]) DrawEntry(entries[i], static_cast<int>(i), step * static_cast<float>(i));
    // Leaves seven empty rows below the last entry: 5 entries at a step of 96 give 12 * 96 = 1152
    // pixels. The content is at least as tall as the visible region.
    float contentH = std::max(0.9f * h, step * static_cast<float>(entries.size() + 7));
    // Moving the cursor alone does not reliably extend the scroll range, so a one-pixel item is
    // placed at the very end.
    ImGui::SetCursorPos(ImVec2(0, contentH - 1));
    ImGui::Dummy(ImVec2(1, 1));
    m_ScrollviewVector2 = {ImGui::GetScrollX(), ImGui::GetScrollY()};
    ImGui::EndChild();
    ImGui::PopStyleColor();
    ImGui::PopStyleVar();

    ImGui::End();
    ImGui::PopStyleColor();
    ImGui::PopStyleVar(3);
}

void CheatCode::DrawEntry(const Entry& entry, int index, float y) {
    CheatCodeParam& p = *entry;
    float w = W();
    float bh = m_ButtonSize.y;
    float fontH = ImGui::GetFontSize();
    ImGui::PushID(index);
    auto press = [this, entry] {
        Later(entry, [entry] {
            if (entry->action) entry->action(*entry);
        });
    };

    switch (p.type) {
        case CheatCodeType::Button: {
            float bw = TextWidth(p.buttonText) + 50;
            ImGui::SetCursorPos(ImVec2((w - bw) / 2, y));
            // ImGui takes the widget's identity from the part starting at "###", so the button
            // stays the same widget when an action changes its text.
            if (ImGui::Button((p.buttonText + "###button").c_str(), ImVec2(bw, bh))) press();
            Record(p.buttonText);
            break;
        }
        case CheatCodeType::ButtonWithInputText: {
            size_t n = p.inputParams.size();
            float split = n < 2 ? 0.5f * w : 2.0f / 3.0f * w;
            float bw = TextWidth(p.buttonText) + 50;
            ImGui::SetCursorPos(ImVec2(split + 10, y));
            if (ImGui::Button((p.buttonText + "###button").c_str(), ImVec2(bw, bh))) press();
            Record(p.buttonText);
            if (n == 0) break;
            float labels = 0;
            for (auto& in : p.inputParams)
                if (!in.label.empty()) labels += TextWidth(in.label + ": ");
            // The fields share what the labels leave free to the left of split, up to a quarter of
            // the screen each. At a width of 1080, two fields with 60-pixel labels get (720 - 120)
            // / 2 = 300, capped to 270. The floor matters because ImGui gives zero and negative
            // widths a special meaning.
            float fieldW = std::max(1.0f, std::min(w / 4, (split - labels) / static_cast<float>(n)));
            ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                                ImVec2(ImGui::GetStyle().FramePadding.x, std::max(0.0f, (bh - fontH) / 2)));
            float x = split;
            // Places fields from right to left, ending with index 0 leftmost. Testing before the
            // decrement keeps the unsigned index from wrapping.
            for (size_t k = n; k-- > 0;) {
                InputParam& in = p.inputParams[k];
                x -= fieldW;
                ImGui::SetCursorPos(ImVec2(x, y));
                ImGui::SetNextItemWidth(fieldW);
                ImGui::PushID(static_cast<int>(k));
                ImGui::InputText("##input", &in.value);
                ImGui::PopID();
                Record(p.buttonText + "/input" + std::to_string(k));
                if (!in.label.empty()) {
                    std::string text = in.label + ": ";
                    x -= TextWidth(text);
                    ImGui::SetCursorPos(ImVec2(x, y + std::max(0.0f, (bh - fontH) / 2)));
                    ImGui::TextUnformatted(text.c_str());
                }
            }
            ImGui::PopStyleVar();
            break;
        }
        case CheatCodeType::ButtonWithDropdown: {
            DropdownParam& d = p.dropdownParam;
            int count = static_cast<int>(d.options.size());
            int clamped = count == 0 ? 0 : std::clamp(d.value, 0, count - 1);
            // Storing the corrected index means the warning is logged once, not on each pass. With
            // three options, an index of 5 becomes 2; without options it becomes 0.
            if (clamped != d.value) {
                engine::Log::Warning("Console entry \"" + p.buttonText + "\": selected index " + std::to_string(d.value) +
                                     " is outside its " + std::to_string(count) + " options; using " +
                                     std::to_string(clamped));
                d.value = clamped;
            }
            float widest = 0;
            for (auto& o : d.options) widest = std::max(widest, TextWidth(o));
            float bw = std::min(std::max(widest, 3 * bh), 0.45f * w);
            std::string label = p.buttonText + ": ";
            ImGui::SetCursorPos(ImVec2(0.5f * w - TextWidth(label), y + std::max(0.0f, (bh - fontH) / 2)));
            ImGui::TextUnformatted(label.c_str());
            ImGui::SetCursorPos(ImVec2(0.5f * w, y));
            std::string caption = d.isOpen ? std::string("Close") : d.selected();
            if (ImGui::Button((caption + "###dropdown").c_str(), ImVec2(bw, bh)))
                Later(entry, [entry] { entry->dropdownParam.isOpen = !entry->dropdownParam.isOpen; });
            ImVec2 mn = ImGui::GetItemRectMin(), mx = ImGui::GetItemRectMax();
            // Kept in ImGui's top-left coordinates, unlike the recorded items, because
            // DrawOpenDropdowns places the list window from it.
            d.buttonRect = engine::Rect(mn.x, mn.y, mx.x - mn.x, mx.y - mn.y);
            Record(p.buttonText + "/dropdown");
            if (d.isOpen) m_OpenDropdowns.push_back(entry);
            break;
        }
    }
    ImGui::PopID();
}

void CheatCode::DrawOpenDropdowns() {
    float bh = m_ButtonSize.y;
    for (auto& entry : m_OpenDropdowns) {
        DropdownParam& d = entry->dropdownParam;
        size_t n = d.options.size();
        float optionH = 0.9f * bh;
        bool scrolls = n > kDropdownVisibleOptions;
        // One row is reserved even without options, and ten is the most: with 80-pixel buttons a
        // row is 72 high, so 12 options give a window of 720.
        float listH = optionH * static_cast<float>(std::max<size_t>(1, std::min(n, kDropdownVisibleOptions)));
        float scrollbar = scrolls ? std::max(1.0f, 0.05f * W()) : 0.0f;
        ImGui::SetNextWindowPos(ImVec2(d.buttonRect.x, d.buttonRect.y + d.buttonRect.height));
        ImGui::SetNextWindowSize(ImVec2(d.buttonRect.width + scrollbar, listH));
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
        ImGui::PushStyleVar(ImGuiStyleVar_ScrollbarSize, std::max(1.0f, scrollbar));
        ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                 ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav;
        if (!scrolls) flags |= ImGuiWindowFlags_NoScrollbar;
        // The entry's address keeps the window's identity unique among open lists and unchanged
        // when the entry's text changes.
        std::string id = "##CheatCodeDropdown" + std::to_string(reinterpret_cast<uintptr_t>(entry.get()));
        ImGui::Begin(id.c_str(), nullptr, flags);
        SetFontPixels(m_FontSize);
        for (size_t k = 0; k < n; ++k) {
            bool selected = static_cast<int>(k) == d.value;
            if (selected) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0, 1, 1, 1));
            ImGui::SetCursorPos(ImVec2(0, optionH * static_cast<float>(k)));
            ImGui::PushID(static_cast<int>(k));
            bool chosen = ImGui::Button((d.options[k] + "###option").c_str(), ImVec2(d.buttonRect.width, optionH));
            ImGui::PopID();
            if (selected) ImGui::PopStyleColor();
            Record(entry->buttonText + "/option" + std::to_string(k));
            if (chosen) {
                int index = static_cast<int>(k);
                // The new index is stored before the action runs, so the action reads the fresh
                // choice. Picking the option already selected calls it as well.
                Later(entry, [entry, index] {
                    entry->dropdownParam.isOpen = false;
                    entry->dropdownParam.value = index;
                    if (entry->action) entry->action(*entry);
                });
            }
        }
        d.scrollY = ImGui::GetScrollY();
        ImGui::End();
        ImGui::PopStyleVar(2);
    }
}

}  // namespace QuenzoModules
