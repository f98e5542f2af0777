#pragma once
// The material set of the units, by side, state and tier band: alive, dead, flat (the body after
// death) and hurt. A shared asset: every unit of the game holds the same one.
//
// Placeholder of the tier bands: the high-tier getters answer the low-tier materials of their side
// until the tier-band materials are chosen (`isSwapColor` and the high-tier families); the low-tier
// getters follow `isSwapColor` already.
#include <memory>

#include "engine/Material.h"
#include "state/CharacterGroupTier.h"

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

    // Tiers Tier1 to Tier5. With `isSwapColor` of Game the sides trade colours.
    const engine::MaterialRef& GetAliveAllyMat() const;
    const engine::MaterialRef& GetAliveEnemyMat() const;
    const engine::MaterialRef& GetDeadAllyMat() const;
    const engine::MaterialRef& GetDeadEnemyMat() const;
    const engine::MaterialRef& GetFlatAllyMat() const;
    const engine::MaterialRef& GetFlatEnemyMat() const;
    const engine::MaterialRef& GetHurtAllyMat() const;
    const engine::MaterialRef& GetHurtEnemyMat() const;

    // Tiers Tier6 and above (placeholder: the low-tier materials, see above).
    const engine::MaterialRef& GetAllyHighTierMaterial(CharacterGroupTier tier) const { return GetAliveAllyMat(); }
    const engine::MaterialRef& GetAllyDeadHighTierMaterial(CharacterGroupTier tier) const { return GetDeadAllyMat(); }
    const engine::MaterialRef& GetAllyFlatHighTierMaterial(CharacterGroupTier tier) const { return GetFlatAllyMat(); }
    const engine::MaterialRef& GetAllyHurtHighTierMaterial(CharacterGroupTier tier) const { return GetHurtAllyMat(); }
    const engine::MaterialRef& GetEnemyHighTierMaterial() const { return GetAliveEnemyMat(); }
    const engine::MaterialRef& GetEnemyDeadHighTierMaterial() const { return GetDeadEnemyMat(); }
    const engine::MaterialRef& GetEnemyFlatHighTierMaterial() const { return GetFlatEnemyMat(); }
    const engine::MaterialRef& GetEnemyHurtHighTierMaterial() const { return GetHurtEnemyMat(); }

    // A unit body's material in a state: the low-tier getter of its side below Tier6, the high-tier
    // one from Tier6 on.
    enum class State { Alive, Dead, Flat, Hurt };
    const engine::MaterialRef& ForUnit(State state, bool isEnemy, CharacterGroupTier tier) const;

    // Placeholder materials: every slot its own material (ids from 1 in declaration order) with a
    // colour by role (allies blue, enemies red, dead grey, flat darker, hurt white, bonus gold).
    static std::shared_ptr<CharacterMaterialsValue> MakePlaceholder();

private:
    // `own`, or `other` while the sides trade colours (`isSwapColor` of Game).
    static const engine::MaterialRef& Swapped(const engine::MaterialRef& own, const engine::MaterialRef& other);
};
