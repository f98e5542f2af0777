#pragma once
// The unit classes, stored as their int value. `None` marks an empty board slot (in reward rows:
// gold) and `All` stands for "the class of the next card draw".
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class AssetNode;
}

enum class CharacterClass : int {
    PunchMan = 0,
    StickMan = 1,
    GiantTanker = 2,
    RockThrower = 3,
    MolotovThrower = 4,
    DoggyRunner = 5,
    BatMan = 6,
    GrenadeThrower = 7,
    Archer = 8,
    None = 100,
    All = 200,
    BossPunchMan = 1000,
    BossGiantTanker = 1001,
    BossBatMan = 1002,
    BossDoggyRunner = 1003,
    BossRockThrower = 1004,
};

namespace CharacterClasses {
// Every member, in value order.
inline constexpr CharacterClass kAll[] = {
    CharacterClass::PunchMan,       CharacterClass::StickMan,        CharacterClass::GiantTanker,
    CharacterClass::RockThrower,    CharacterClass::MolotovThrower,  CharacterClass::DoggyRunner,
    CharacterClass::BatMan,         CharacterClass::GrenadeThrower,  CharacterClass::Archer,
    CharacterClass::None,           CharacterClass::All,             CharacterClass::BossPunchMan,
    CharacterClass::BossGiantTanker, CharacterClass::BossBatMan,     CharacterClass::BossDoggyRunner,
    CharacterClass::BossRockThrower,
};

// The member name ("PunchMan"); the decimal value for a value that names no member.
std::string Name(CharacterClass value);
std::optional<CharacterClass> Parse(std::string_view name);
bool IsDefined(int value);
// The five boss classes (1000 to 1004).
bool IsBoss(CharacterClass value);
}  // namespace CharacterClasses

// Asset form: the member name or its int value; anything else is an error naming the field.
void ReadValue(const engine::AssetNode& node, CharacterClass& target);
