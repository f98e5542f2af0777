/*
 * Edits the UTF-8 text of a field from pointer, submit and per-frame events. Activation marks the
 * field focused and takes a snapshot of the text; while focused, each update sends typed
 * characters through decoding and the content rules, then hands the result to Set. Every later
 * change of the stored text passes through Set, which cuts it to the limit, refreshes the label
 * and notifies. EndEdit is the one way out of focus and does nothing when unfocused, so
 * deselecting or disabling after Return fires no second onEndEdit.
 */
#include "engine/ui/InputField.h"

#include <cctype>

#include "engine/Input.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

// Decodes one UTF-8 sequence at `i`; invalid bytes decode as U+FFFD and advance one byte.
uint32_t DecodeUtf8(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        ++i;
        return c;
    }
    // The lead byte gives the number of bytes that follow: 0xC3 gives 1, 0xE2 gives 2, 0xF0 gives
    // 3. A stray continuation byte such as 0x80 matches no pattern and gives -1.
    int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // Checked before the loop reads ahead, so a sequence cut off at the end of the input is not
    // read past it.
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the lead byte's payload bits. For 0xC3 0xA9 that is 3, and the loop then makes 3 * 64
    // + 0x29 = 0xE9.
    uint32_t cp = c & (0x3Fu >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3Fu);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

// The reverse of DecodeUtf8, using the shortest form for the value: 0xE9 is written as 0xC3 0xA9.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Counts the bytes that are not continuation bytes (10xxxxxx), so a two-byte character counts
// once.
size_t CountCharacters(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

bool IsAsciiLetter(uint32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(uint32_t c) { return c >= '0' && c <= '9'; }

}  // namespace

// Focus, the snapshot and the three events are left out: a copy starts unfocused, with
// default-constructed events.
InputField::InputField(const InputField& other)
    : Cloneable<InputField, Selectable>(other),
      textComponent(other.textComponent),
      placeholder(other.placeholder),
      contentType(other.contentType),
      characterLimit(other.characterLimit),
      readOnly(other.readOnly),
      asteriskChar(other.asteriskChar),
      m_Text(other.m_Text) {}

// Judges a character against the text before it; typing only appends, so an empty `current` means
// the first position.
bool InputField::Accepts(const std::string& current, uint32_t c) const {
    if (c < 0x20 || c == 0x7F) return false;  // control characters
    switch (contentType) {
        case ContentType::Standard:
        case ContentType::Autocorrected:
        case ContentType::Password:
        case ContentType::Custom:
            return true;
        case ContentType::IntegerNumber:
            return IsDigit(c) || (c == '-' && current.empty());
        case ContentType::DecimalNumber:
            if (IsDigit(c)) return true;
            if (c == '-') return current.empty();
            if (c == '.') return current.find('.') == std::string::npos;
            return false;
        case ContentType::Pin:
            return IsDigit(c);
        case ContentType::Alphanumeric:
            return IsAsciiLetter(c) || IsDigit(c);
        case ContentType::Name:
            return IsAsciiLetter(c) || c == ' ' || c == '\'' || c == '-' || c >= 0x80;
        case ContentType::EmailAddress:
            if (IsAsciiLetter(c) || IsDigit(c)) return true;
            if (c == '@') return current.find('@') == std::string::npos;
            return std::string_view("!#$%&'*+-/=?^_`{|}~.").find(static_cast<char>(c)) != std::string_view::npos;
    }
    return false;
}

// Builds the result in a copy, so a call with many characters raises onValueChanged at most once,
// and not at all if every character is refused.
void InputField::AppendTyped(std::string_view utf8) {
    if (readOnly) return;
    std::string next = m_Text;
    size_t count = CountCharacters(next);
    for (size_t i = 0; i < utf8.size();) {
        // Advances i even for a character refused below, so the loop ends; refused characters do
        // not count toward the limit.
        uint32_t cp = DecodeUtf8(utf8, i);
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
        if (!Accepts(next, cp)) continue;
        // Capitalizes the first letter of each word: typing "ann lee" gives "Ann Lee".
        if (contentType == ContentType::Name && IsAsciiLetter(cp) && (next.empty() || next.back() == ' '))
            cp = static_cast<uint32_t>(std::toupper(static_cast<int>(cp)));
        AppendUtf8(next, cp);
        ++count;
    }
    if (next != m_Text) Set(std::move(next), true);
}

void InputField::Backspace() {
    if (readOnly || m_Text.empty()) return;
    std::string next = m_Text;
    // Steps back over continuation bytes to the lead byte, so a multi-byte character is removed
    // whole.
    size_t i = next.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(next[i]) & 0xC0) == 0x80) --i;
    next.erase(i);
    Set(std::move(next), true);
}

