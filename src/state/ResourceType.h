#pragma once
// What a reward grants or a price costs.
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class AssetNode;
}

namespace Quenzo {

enum class ResourceType : int { Gold = 0, Gem = 1, Card = 2, RealMoney = 3, VideoAd = 4, Land = 5 };

namespace ResourceTypes {
std::string Name(ResourceType value);
std::optional<ResourceType> Parse(std::string_view name);
bool IsDefined(int value);
}  // namespace ResourceTypes

// Asset form: the member name or its int value.
void ReadValue(const engine::AssetNode& node, ResourceType& target);

}  // namespace Quenzo
