#include "battle/BattleAssets.h"

#include "engine/Resources.h"

std::shared_ptr<UnitTemplateSet> BattleAssets::LoadUnitTemplates() {
    return engine::Resources::Load<UnitTemplateSet>(UnitTemplatesName);
}

std::shared_ptr<BattleArenaConfig> BattleAssets::LoadBattleArena() {
    return engine::Resources::Load<BattleArenaConfig>(BattleArenaName);
}

std::shared_ptr<CharacterMaterialsValue> BattleAssets::LoadCharacterMaterials() {
    return engine::Resources::Load<CharacterMaterialsValue>(CharacterMaterialsName);
}

std::shared_ptr<EffectTemplateSet> BattleAssets::LoadCharacterEffects() {
    return engine::Resources::Load<EffectTemplateSet>(CharacterEffectsName);
}

std::shared_ptr<AoeRangeUnitConfig> BattleAssets::LoadAoeRangeUnitConfig() {
    return engine::Resources::Load<AoeRangeUnitConfig>(AoeRangeUnitConfigName);
}