void InputField::Set(std::string value, bool notify) {
    if (characterLimit > 0) {
        size_t count = 0, i = 0;
        for (; i < value.size(); ++i) {
            // Only the start of a character can stop the scan. With a limit of 2, 'a', a two-byte
            // character and 'b' are cut at byte 3, before 'b'.
            if ((static_cast<unsigned char>(value[i]) & 0xC0) != 0x80) {
                if (count == static_cast<size_t>(characterLimit)) break;
                ++count;
            }
        }
        value.resize(i);
    }
    // Compared after the cut: extra characters on a full field change nothing and raise no event.
    if (value == m_Text) return;
    m_Text = std::move(value);
    // The text and label are up to date before listeners run, so they read the new state.
    UpdateLabel();
    if (notify) onValueChanged.Invoke(m_Text);
}

std::string InputField::DisplayText() const {
    if (contentType == ContentType::Password || contentType == ContentType::Pin)
        return std::string(CountCharacters(m_Text), asteriskChar);
    return m_Text;
}

void InputField::UpdateLabel() {
    if (Text* t = textComponent.Get()) t->text = DisplayText();
    if (Graphic* p = placeholder.Get()) p->SetEnabled(m_Text.empty());
}

void InputField::ActivateInputField() {
    if (!IsActive() || !IsInteractable()) return;
    // A press and its click both activate; the second call must not replace the snapshot with
    // partly edited text.
    if (!m_Focused) {
        m_Focused = true;
        m_OriginalText = m_Text;
    }
}

void InputField::DeactivateInputField() { EndEdit(false); }

void InputField::EndEdit(bool restore) {
    if (!m_Focused) return;
    // Cleared before any event, so a listener that deactivates the field again does not end the
    // edit twice.
    m_Focused = false;
    if (restore) Set(m_OriginalText, true);
    m_OriginalText.clear();
    onEndEdit.Invoke(m_Text);
}

void InputField::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.button == PointerEventData::InputButton::Left) ActivateInputField();
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left) ActivateInputField();
}

void InputField::OnUpdateSelected(BaseEventData&) {
    if (!m_Focused) return;
    // Escape comes first: characters typed in the same frame are dropped along with the edit.
    if (Input::GetKeyDown(KeyCode::Escape)) {
        EndEdit(true);
        return;
    }
    const std::string& typed = Input::inputString();
    if (!typed.empty()) AppendTyped(typed);
    if (Input::GetKeyDown(KeyCode::Backspace)) Backspace();
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
        // Copied because an onEndEdit listener may change the text, for example clear it, before
        // onSubmit runs.
        std::string submitted = m_Text;
        EndEdit(false);
        onSubmit.Invoke(submitted);
    }
}

// Starts an edit only; Return during an edit is handled in OnUpdateSelected.
void InputField::OnSubmit(BaseEventData&) {
    if (!m_Focused) ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    EndEdit(false);
    Selectable::OnDeselect(eventData);
}

void InputField::OnDisable() {
    EndEdit(false);
    Selectable::OnDisable();
}

}  // namespace engine
