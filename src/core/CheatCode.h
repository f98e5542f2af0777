#pragma once
// The developer console: an on-screen list of developer commands drawn with the immediate-mode GUI
// on top of the game. It stays hidden until a tester releases the pointer in screen corners eight
// times in a row (three times once unlocked) and, once per run, types the pass phrase. While it is
// open the game's UI event system is switched off.
//
// Entries are registered by other code at start-up (and may be replaced at any time): plain
// buttons, buttons with text inputs and buttons with a drop-down. Pressing one calls its action
// with the entry itself; an action may change the entry (its text, its inputs). An action that
// fails (an input that does not parse, say) is logged and the console stays open and usable.
//
// The pass phrase is the setting "console_pass_phrase"; it is never logged, the prompt shows a
// mask instead of what is typed, and the typed text is cleared once the console unlocks.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Box.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/NumberText.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiEvent.h"

namespace QuenzoModules {

class CheatCode : public engine::Component {
public:
    enum class ShowCheatCodeState { Hide = 0, ShowPasswordInput = 1, ShowCheatCode = 2 };
    enum class CheatCodeType { Button = 0, ButtonWithInputText = 1, ButtonWithDropdown = 2 };

    // One text input of an entry. The value is the field's text; a number given as the default
    // is written culture-neutrally, and the To* readers parse the text back (throwing
    // std::invalid_argument when it is not a number of that kind).
    struct InputParam {
        std::string label;
        std::string value;

        InputParam() = default;
        InputParam(std::string label_, std::string value_) : label(std::move(label_)), value(std::move(value_)) {}
        InputParam(std::string label_, const char* value_) : label(std::move(label_)), value(value_ ? value_ : "") {}
        template <class T>
            requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
        InputParam(std::string label_, T number) : label(std::move(label_)), value(NumberToText(number)) {}

        int32_t ToInt() const;
        int64_t ToLong() const;
        float ToFloat() const;
        double ToDouble() const;

    private:
        template <class T>
        static std::string NumberToText(T v) {
            if constexpr (std::is_floating_point_v<T>) {
                if constexpr (std::is_same_v<T, float>)
                    return engine::NumberText::ToString(v);
                else
                    return engine::NumberText::ToString(static_cast<double>(v));
            } else {
                return engine::NumberText::ToString(static_cast<int64_t>(v));
            }
        }
    };

    struct DropdownParam {
        int value = 0;  // the selected option's index
        std::vector<std::string> options;
        // The option at `value`, clamped into the options; empty without options.
        std::string selected() const;
        // Drawing state.
        bool isOpen = false;
        float scrollY = 0.0f;
        engine::Rect buttonRect;  // screen rectangle (top-left origin) of the drop-down button
    };

    struct CheatCodeParam;
    using Action = std::function<void(CheatCodeParam&)>;

    struct CheatCodeParam {
        CheatCodeType type = CheatCodeType::Button;
        Action action;
        std::string buttonText;  // label and identity
        std::vector<InputParam> inputParams;
        DropdownParam dropdownParam;
        std::vector<engine::Box> extraParameters;  // free for the owner
    };
    using Entry = std::shared_ptr<CheatCodeParam>;

    // Something the last GUI pass drew: its label and its screen rectangle in engine coordinates
    // (pixels from the bottom-left corner), for tools and tests.
    struct DrawnItem {
        std::string label;
        engine::Rect rect;
        engine::Vector2 center() const { return rect.center(); }
    };

    // The plain preference key of the debug-log switch: 1 everything, 0 warnings and errors only.
    static constexpr const char* LOG_ENABLED_KEY = "DebugLogEnabled";
    static constexpr const char* kPassPhraseSetting = "console_pass_phrase";

    // The built-in entries are registered here, so they come before every entry of other code
    // whenever the console wakes.
    CheatCode();
    CheatCode(const CheatCode&) = delete;
    CheatCode& operator=(const CheatCode&) = delete;

    ShowCheatCodeState showCheatCodeState() const { return m_ShowCheatCodeState; }
    engine::UiEvent<> onCheatCodeOpen;
    engine::UiEvent<> onCheatCodeClose;
    engine::UiEvent<> onCheatCodeStateChange;
    bool haveOpenedCheatCode = false;

    // Registration: every entry with the same text is removed first; the new one goes last.
    Entry AddCheatCodeButton(std::string buttonText, Action onClick);
    Entry AddCheatCodeButtonWithInput(std::string buttonText, Action onClick, std::vector<InputParam> inputParams);
    Entry AddCheatCodeButtonWithDropdown(std::string buttonText, Action onClick, std::vector<std::string> options,
                                         int defaultValue);
    // Appends an entry made elsewhere (an owner showing a group of entries again), by the same rule.
    void AddCheatCodeParam(Entry entry);
    // The first entry with that text, or null.
    Entry GetCheatCodeParam(std::string_view buttonText) const;
    void RemoveCheatCodeButtonByName(std::string_view buttonText);
    // The entries in display order.
    std::vector<Entry>& cheatCodeParamList() { return m_CheatCodeParamList; }
    const std::vector<Entry>& cheatCodeParamList() const { return m_CheatCodeParamList; }

    void SetCheatCodeState(ShowCheatCodeState state);
    // Switches the scene's UI event system on or off, when there is one.
    void ToggleEventSystem(bool enabled);

    bool isUnlocked() const { return m_HaveInputPassword; }
    // How much is typed into the pass-phrase prompt (never the text itself).
    size_t typedPassPhraseLength() const { return m_PasswordInputEditString.size(); }
    int testIndex() const { return m_TestIndex; }
    int FontSize() const { return m_FontSize; }
    engine::Vector2 ButtonSize() const { return m_ButtonSize; }
    const std::vector<DrawnItem>& drawnItems() const { return m_DrawnItems; }
    // The first item of the last GUI pass with that label, or null.
    const DrawnItem* FindDrawnItem(std::string_view label) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void RegisterBuiltInEntries();
    void CheckCornerGesture();
    bool MatchesPassPhrase(std::string_view typed) const;
    void Unlock();

    void DrawGui();
    void DrawPasswordPrompt();
    void DrawConsole();
    void DrawEntry(const Entry& entry, int index, float y);
    void DrawOpenDropdowns();
    void Record(std::string label);
    void Later(const Entry& entry, std::function<void()> step);
    void RunPending();

    ShowCheatCodeState m_ShowCheatCodeState = ShowCheatCodeState::Hide;
    std::vector<Entry> m_CheatCodeParamList;
    int m_TestIndex = 0;
    bool m_HaveInputPassword = false;
    engine::Vector2 m_ScrollviewVector2{};
    std::string m_PasswordInputEditString;
    bool m_FocusPasswordField = false;

    int m_FontSize = 40;
    engine::Vector2 m_ButtonSize{400, 80};
    engine::Handle<engine::EventSystem> m_EventSystem;
    int m_DrawerId = 0;
    std::vector<DrawnItem> m_DrawnItems;
    struct Pending {
        Entry entry;  // null for console steps (closing, hiding)
        std::function<void()> step;
    };
    std::vector<Pending> m_Pending;
    std::vector<Entry> m_OpenDropdowns;
};

}  // namespace QuenzoModules
