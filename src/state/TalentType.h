#pragma once
// The ten talents, plus Random (ask for a drawn talent) and None (no talent). Stored as dictionary
// keys by member name.
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class AssetNode;
}

enum class TalentType : int {
    HitPointMelee = 0,
    AttackMelee = 1,
    AttackSpeedMelee = 2,
    HitPointRange = 3,
    AttackRange = 4,
    AttackSpeedRange = 5,
    MoreGoldIncrease = 6,
    LowerUnitPrice = 7,
    SlowerStrengthBar = 8,
    NumGroupAllySend = 9,
    Random = 100,
    None = 101,
};

namespace TalentTypes {
// Every member in value order.
inline constexpr TalentType kAll[] = {
    TalentType::HitPointMelee,    TalentType::AttackMelee,    TalentType::AttackSpeedMelee,
    TalentType::HitPointRange,    TalentType::AttackRange,    TalentType::AttackSpeedRange,
    TalentType::MoreGoldIncrease, TalentType::LowerUnitPrice, TalentType::SlowerStrengthBar,
    TalentType::NumGroupAllySend, TalentType::Random,         TalentType::None,
};
// The member name; the decimal value for a value that names no member.
std::string Name(TalentType value);
std::optional<TalentType> Parse(std::string_view name);
// One of the ten talents (not Random or None).
inline bool IsTalent(TalentType value) {
    return static_cast<int>(value) >= 0 && static_cast<int>(value) <= static_cast<int>(TalentType::NumGroupAllySend);
}
}  // namespace TalentTypes

// Asset form: a member name or its value; anything else is an error naming the field.
void ReadValue(const engine::AssetNode& node, TalentType& target);
