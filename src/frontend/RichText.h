#pragma once
// Rich-text tags of UI texts, split into runs of one look each.
//
//   <color=#RRGGBB>, <color=#RRGGBBAA>, <color=#RGB>, <color=red> ... </color>   text colour
//   <b> ... </b>                                                                  bold
//   <size=N> ... </size>, <size=N%> ... </size>                                  size (text units, or
//                                                                                 percent of the current)
//   <sprite=N>, <sprite name="x"> ...                                             a small mark, one line
//                                                                                 high, in the text colour
//
// Tags nest; a closing tag without an opening one is dropped. Any other tag (a '<', an optional
// '/', a letter, then anything but '<' or a line break up to '>') is stripped. Anything else that
// starts with '<' ("a < b", "<3") is text. Without rich text the whole string is one run.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace frontend {

struct TextRun {
    std::string text;  // UTF-8, may hold line breaks; empty for a sprite mark
    engine::Color color;
    bool bold = false;
    float size = 0.0f;
    bool sprite = false;
    bool operator==(const TextRun&) const = default;
};

struct TextLook {
    engine::Color color = engine::Color::White();
    bool bold = false;
    float size = 14.0f;
    // Multiplies the sizes that tags give in text units (the canvas scale when drawing).
    float tagSizeScale = 1.0f;
};

class RichText {
public:
    // Replaces `runs` with the runs of `text`; neighbouring runs of one look are merged.
    static void Parse(std::string_view text, const TextLook& look, bool richText, std::vector<TextRun>& runs);

    // "#RRGGBB", "#RRGGBBAA", "#RGB", "#RGBA" or a colour name (red, green, blue, white, black,
    // yellow, cyan, magenta, grey/gray, orange, purple, brown, lime, clear); optional quotes.
    static bool ParseColor(std::string_view value, engine::Color& out);
};

}  // namespace frontend
