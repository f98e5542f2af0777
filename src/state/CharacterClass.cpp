/*
 * Maps unit classes to their names and back through one table, and reads a class from an asset
 * given as a name or a number. Name, Parse and IsDefined search that table from the top, while
 * IsBoss looks at the number alone. The asset reader accepts whatever the table holds, including
 * None, All and the bosses, so readers that need a narrower set check it themselves afterwards.
 */
#include "state/CharacterClass.h"

#include <string>

#include "engine/Resources.h"

namespace {

struct ClassName {
    CharacterClass value;
    std::string_view name;
};

// A new enum member needs a row here: without it Name falls back to the number, and Parse and
// IsDefined reject the member.
constexpr ClassName kNames[] = {
    {CharacterClass::PunchMan, "PunchMan"},
    {CharacterClass::StickMan, "StickMan"},
    {CharacterClass::GiantTanker, "GiantTanker"},
    {CharacterClass::RockThrower, "RockThrower"},
    {CharacterClass::MolotovThrower, "MolotovThrower"},
    {CharacterClass::DoggyRunner, "DoggyRunner"},
    {CharacterClass::BatMan, "BatMan"},
    {CharacterClass::GrenadeThrower, "GrenadeThrower"},
    {CharacterClass::Archer, "Archer"},
    {CharacterClass::None, "None"},
    {CharacterClass::All, "All"},
    {CharacterClass::BossPunchMan, "BossPunchMan"},
    {CharacterClass::BossGiantTanker, "BossGiantTanker"},
    {CharacterClass::BossBatMan, "BossBatMan"},
    {CharacterClass::BossDoggyRunner, "BossDoggyRunner"},
    {CharacterClass::BossRockThrower, "BossRockThrower"},
};

}  // namespace

namespace CharacterClasses {

std::string Name(CharacterClass value) {
    for (const auto& n : kNames)
        if (n.value == value) return std::string(n.name);
    return std::to_string(static_cast<int>(value));
}

// Matches the whole name, case included. The decimal text that Name gives for an unknown value
// does not parse back.
std::optional<CharacterClass> Parse(std::string_view name) {
    for (const auto& n : kNames)
        if (n.name == name) return n.value;
    return std::nullopt;
}

bool IsDefined(int value) {
    for (const auto& n : kNames)
        if (static_cast<int>(n.value) == value) return true;
    return false;
}

bool IsBoss(CharacterClass value) {
    const int v = static_cast<int>(value);
    // Tests the bounds of the boss block, so a boss numbered above 1004 would need the upper bound
    // moved.
    return v >= 1000 && v <= 1004;
}

}  // namespace CharacterClasses

void ReadValue(const engine::AssetNode& node, CharacterClass& target) {
    if (node.IsString()) {
        const std::string text = node.AsString();
        auto value = CharacterClasses::Parse(text);
        // Fail must not return here, since the next line reads the optional's value.
        if (!value) node.Fail("\"" + text + "\" is not a unit class");
        target = *value;
        return;
    }
    const int v = node.AsInt();
    if (!CharacterClasses::IsDefined(v)) node.Fail(std::to_string(v) + " is not a unit class");
    target = static_cast<CharacterClass>(v);
}
