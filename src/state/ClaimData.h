#pragma once
// A pending claim, kept in the player record so that an interrupted grant is shown again. The
// meaning of each field is the source's (a class value, a chosen reward, a board position...).
#include <nlohmann/json.hpp>
namespace engine {
class AssetNode;
}

namespace Quenzo {

class ClaimData {
public:
    int claimType = 0;
    int claimValue = 0;
    float multiply = 0.0f;

    bool operator==(const ClaimData&) const = default;

    // Stored form: {"claimType", "claimValue", "multiply"}; members absent from the text keep
    // their defaults.
    nlohmann::ordered_json ToJson() const;
    static ClaimData FromStored(const engine::AssetNode& node);
};

}  // namespace Quenzo
