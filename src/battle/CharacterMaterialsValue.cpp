#include "battle/CharacterMaterialsValue.h"

#include <set>
#include <string>

#include "core/Pool.h"
#include "engine/Resources.h"
#include "state/Game.h"

namespace {

Quenzo::Game& GameState() { return *Quenzo::Pool::Get<Quenzo::Game>(); }

}  // namespace

const engine::MaterialRef& CharacterMaterialsValue::Swapped(const engine::MaterialRef& own,
                                                            const engine::MaterialRef& other) {
    return GameState().isSwapColor ? other : own;
}

const engine::MaterialRef& CharacterMaterialsValue::GetAliveAllyMat() const { return Swapped(allyAlive, enemyAlive); }
const engine::MaterialRef& CharacterMaterialsValue::GetAliveEnemyMat() const { return Swapped(enemyAlive, allyAlive); }
const engine::MaterialRef& CharacterMaterialsValue::GetDeadAllyMat() const { return Swapped(allyDead, enemyDead); }
const engine::MaterialRef& CharacterMaterialsValue::GetDeadEnemyMat() const { return Swapped(enemyDead, allyDead); }
const engine::MaterialRef& CharacterMaterialsValue::GetFlatAllyMat() const { return Swapped(allyFlat, enemyFlat); }
const engine::MaterialRef& CharacterMaterialsValue::GetFlatEnemyMat() const { return Swapped(enemyFlat, allyFlat); }
const engine::MaterialRef& CharacterMaterialsValue::GetHurtAllyMat() const { return Swapped(allyHurt, enemyHurt); }
const engine::MaterialRef& CharacterMaterialsValue::GetHurtEnemyMat() const { return Swapped(enemyHurt, allyHurt); }

// ---- high tiers -------------------------------------------------------------------------------

const engine::MaterialRef& CharacterMaterialsValue::OfFamily(Family family, State state) const {
    using M = CharacterMaterialsValue;
    // Rows by family, columns by state (alive, dead, flat, hurt).
    static constexpr engine::MaterialRef M::*kFamilies[][4] = {
        {&M::allyHighTier, &M::allyDeadHighTier, &M::allyFlatHighTier, &M::allyHurtHighTier},
        {&M::allyHighTierNew, &M::allyDeadHighTierNew, &M::allyFlatHighTierNew, &M::allyHurtHighTierNew},
        {&M::allyHighTierNew15, &M::allyDeadHighTierNew15, &M::allyFlatHighTierNew15, &M::allyHurtHighTierNew15},
        {&M::allyHighTierNew20, &M::allyDeadHighTierNew20, &M::allyFlatHighTierNew20, &M::allyHurtHighTierNew20},
        {&M::enemyHighTier, &M::enemyDeadHighTier, &M::enemyFlatHighTier, &M::enemyHurtHighTier},
    };
    return this->*kFamilies[static_cast<int>(family)][static_cast<int>(state)];
}

CharacterMaterialsValue::Family CharacterMaterialsValue::AllyHighFamily(CharacterGroupTier tier) {
    if (tier >= CharacterGroupTier::Tier16) return Family::AllyHighTierNew20;
    if (tier >= CharacterGroupTier::Tier11) return Family::AllyHighTierNew15;
    const Quenzo::Game& game = GameState();
    if (game.isSwapColor) return Family::EnemyHighTier;
    return game.isOldHighTierMaterials ? Family::AllyHighTier : Family::AllyHighTierNew;
}

CharacterMaterialsValue::Family CharacterMaterialsValue::EnemyHighFamily() {
    const Quenzo::Game& game = GameState();
    if (!game.isSwapColor) return Family::EnemyHighTier;
    return game.isOldHighTierMaterials ? Family::AllyHighTier : Family::AllyHighTierNew;
}

const engine::MaterialRef& CharacterMaterialsValue::GetAllyHighTierMaterial(CharacterGroupTier tier) const {
    return OfFamily(AllyHighFamily(tier), State::Alive);
}
const engine::MaterialRef& CharacterMaterialsValue::GetAllyDeadHighTierMaterial(CharacterGroupTier tier) const {
    return OfFamily(AllyHighFamily(tier), State::Dead);
}
const engine::MaterialRef& CharacterMaterialsValue::GetAllyFlatHighTierMaterial(CharacterGroupTier tier) const {
    return OfFamily(AllyHighFamily(tier), State::Flat);
}
const engine::MaterialRef& CharacterMaterialsValue::GetAllyHurtHighTierMaterial(CharacterGroupTier tier) const {
    return OfFamily(AllyHighFamily(tier), State::Hurt);
}
const engine::MaterialRef& CharacterMaterialsValue::GetEnemyHighTierMaterial() const {
    return OfFamily(EnemyHighFamily(), State::Alive);
}
const engine::MaterialRef& CharacterMaterialsValue::GetEnemyDeadHighTierMaterial() const {
    return OfFamily(EnemyHighFamily(), State::Dead);
}
const engine::MaterialRef& CharacterMaterialsValue::GetEnemyFlatHighTierMaterial() const {
    return OfFamily(EnemyHighFamily(), State::Flat);
}
const engine::MaterialRef& CharacterMaterialsValue::GetEnemyHurtHighTierMaterial() const {
    return OfFamily(EnemyHighFamily(), State::Hurt);
}

