#include "state/TalentType.h"

namespace TalentTypes {
namespace {

struct Entry {
    TalentType value;
    std::string_view name;
};

constexpr Entry kNames[] = {
    {TalentType::HitPointMelee, "HitPointMelee"},
    {TalentType::AttackMelee, "AttackMelee"},
    {TalentType::AttackSpeedMelee, "AttackSpeedMelee"},
    {TalentType::HitPointRange, "HitPointRange"},
    {TalentType::AttackRange, "AttackRange"},
    {TalentType::AttackSpeedRange, "AttackSpeedRange"},
    {TalentType::MoreGoldIncrease, "MoreGoldIncrease"},
    {TalentType::LowerUnitPrice, "LowerUnitPrice"},
    {TalentType::SlowerStrengthBar, "SlowerStrengthBar"},
    {TalentType::NumGroupAllySend, "NumGroupAllySend"},
    {TalentType::Random, "Random"},
    {TalentType::None, "None"},
};

}  // namespace

std::string Name(TalentType value) {
    for (const auto& e : kNames)
        if (e.value == value) return std::string(e.name);
    return std::to_string(static_cast<int>(value));
}

std::optional<TalentType> Parse(std::string_view name) {
    for (const auto& e : kNames)
        if (e.name == name) return e.value;
    return std::nullopt;
}

}  // namespace TalentTypes
