#pragma once
// A text drawn in the rectangle. Headless runs keep the text and its settings; the window front
// end draws them. The preferred size is an estimate from the font size (about 0.55 of the font
// size per character, lines of 1.15 font sizes) unless the front end installs a measurer.
#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Text : public Cloneable<Text, Graphic> {
public:
    enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

    std::string text;
    std::string font;  // font name; empty is the default font
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    bool supportRichText = true;
    bool resizeTextForBestFit = false;

    float preferredWidth() const;
    float preferredHeight() const;

    // Measures a text (width, height) for a font name and size; the front end installs one.
    using Measurer = std::function<Vector2(const std::string& text, const std::string& font, int fontSize)>;
    static void SetMeasurer(Measurer measurer);
    static Vector2 Measure(const std::string& text, const std::string& font, int fontSize);
};

}  // namespace engine
