/*
 * Turns a marked-up string into runs of one colour, weight and size each, and reads colour values.
 * Parse walks the text: ReadTag decides whether a '<' opens a tag, Parser::Apply changes the look,
 * and other bytes collect in the Parser until Flush makes them a run. Colours and sizes nest on
 * separate stacks and bold is a counter; with nothing open, the caller's look applies. Flush has
 * to run before the look changes and once at the end, or text would get the wrong look or be lost.
 */
#include "frontend/RichText.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace frontend {
namespace {

using engine::Color;

struct NamedColor {
    std::string_view name;
    Color color;
};
// Brings a byte channel into the range 0 to 1: 128 * k8 is about 0.502.
constexpr float k8 = 1.0f / 255.0f;
// Searched from the top by ParseColor, ignoring case. "green" is the half-bright one (128) and
// "lime" the full one.
constexpr NamedColor kNamedColors[] = {
    {"aqua", {0, 1, 1}},
    {"black", {0, 0, 0}},
    {"blue", {0, 0, 1}},
    {"brown", {165 * k8, 42 * k8, 42 * k8}},
    {"clear", {0, 0, 0, 0}},
    {"cyan", {0, 1, 1}},
    {"darkblue", {0, 0, 160 * k8}},
    {"fuchsia", {1, 0, 1}},
    {"gray", {128 * k8, 128 * k8, 128 * k8}},
    {"green", {0, 128 * k8, 0}},
    {"grey", {128 * k8, 128 * k8, 128 * k8}},
    {"lightblue", {173 * k8, 216 * k8, 230 * k8}},
    {"lime", {0, 1, 0}},
    {"magenta", {1, 0, 1}},
    {"maroon", {128 * k8, 0, 0}},
    {"navy", {0, 0, 128 * k8}},
    {"olive", {128 * k8, 128 * k8, 0}},
    {"orange", {1, 165 * k8, 0}},
    {"purple", {128 * k8, 0, 128 * k8}},
    {"red", {1, 0, 0}},
    {"silver", {192 * k8, 192 * k8, 192 * k8}},
    {"teal", {0, 128 * k8, 128 * k8}},
    {"white", {1, 1, 1}},
    {"yellow", {1, 235 * k8, 4 * k8}},
};

// Gives 0 to 15, or -1 for any other character, which makes ParseColor reject the whole value.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The casts to unsigned char matter: std::tolower is undefined for negative values, which bytes of
// UTF-8 text are where char is signed.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Strips one matching pair of quotes after the blanks around it. Blanks inside the quotes stay,
// and so does a lone or mismatched quote.
std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
    return s;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

struct Tag {
    bool closing = false;
    std::string_view name;
    std::string_view value;  // after '=', trimmed and unquoted; empty without one
};

// A tag starting at text[at] == '<'; `end` is the index after its '>'.
bool ReadTag(std::string_view text, size_t at, Tag& tag, size_t& end) {
    size_t i = at + 1;
    tag = Tag{};
    if (i < text.size() && text[i] == '/') {
        tag.closing = true;
        ++i;
    }
    if (i >= text.size() || !IsLetter(text[i])) return false;
    size_t close = i;
    while (close < text.size() && text[close] != '>') {
        // Giving up at a second '<' keeps a stray one from swallowing a real tag: in "x <y "
        // followed by a tag, the first '<' stays text and the tag is still read.
        if (text[close] == '<' || text[close] == '\n') return false;
        ++close;
    }
    if (close >= text.size()) return false;
    size_t nameEnd = i;
    while (nameEnd < close && (IsLetter(text[nameEnd]) || text[nameEnd] == '-')) ++nameEnd;
    tag.name = text.substr(i, nameEnd - i);
    // Without a '=' next after the name the value stays empty, so a sprite tag with name="x" is
    // read as "sprite" with no value.
    std::string_view rest = Trim(text.substr(nameEnd, close - nameEnd));
    if (!rest.empty() && rest.front() == '=') tag.value = Unquote(rest.substr(1));
    end = close + 1;
    return true;
}

// A size value: "40" (text units) or "150%" (of the current size).
float SizeFrom(std::string_view value, float current, float unitScale) {
    // With a current size of 20, "150%" gives 30. With a unitScale of 2, "40" gives 80; a
    // percentage leaves unitScale out because it builds on the current size.
    value = Trim(value);
    bool percent = !value.empty() && value.back() == '%';
    if (percent) value.remove_suffix(1);
    float v = 0.0f;
    auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    // The whole value has to be one finite positive number. "40px", "-5" and an empty value give
    // the current size, so such a tag changes nothing.
    if (ec != std::errc() || ptr != value.data() + value.size() || !std::isfinite(v) || v <= 0.0f) return current;
    return percent ? current * v / 100.0f : v * unitScale;
}

// Keeps references to the look and the runs, so both must outlive it. Tags of different kinds may
// close in another order than they opened, since each kind is tracked by itself.
class Parser {
public:
    Parser(const TextLook& look, std::vector<TextRun>& runs) : m_Look(look), m_Runs(runs) {}

