/*
 * Keeps the named line-ups in a table built once on first use and not changed afterwards, so what
 * All and Find hand out stays valid until static objects are destroyed.
 */
#include "battle/BattleScenario.h"

namespace {

std::vector<BattleScenario> MakeAll() {
    using C = CharacterClass;
    using T = CharacterGroupTier;
    std::vector<BattleScenario> all;
    // Three Tier1 punch men a side, two units apart.
    all.push_back({"melee_3v3",
                   {{true, C::PunchMan, T::Tier1, -7.0f},
                    {true, C::PunchMan, T::Tier1, -5.0f},
                    {true, C::PunchMan, T::Tier1, -3.0f},
                    {false, C::PunchMan, T::Tier1, -7.0f},
                    {false, C::PunchMan, T::Tier1, -5.0f},
                    {false, C::PunchMan, T::Tier1, -3.0f}}});
    return all;
}

}  // namespace

const std::vector<BattleScenario>& BattleScenario::All() {
    static const std::vector<BattleScenario> all = MakeAll();
    return all;
}

const BattleScenario* BattleScenario::Find(std::string_view name) {
    // Names are compared exactly, case included; with duplicate names the first entry wins.
    for (const auto& s : All())
        if (s.name == name) return &s;
    return nullptr;
}
