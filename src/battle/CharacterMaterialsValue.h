#pragma once
// The material set of the units, by side, state and tier band: alive, dead, flat (the body after
// death) and hurt. A shared configuration asset (config/battle/CharacterMaterials): every unit of
// the game holds the same one. The low-tier getters serve Tier1 to Tier5, the high-tier getters
// Tier6 and above. With `isSwapColor` of Game the sides trade colours:
//
//   getter                    isSwapColor off                          isSwapColor on
//   ally, low tier            ally...                                  enemy...
//   enemy, low tier           enemy...                                 ally...
//   ally, Tier6 to Tier10     allyHighTier family when                 enemyHighTier family
//                             isOldHighTierMaterials, else allyHighTierNew family
//   ally, Tier11 to Tier15    allyHighTierNew15 family                 the same
//   ally, Tier16 to Tier20    allyHighTierNew20 family                 the same
//   enemy, high tier          enemyHighTier family                     allyHighTier family when
//                                                                      isOldHighTierMaterials, else
//                                                                      allyHighTierNew family
// A family is the alive, dead, flat and hurt materials of one band (allyHighTier, allyDeadHighTier,
// allyFlatHighTier, allyHurtHighTier, and likewise for New, New15, New20 and enemy...HighTier).
#include <span>

#include "engine/Material.h"
#include "state/CharacterGroupTier.h"

namespace engine {
class AssetNode;
}

class CharacterMaterialsValue {
public:
    engine::MaterialRef allyAlive, allyDead, allyFlat, allyDisableMerge, allyHurt;
    engine::MaterialRef allyHighTier, allyDeadHighTier, allyFlatHighTier, allyHurtHighTier;
    engine::MaterialRef allyHighTierNew, allyDeadHighTierNew, allyFlatHighTierNew, allyHurtHighTierNew;
    engine::MaterialRef allyHighTierNew15, allyDeadHighTierNew15, allyFlatHighTierNew15, allyHurtHighTierNew15;
    engine::MaterialRef allyHighTierNew20, allyDeadHighTierNew20, allyFlatHighTierNew20, allyHurtHighTierNew20;
    engine::MaterialRef enemyHighTier, enemyDeadHighTier, enemyFlatHighTier, enemyHurtHighTier;
    engine::MaterialRef enemyAlive, enemyDead, enemyFlat, enemyHurt;
    engine::MaterialRef bonusGold, bonusGoldHurt;
    engine::MaterialRef itemNormal, bombMaterial, itemGold;

    // Tiers Tier1 to Tier5.
    const engine::MaterialRef& GetAliveAllyMat() const;
    const engine::MaterialRef& GetAliveEnemyMat() const;
    const engine::MaterialRef& GetDeadAllyMat() const;
    const engine::MaterialRef& GetDeadEnemyMat() const;
    const engine::MaterialRef& GetFlatAllyMat() const;
    const engine::MaterialRef& GetFlatEnemyMat() const;
    const engine::MaterialRef& GetHurtAllyMat() const;
    const engine::MaterialRef& GetHurtEnemyMat() const;

    // Tiers Tier6 and above (a lower tier is served as Tier6 to Tier10).
    const engine::MaterialRef& GetAllyHighTierMaterial(CharacterGroupTier tier) const;
    const engine::MaterialRef& GetAllyDeadHighTierMaterial(CharacterGroupTier tier) const;
    const engine::MaterialRef& GetAllyFlatHighTierMaterial(CharacterGroupTier tier) const;
    const engine::MaterialRef& GetAllyHurtHighTierMaterial(CharacterGroupTier tier) const;
    const engine::MaterialRef& GetEnemyHighTierMaterial() const;
    const engine::MaterialRef& GetEnemyDeadHighTierMaterial() const;
    const engine::MaterialRef& GetEnemyFlatHighTierMaterial() const;
    const engine::MaterialRef& GetEnemyHurtHighTierMaterial() const;

    // A unit body's material in a state: the low-tier getter of its side below Tier6, the high-tier
    // one from Tier6 on.
    enum class State { Alive, Dead, Flat, Hurt };
    const engine::MaterialRef& ForUnit(State state, bool isEnemy, CharacterGroupTier tier) const;

    // The 34 materials in declaration order, by their member names (the asset's member names).
    struct Slot {
        const char* name;
        engine::MaterialRef CharacterMaterialsValue::*member;
    };
    static std::span<const Slot> Slots();

private:
    enum class Family { AllyHighTier, AllyHighTierNew, AllyHighTierNew15, AllyHighTierNew20, EnemyHighTier };
    const engine::MaterialRef& OfFamily(Family family, State state) const;
    // The family of an ally of that tier, and of an enemy of a high tier.
    static Family AllyHighFamily(CharacterGroupTier tier);
    static Family EnemyHighFamily();
    // `own`, or `other` while the sides trade colours.
    static const engine::MaterialRef& Swapped(const engine::MaterialRef& own, const engine::MaterialRef& other);
};

// Asset form: one member per material, by member name, each {"id": n, "color": [r, g, b] or
// [r, g, b, a]}; every member is required, ids are positive and no two are alike, colour channels
// lie within 0 to 1. A material's name is its member name.
void ReadValue(const engine::AssetNode& node, CharacterMaterialsValue& target);
