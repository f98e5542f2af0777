#pragma once
// The merge level of a board slot: Tier1 = 0 ... Tier20 = 19 (TierN = N - 1). A slot of tier n
// stands for 2 to the power n units of tier 1.
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class AssetNode;
}

enum class CharacterGroupTier : int {
    Tier1 = 0, Tier2, Tier3, Tier4, Tier5, Tier6, Tier7, Tier8, Tier9, Tier10,
    Tier11, Tier12, Tier13, Tier14, Tier15, Tier16, Tier17, Tier18, Tier19, Tier20,
};

namespace CharacterGroupTiers {
inline constexpr int kCount = 20;
// "Tier1" ... "Tier20"; the decimal value for a value out of range.
std::string Name(CharacterGroupTier value);
std::optional<CharacterGroupTier> Parse(std::string_view name);
bool IsDefined(int value);
// Tier of a tier number from 1 (1 gives Tier1); nothing outside 1 to 20.
std::optional<CharacterGroupTier> FromNumber(int number);
}  // namespace CharacterGroupTiers

// Asset form: "Tier1" ... "Tier20" or the int value 0 to 19.
void ReadValue(const engine::AssetNode& node, CharacterGroupTier& target);
