#pragma once
// The battle's configuration assets by name: the unit templates (with their animator) and the
// arena. Loaded and shared like every configuration asset (state/ConfigAssets.h); a bad file
// throws engine::AssetError naming the file and the field.
#include <memory>
#include <string_view>

#include "battle/BattleArena.h"
#include "battle/UnitTemplateSet.h"

class BattleAssets {
public:
    static constexpr std::string_view UnitTemplatesName = "config/battle/UnitTemplates";
    static constexpr std::string_view BattleArenaName = "config/battle/BattleArena";

    static std::shared_ptr<UnitTemplateSet> LoadUnitTemplates();
    static std::shared_ptr<BattleArenaConfig> LoadBattleArena();
};
