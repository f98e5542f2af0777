/*
 * Converts merge tiers between their enum value, their number from 1 and their TierN name, and
 * reads them from assets. Names count from 1 and values from 0, so text goes through FromNumber,
 * which takes off the one, while a numeric asset field is taken as the value itself: "Tier5" and 4
 * mean the same tier.
 */
#include "state/CharacterGroupTier.h"

#include <charconv>

#include "engine/Resources.h"

namespace CharacterGroupTiers {

std::string Name(CharacterGroupTier value) {
    const int v = static_cast<int>(value);
    if (!IsDefined(v)) return std::to_string(v);
    return "Tier" + std::to_string(v + 1);
}

std::optional<CharacterGroupTier> Parse(std::string_view name) {
    // Five characters at least leave one after the prefix, which makes digits.front() below valid.
    if (name.size() < 5 || name.substr(0, 4) != "Tier") return std::nullopt;
    const std::string_view digits = name.substr(4);
    // Refuses "Tier0" and padded forms such as "Tier05", so each tier has one spelling.
    if (digits.front() == '0') return std::nullopt;
    int number = 0;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // Overflow sets ec, and trailing text as in "Tier5x" leaves ptr short of the end. A minus sign
    // does parse, but FromNumber then rejects the negative number.
    if (ec != std::errc() || ptr != digits.data() + digits.size()) return std::nullopt;
    return FromNumber(number);
}

bool IsDefined(int value) { return value >= 0 && value < kCount; }

std::optional<CharacterGroupTier> FromNumber(int number) {
    if (number < 1 || number > kCount) return std::nullopt;
    return static_cast<CharacterGroupTier>(number - 1);
}

}  // namespace CharacterGroupTiers

void ReadValue(const engine::AssetNode& node, CharacterGroupTier& target) {
    if (node.IsString()) {
        const std::string text = node.AsString();
        auto value = CharacterGroupTiers::Parse(text);
        if (!value) node.Fail("\"" + text + "\" is not a tier (Tier1 to Tier20)");
        target = *value;
        return;
    }
    const int v = node.AsInt();
    if (!CharacterGroupTiers::IsDefined(v)) node.Fail(std::to_string(v) + " is not a tier value (0 to 19)");
    target = static_cast<CharacterGroupTier>(v);
}
