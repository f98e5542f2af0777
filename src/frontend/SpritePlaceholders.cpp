/*
 * Reads the table of placeholder colours and shapes from an asset and looks entries up by sprite
 * name. The table reader takes the default first and starts each sprite from it, so an entry need
 * only give what differs. Find falls back to that same default.
 */
#include "frontend/SpritePlaceholders.h"

#include "engine/Resources.h"
#include "frontend/RichText.h"

namespace frontend {

const SpritePlaceholder& SpritePlaceholders::Find(std::string_view sprite) const {
    // Comes before the lookup, so even an entry stored under the empty name is not used.
    if (sprite.empty()) return fallback;
    auto it = sprites.find(sprite);
    return it == sprites.end() ? fallback : it->second;
}

void ReadValue(const engine::AssetNode& node, SpritePlaceholder& target) {
    if (auto color = node.Find("color")) {
        std::string text = color->AsString();
        // A failed ParseColor leaves target.color as it was.
        if (!RichText::ParseColor(text, target.color)) color->Fail("not a colour: \"" + text + "\"");
    }
    if (auto shape = node.Find("shape")) {
        std::string text = shape->AsString();
        if (text == "rect")
            target.shape = SpritePlaceholder::Shape::Rect;
        else if (text == "circle")
            target.shape = SpritePlaceholder::Shape::Circle;
        else
            shape->Fail("expected \"rect\" or \"circle\", got \"" + text + "\"");
    }
}

void ReadValue(const engine::AssetNode& node, SpritePlaceholders& target) {
    node.Check(node.IsObject(), "expected an object");
    node.Read("default", target.fallback);
    if (auto sprites = node.Find("sprites"))
        sprites->ForEachMember([&](const std::string& name, const engine::AssetNode& entry) {
            // With a default of circle, an entry that gives only a colour is a circle too.
            SpritePlaceholder p = target.fallback;
            entry.ReadTo(p);
            target.sprites[name] = p;
        });
}

}  // namespace frontend
