#pragma once
// A single-line text field. A press on it focuses it (it becomes the selected object); while
// focused, the characters typed each frame (Input::inputString) are added if the content type
// allows them, Backspace removes the last character, Return (or Keypad Enter) and losing the
// selection end the edit (onEndEdit), Escape ends it and restores the text from before it.
// Password and Pin fields show a mask character in the text component instead of the text.
#include <cstdint>
#include <string>

#include "engine/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class InputField : public Cloneable<InputField, Selectable>,
                   public IPointerClickHandler,
                   public IUpdateSelectedHandler,
                   public ISubmitHandler {
public:
    enum class ContentType {
        Standard,
        Autocorrected,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin,
        Custom,
    };

    InputField() = default;
    InputField(const InputField& other);

    Handle<Text> textComponent;
    Handle<Graphic> placeholder;  // shown while the text is empty
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // 0: no limit (counted in characters)
    bool readOnly = false;
    char asteriskChar = '*';
    UiEvent<std::string> onValueChanged;
    UiEvent<std::string> onEndEdit;
    UiEvent<std::string> onSubmit;

    const std::string& text() const { return m_Text; }
    // Sets the text as given, cut to the character limit (content rules apply to typing only).
    void SetText(std::string value) { Set(std::move(value), true); }
    void SetTextWithoutNotify(std::string value) { Set(std::move(value), false); }

    bool isFocused() const { return m_Focused; }
    void ActivateInputField();
    void DeactivateInputField();

    // Appends typed text as if it came from the keyboard (content rules and limit apply).
    void AppendTyped(std::string_view utf8);
    // What the text component shows (the mask for passwords).
    std::string DisplayText() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnUpdateSelected(BaseEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnDisable() override;

private:
    void Set(std::string value, bool notify);
    bool Accepts(const std::string& current, uint32_t codepoint) const;
    void Backspace();
    void EndEdit(bool restore);
    void UpdateLabel();

    std::string m_Text;
    std::string m_OriginalText;
    bool m_Focused = false;
};

}  // namespace engine
