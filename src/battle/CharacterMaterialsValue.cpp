#include "battle/CharacterMaterialsValue.h"

#include <string>
#include <utility>

#include "core/Pool.h"
#include "state/Game.h"

// The flag is read on every call, so a change shows only when a caller asks for its material
// again. The result refers to one of the two arguments, so pass members, never temporaries.
const engine::MaterialRef& CharacterMaterialsValue::Swapped(const engine::MaterialRef& own,
                                                            const engine::MaterialRef& other) {
    return Quenzo::Pool::Get<Quenzo::Game>()->isSwapColor ? other : own;
}

// Each ally and enemy pair passes the same two slots in opposite order, which keeps the sides
// distinct whatever the flag says: with it on, this getter gives enemyAlive and GetAliveEnemyMat
// gives allyAlive.
const engine::MaterialRef& CharacterMaterialsValue::GetAliveAllyMat() const { return Swapped(allyAlive, enemyAlive); }
const engine::MaterialRef& CharacterMaterialsValue::GetAliveEnemyMat() const { return Swapped(enemyAlive, allyAlive); }
const engine::MaterialRef& CharacterMaterialsValue::GetDeadAllyMat() const { return Swapped(allyDead, enemyDead); }
const engine::MaterialRef& CharacterMaterialsValue::GetDeadEnemyMat() const { return Swapped(enemyDead, allyDead); }
const engine::MaterialRef& CharacterMaterialsValue::GetFlatAllyMat() const { return Swapped(allyFlat, enemyFlat); }
const engine::MaterialRef& CharacterMaterialsValue::GetFlatEnemyMat() const { return Swapped(enemyFlat, allyFlat); }
const engine::MaterialRef& CharacterMaterialsValue::GetHurtAllyMat() const { return Swapped(allyHurt, enemyHurt); }
const engine::MaterialRef& CharacterMaterialsValue::GetHurtEnemyMat() const { return Swapped(enemyHurt, allyHurt); }

const engine::MaterialRef& CharacterMaterialsValue::ForUnit(State state, bool isEnemy, CharacterGroupTier tier) const {
    using M = CharacterMaterialsValue;
    using Low = const engine::MaterialRef& (M::*)() const;
    using AllyHigh = const engine::MaterialRef& (M::*)(CharacterGroupTier) const;
    // One row of getters for a state. The ally high-tier getters take the tier and the enemy ones
    // do not, hence the two pointer types.
    struct Getters {
        Low allyLow;
        AllyHigh allyHigh;
        Low enemyLow;
        Low enemyHigh;
    };
    // Rows are indexed by the numeric value of State, so they must stay in its order: Alive, Dead,
    // Flat, Hurt. A new state needs a row at the matching place.
    static constexpr Getters kByState[] = {
        {&M::GetAliveAllyMat, &M::GetAllyHighTierMaterial, &M::GetAliveEnemyMat, &M::GetEnemyHighTierMaterial},
        {&M::GetDeadAllyMat, &M::GetAllyDeadHighTierMaterial, &M::GetDeadEnemyMat, &M::GetEnemyDeadHighTierMaterial},
        {&M::GetFlatAllyMat, &M::GetAllyFlatHighTierMaterial, &M::GetFlatEnemyMat, &M::GetEnemyFlatHighTierMaterial},
        {&M::GetHurtAllyMat, &M::GetAllyHurtHighTierMaterial, &M::GetHurtEnemyMat, &M::GetEnemyHurtHighTierMaterial},
    };
    const Getters& g = kByState[static_cast<int>(state)];
    const bool high = tier >= CharacterGroupTier::Tier6;
    // An enemy in state Hurt at Tier7 takes row 3 and enemyHigh, which is
    // GetEnemyHurtHighTierMaterial; that ends in enemyHurt, or in allyHurt while the colours are
    // swapped.
    if (isEnemy) return (this->*(high ? g.enemyHigh : g.enemyLow))();
    return high ? (this->*g.allyHigh)(tier) : (this->*g.allyLow)();
}

std::shared_ptr<CharacterMaterialsValue> CharacterMaterialsValue::MakePlaceholder() {
    using engine::Color;
    // Each call builds a new set, so units share materials only if the caller hands the same
    // pointer to all of them.
    auto m = std::make_shared<CharacterMaterialsValue>();
    const Color ally{0.2f, 0.4f, 1.0f}, enemy{1.0f, 0.25f, 0.2f}, dead{0.5f, 0.5f, 0.5f}, flat{0.3f, 0.3f, 0.3f},
        hurt{1, 1, 1}, gold{1.0f, 0.8f, 0.1f}, item{0.8f, 0.8f, 0.8f};
    int id = 0;
    // The id is raised before use, so allyAlive gets 1 and enemyAlive 26. A slot added in the
    // middle shifts the ids of all after it, and one left out here stays null.
    auto make = [&id](engine::MaterialRef& slot, const char* name, Color color) {
        slot = std::make_shared<engine::Material>(name, ++id, color);
    };
    // Declaration order.
    make(m->allyAlive, "allyAlive", ally);
    make(m->allyDead, "allyDead", dead);
    make(m->allyFlat, "allyFlat", flat);
    // Same grey as the dead look, yet a separate material with its own id.
    make(m->allyDisableMerge, "allyDisableMerge", dead);
    make(m->allyHurt, "allyHurt", hurt);
    make(m->allyHighTier, "allyHighTier", ally);
    make(m->allyDeadHighTier, "allyDeadHighTier", dead);
    make(m->allyFlatHighTier, "allyFlatHighTier", flat);
    make(m->allyHurtHighTier, "allyHurtHighTier", hurt);
    make(m->allyHighTierNew, "allyHighTierNew", ally);
    make(m->allyDeadHighTierNew, "allyDeadHighTierNew", dead);
    make(m->allyFlatHighTierNew, "allyFlatHighTierNew", flat);
    make(m->allyHurtHighTierNew, "allyHurtHighTierNew", hurt);
    make(m->allyHighTierNew15, "allyHighTierNew15", ally);
    make(m->allyDeadHighTierNew15, "allyDeadHighTierNew15", dead);
    make(m->allyFlatHighTierNew15, "allyFlatHighTierNew15", flat);
    make(m->allyHurtHighTierNew15, "allyHurtHighTierNew15", hurt);
    make(m->allyHighTierNew20, "allyHighTierNew20", ally);
    make(m->allyDeadHighTierNew20, "allyDeadHighTierNew20", dead);
    make(m->allyFlatHighTierNew20, "allyFlatHighTierNew20", flat);
    make(m->allyHurtHighTierNew20, "allyHurtHighTierNew20", hurt);
    make(m->enemyHighTier, "enemyHighTier", enemy);
    make(m->enemyDeadHighTier, "enemyDeadHighTier", dead);
    make(m->enemyFlatHighTier, "enemyFlatHighTier", flat);
    make(m->enemyHurtHighTier, "enemyHurtHighTier", hurt);
    make(m->enemyAlive, "enemyAlive", enemy);
    make(m->enemyDead, "enemyDead", dead);
    make(m->enemyFlat, "enemyFlat", flat);
    make(m->enemyHurt, "enemyHurt", hurt);
    make(m->bonusGold, "bonusGold", gold);
    make(m->bonusGoldHurt, "bonusGoldHurt", hurt);
    make(m->itemNormal, "itemNormal", item);
    make(m->bombMaterial, "bombMaterial", Color{0.1f, 0.1f, 0.1f});
    make(m->itemGold, "itemGold", gold);
    return m;
}
