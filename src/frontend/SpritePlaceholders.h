#pragma once
// What the window draws for a sprite name while the game has no art: a colour (multiplied with the
// image's colour) and a shape, from the asset "frontend/SpritePlaceholders":
//
//   { "default": {"color": "#FFFFFF", "shape": "rect"},
//     "sprites": { "Knob": {"color": "#FFFFFF", "shape": "circle"}, ... } }
//
// Shapes: "rect" fills the rectangle, "circle" the ellipse inside it. Colours as in rich text
// ("#RRGGBB", "#RRGGBBAA", a colour name). A name missing from the table, and the empty name, take
// the default.
#include <map>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {
class AssetNode;
}

namespace frontend {

struct SpritePlaceholder {
    enum class Shape { Rect, Circle };
    engine::Color color = engine::Color::White();
    Shape shape = Shape::Rect;
};

class SpritePlaceholders {
public:
    static constexpr std::string_view kAssetName = "frontend/SpritePlaceholders";

    SpritePlaceholder fallback;
    std::map<std::string, SpritePlaceholder, std::less<>> sprites;

    const SpritePlaceholder& Find(std::string_view sprite) const;
};

void ReadValue(const engine::AssetNode& node, SpritePlaceholder& target);
void ReadValue(const engine::AssetNode& node, SpritePlaceholders& target);

}  // namespace frontend