// ---- by unit ----------------------------------------------------------------------------------

const engine::MaterialRef& CharacterMaterialsValue::ForUnit(State state, bool isEnemy, CharacterGroupTier tier) const {
    using M = CharacterMaterialsValue;
    using Low = const engine::MaterialRef& (M::*)() const;
    static constexpr Low kAllyLow[] = {&M::GetAliveAllyMat, &M::GetDeadAllyMat, &M::GetFlatAllyMat, &M::GetHurtAllyMat};
    static constexpr Low kEnemyLow[] = {&M::GetAliveEnemyMat, &M::GetDeadEnemyMat, &M::GetFlatEnemyMat,
                                        &M::GetHurtEnemyMat};
    const int s = static_cast<int>(state);
    if (tier < CharacterGroupTier::Tier6) return (this->*(isEnemy ? kEnemyLow : kAllyLow)[s])();
    return OfFamily(isEnemy ? EnemyHighFamily() : AllyHighFamily(tier), state);
}

// ---- asset ------------------------------------------------------------------------------------

std::span<const CharacterMaterialsValue::Slot> CharacterMaterialsValue::Slots() {
    using M = CharacterMaterialsValue;
#define SLOT(name) Slot{#name, &M::name}
    static constexpr Slot kSlots[] = {
        SLOT(allyAlive),           SLOT(allyDead),           SLOT(allyFlat),
        SLOT(allyDisableMerge),    SLOT(allyHurt),           SLOT(allyHighTier),
        SLOT(allyDeadHighTier),    SLOT(allyFlatHighTier),   SLOT(allyHurtHighTier),
        SLOT(allyHighTierNew),     SLOT(allyDeadHighTierNew), SLOT(allyFlatHighTierNew),
        SLOT(allyHurtHighTierNew), SLOT(allyHighTierNew15),  SLOT(allyDeadHighTierNew15),
        SLOT(allyFlatHighTierNew15), SLOT(allyHurtHighTierNew15), SLOT(allyHighTierNew20),
        SLOT(allyDeadHighTierNew20), SLOT(allyFlatHighTierNew20), SLOT(allyHurtHighTierNew20),
        SLOT(enemyHighTier),       SLOT(enemyDeadHighTier),  SLOT(enemyFlatHighTier),
        SLOT(enemyHurtHighTier),   SLOT(enemyAlive),         SLOT(enemyDead),
        SLOT(enemyFlat),           SLOT(enemyHurt),          SLOT(bonusGold),
        SLOT(bonusGoldHurt),       SLOT(itemNormal),         SLOT(bombMaterial),
        SLOT(itemGold),
    };
#undef SLOT
    return kSlots;
}

void ReadValue(const engine::AssetNode& node, CharacterMaterialsValue& target) {
    CharacterMaterialsValue next;
    std::set<int> ids;
    for (const auto& slot : CharacterMaterialsValue::Slots()) {
        const engine::AssetNode entry = node[slot.name];
        int id = 0;
        entry.Require("id", id);
        entry["id"].Check(id > 0, "must be greater than 0");
        entry["id"].Check(ids.insert(id).second, "is the id of another material");
        std::vector<float> channels;
        entry.Require("color", channels);
        const engine::AssetNode color = entry["color"];
        color.Check(channels.size() == 3 || channels.size() == 4, "needs 3 or 4 channels: r, g, b (, a)");
        for (size_t i = 0; i < channels.size(); ++i)
            color.At(i).Check(channels[i] >= 0.0f && channels[i] <= 1.0f, "a channel lies within 0 to 1");
        const engine::Color c{channels[0], channels[1], channels[2], channels.size() == 4 ? channels[3] : 1.0f};
        next.*slot.member = std::make_shared<engine::Material>(slot.name, id, c);
    }
    target = std::move(next);
}
