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
    // Two archers behind a punch man against three punch men.
    all.push_back({"archer_vs_melee",
                   {{true, C::Archer, T::Tier1, -7.0f},
                    {true, C::PunchMan, T::Tier1, -5.0f},
                    {true, C::Archer, T::Tier1, -3.0f},
                    {false, C::PunchMan, T::Tier1, -7.0f},
                    {false, C::PunchMan, T::Tier1, -5.0f},
                    {false, C::PunchMan, T::Tier1, -3.0f}}});
    // A grenade thrower against four punch men standing close together.
    all.push_back({"grenade_blast",
                   {{true, C::GrenadeThrower, T::Tier1, -5.0f},
                    {false, C::PunchMan, T::Tier1, -5.75f},
                    {false, C::PunchMan, T::Tier1, -5.25f},
                    {false, C::PunchMan, T::Tier1, -4.75f},
                    {false, C::PunchMan, T::Tier1, -4.25f}}});
    // A dog against twelve enemies spread along the enemy line; it starts its fight once they stand
    // in the battle area, and the rock thrower is among the three farthest from it.
    BattleScenario dog{"dog_dash", {{true, C::DoggyRunner, T::Tier1, -9.0f, 3.0f}}};
    for (int i = 0; i < 12; ++i)
        dog.units.push_back(
            {false, i == 10 ? C::RockThrower : C::PunchMan, T::Tier1, -10.0f + 0.9f * static_cast<float>(i)});
    all.push_back(std::move(dog));
    return all;
}

}  // namespace

const std::vector<BattleScenario>& BattleScenario::All() {
    static const std::vector<BattleScenario> all = MakeAll();
    return all;
}

const BattleScenario* BattleScenario::Find(std::string_view name) {
    for (const auto& s : All())
        if (s.name == name) return &s;
    return nullptr;
}
