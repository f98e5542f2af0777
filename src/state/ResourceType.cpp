/*
 * Maps resource types to their names and back, and reads one from an asset node, accepting either
 * form and failing the node on anything else.
 */
#include "state/ResourceType.h"

#include "engine/Resources.h"

namespace Quenzo {
namespace {
// Indexed by the enum's int value, so the order must follow ResourceType. A new member also needs
// the 6 in Parse and IsDefined raised.
constexpr std::string_view kNames[] = {"Gold", "Gem", "Card", "RealMoney", "VideoAd", "Land"};
}

namespace ResourceTypes {

std::string Name(ResourceType value) {
    const int v = static_cast<int>(value);
    if (!IsDefined(v)) return std::to_string(v);
    return std::string(kNames[v]);
}

// The match is exact, including case: "Gem" gives Gem, "gem" gives nullopt.
std::optional<ResourceType> Parse(std::string_view name) {
    for (int i = 0; i < 6; ++i)
        if (kNames[i] == name) return static_cast<ResourceType>(i);
    return std::nullopt;
}

bool IsDefined(int value) { return value >= 0 && value < 6; }

}  // namespace ResourceTypes

void ReadValue(const engine::AssetNode& node, ResourceType& target) {
    if (node.IsString()) {
        const std::string text = node.AsString();
        auto value = ResourceTypes::Parse(text);
        // Fail must not return, since the next line dereferences value.
        if (!value) node.Fail("\"" + text + "\" is not a resource type");
        target = *value;
        return;
    }
    const int v = node.AsInt();
    if (!ResourceTypes::IsDefined(v)) node.Fail(std::to_string(v) + " is not a resource type");
    target = static_cast<ResourceType>(v);
}

}  // namespace Quenzo