    void Text(char c) { m_Pending.push_back(c); }

    void Apply(const Tag& tag) {
        // Also puts a sprite behind the text that comes before it.
        Flush();
        if (EqualsIgnoreCase(tag.name, "color")) {
            if (tag.closing) {
                if (!m_Colors.empty()) m_Colors.pop_back();
            } else {
                // Starts from the current colour because ParseColor leaves c alone when it fails.
                // A bad value still pushes an entry, so its closing tag pops that one and not an
                // outer colour.
                Color c = CurrentColor();
                RichText::ParseColor(tag.value, c);
                m_Colors.push_back(c);
            }
        } else if (EqualsIgnoreCase(tag.name, "b")) {
            if (tag.closing) {
                // Stops at zero, so a surplus closing tag cannot cancel a later opening one.
                if (m_Bold > 0) --m_Bold;
            } else {
                ++m_Bold;
            }
        } else if (EqualsIgnoreCase(tag.name, "size")) {
            if (tag.closing) {
                if (!m_Sizes.empty()) m_Sizes.pop_back();
            } else {
                m_Sizes.push_back(SizeFrom(tag.value, CurrentSize(), m_Look.tagSizeScale));
            }
        } else if (EqualsIgnoreCase(tag.name, "sprite") && !tag.closing) {
            m_Runs.push_back({std::string(), CurrentColor(), CurrentBold(), CurrentSize(), true});
        }
        // Any other tag is stripped.
    }

    void Flush() {
        if (m_Pending.empty()) return;
        Color c = CurrentColor();
        bool b = CurrentBold();
        float s = CurrentSize();
        // Text joins the run before it when the look is the same, as after a stripped tag. A
        // sprite run takes no text.
        if (!m_Runs.empty()) {
            TextRun& last = m_Runs.back();
            if (!last.sprite && last.color == c && last.bold == b && last.size == s) {
                last.text += m_Pending;
                m_Pending.clear();
                return;
            }
        }
        m_Runs.push_back({m_Pending, c, b, s, false});
        m_Pending.clear();
    }

private:
    Color CurrentColor() const { return m_Colors.empty() ? m_Look.color : m_Colors.back(); }
    float CurrentSize() const { return m_Sizes.empty() ? m_Look.size : m_Sizes.back(); }
    bool CurrentBold() const { return m_Look.bold || m_Bold > 0; }

    const TextLook& m_Look;
    std::vector<TextRun>& m_Runs;
    std::string m_Pending;
    std::vector<Color> m_Colors;
    std::vector<float> m_Sizes;
    int m_Bold = 0;
};

}  // namespace

bool RichText::ParseColor(std::string_view value, Color& out) {
    value = Unquote(value);
    if (value.empty()) return false;
    if (value.front() == '#') {
        std::string_view hex = value.substr(1);
        int digits[8];
        // Comes before the loop that fills digits, so no more than its 8 places are written.
        if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
        for (size_t i = 0; i < hex.size(); ++i)
            if ((digits[i] = HexDigit(hex[i])) < 0) return false;
        // Alpha stays 1 when the value gives three channels.
        float ch[4] = {1, 1, 1, 1};
        if (hex.size() <= 4) {
            // Times 17 repeats the digit: F gives 15 * 17 = 255, and 8 gives 136, which is hex 88.
            for (size_t i = 0; i < hex.size(); ++i) ch[i] = static_cast<float>(digits[i] * 17) / 255.0f;
        } else {
            for (size_t i = 0; i < hex.size() / 2; ++i)
                ch[i] = static_cast<float>(digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0f;
        }
        out = Color(ch[0], ch[1], ch[2], ch[3]);
        return true;
    }
    for (const auto& named : kNamedColors)
        if (EqualsIgnoreCase(value, named.name)) {
            out = named.color;
            return true;
        }
    return false;
}

void RichText::Parse(std::string_view text, const TextLook& look, bool richText, std::vector<TextRun>& runs) {
    // The old runs go first, so text must not point into them.
    runs.clear();
    if (!richText) {
        if (!text.empty()) runs.push_back({std::string(text), look.color, look.bold, look.size, false});
        return;
    }
    Parser parser(look, runs);
    size_t i = 0;
    while (i < text.size()) {
        Tag tag;
        size_t end = 0;
        // A failed ReadTag may leave tag half filled; tag and end are used only when it succeeds.
        if (text[i] == '<' && ReadTag(text, i, tag, end)) {
            parser.Apply(tag);
            i = end;
            continue;
        }
        parser.Text(text[i]);
        ++i;
    }
    parser.Flush();
}

}  // namespace frontend
