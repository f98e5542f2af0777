/*
 * Fetches the battle's configuration by fixed asset names, leaving loading and sharing to the
 * engine's resource loader.
 */
#include "battle/BattleAssets.h"

#include "engine/Resources.h"

std::shared_ptr<UnitTemplateSet> BattleAssets::LoadUnitTemplates() {
    return engine::Resources::Load<UnitTemplateSet>(UnitTemplatesName);
}

std::shared_ptr<BattleArenaConfig> BattleAssets::LoadBattleArena() {
    return engine::Resources::Load<BattleArenaConfig>(BattleArenaName);
}
