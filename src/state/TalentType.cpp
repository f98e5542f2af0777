/*
 * Translates talents to and from their member names by scanning one table, and reads them from
 * asset nodes. ReadValue sends a string through Parse and matches a number against kAll, and
 * either way the target changes only on a match.
 */
#include "state/TalentType.h"

#include "engine/Resources.h"

namespace TalentTypes {
namespace {

struct Entry {
    TalentType value;
    std::string_view name;
};

// A new talent needs an entry here and in kAll. Without this one, Name would write its number and
// Parse would refuse its name; without the other, its number could not be read.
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
    // A value such as 42 becomes "42", which Parse does not turn back into a talent.
    return std::to_string(static_cast<int>(value));
}

// The match is exact, including case: "none" finds nothing.
std::optional<TalentType> Parse(std::string_view name) {
    for (const auto& e : kNames)
        if (e.name == name) return e.value;
    return std::nullopt;
}

}  // namespace TalentTypes

void ReadValue(const engine::AssetNode& node, TalentType& target) {
    if (node.IsString()) {
        const std::string text = node.AsString();
        auto value = TalentTypes::Parse(text);
        if (!value) node.Fail("\"" + text + "\" is not a talent");
        target = *value;
        return;
    }
    // Compared with the known members instead of cast, because the values have a gap: 9 and 100
    // are talents, 10 to 99 are not.
    const int v = node.AsInt();
    for (TalentType t : TalentTypes::kAll)
        if (static_cast<int>(t) == v) {
            target = t;
            return;
        }
    node.Fail(std::to_string(v) + " is not a talent");
}
