#pragma once
// The battle's configuration assets by name: the unit templates (with their animator), the arena,
// the units' materials, the shared effects' particle templates and the grenade's blast. Loaded and shared like every configuration asset (state/ConfigAssets.h); a bad file
// throws engine::AssetError naming the file and the field.
#include <memory>
#include <string_view>

#include "battle/AoeRangeUnitConfig.h"
#include "battle/BattleArena.h"
#include "battle/CharacterMaterialsValue.h"
#include "battle/EffectTemplateSet.h"
#include "battle/UnitTemplateSet.h"

class BattleAssets {
public:
    static constexpr std::string_view UnitTemplatesName = "config/battle/UnitTemplates";
    static constexpr std::string_view BattleArenaName = "config/battle/BattleArena";
    static constexpr std::string_view CharacterMaterialsName = "config/battle/CharacterMaterials";
    static constexpr std::string_view CharacterEffectsName = "config/battle/CharacterEffects";
    static constexpr std::string_view AoeRangeUnitConfigName = "config/battle/AoeRangeUnitConfig";

    static std::shared_ptr<UnitTemplateSet> LoadUnitTemplates();
    static std::shared_ptr<BattleArenaConfig> LoadBattleArena();
    static std::shared_ptr<CharacterMaterialsValue> LoadCharacterMaterials();
    static std::shared_ptr<EffectTemplateSet> LoadCharacterEffects();
    static std::shared_ptr<AoeRangeUnitConfig> LoadAoeRangeUnitConfig();
};
