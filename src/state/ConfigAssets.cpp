/*
 * Loads the configuration assets by name through engine::Resources, which parses each one into its
 * type and shares the result. The fixed assets have a loader without arguments, while talent
 * tables and test variants take the name from the caller. Callers receive the shared object itself
 * and not a copy, so a change made through one pointer is seen by everyone who loads that name
 * until the cache is cleared.
 */
#include "state/ConfigAssets.h"

namespace Quenzo {

std::shared_ptr<BaseGameConfig> ConfigAssets::LoadBaseGameConfig() {
    return engine::Resources::Load<BaseGameConfig>(BaseGameConfigName);
}

std::shared_ptr<RewardConfig> ConfigAssets::LoadRewardConfig() {
    return engine::Resources::Load<RewardConfig>(RewardConfigName);
}

std::shared_ptr<GameOverTextConfig> ConfigAssets::LoadGameOverTextConfig() {
    return engine::Resources::Load<GameOverTextConfig>(GameOverTextConfigName);
}

std::shared_ptr<SkarvelTimeConfig> ConfigAssets::LoadSkarvelTimeConfig() {
    return engine::Resources::Load<SkarvelTimeConfig>(SkarvelTimeConfigName);
}

std::shared_ptr<GameResources> ConfigAssets::LoadGameResources() {
    return engine::Resources::Load<GameResources>(GameResourcesName);
}

std::shared_ptr<UnlockableClassConfig> ConfigAssets::LoadUnlockableClassConfig() {
    return engine::Resources::Load<UnlockableClassConfig>(UnlockableClassConfigName);
}

std::shared_ptr<TalentItemEntity> ConfigAssets::LoadTalentItemEntity(std::string_view name) {
    return engine::Resources::Load<TalentItemEntity>(name);
}

std::shared_ptr<ClassUnlockABTest> ConfigAssets::LoadClassUnlockABTest(std::string_view name) {
    return engine::Resources::Load<ClassUnlockABTest>(name);
}

// Same type as the main timing table but loaded under another name, which is what makes it a
// separate object.
std::shared_ptr<SkarvelTimeConfig> ConfigAssets::LoadTimeConfigVariant(std::string_view name) {
    return engine::Resources::Load<SkarvelTimeConfig>(name);
}

// The shipped variant goes through the named overload, so both variants load the same way.
std::shared_ptr<BonusBossConfig> ConfigAssets::LoadBonusBossConfig() { return LoadBonusBossConfig(BonusBossConfigName); }

std::shared_ptr<BonusBossConfig> ConfigAssets::LoadBonusBossConfig(std::string_view name) {
    return engine::Resources::Load<BonusBossConfig>(name);
}

// The returned pointers are dropped on purpose: the cache keeps the objects for later calls. The
// first bad asset throws and ends the run, so the ones after it are not checked. The level folders
// are not read here.
void ConfigAssets::LoadAll() {
    LoadBaseGameConfig();
    LoadRewardConfig();
    LoadGameOverTextConfig();
    LoadSkarvelTimeConfig();
    LoadGameResources();
    LoadUnlockableClassConfig();
    LoadTalentItemEntity(TalentItemEntityV1Name);
    LoadTalentItemEntity(TalentItemEntityV2Name);
    for (auto name : ClassUnlockABTestNames) LoadClassUnlockABTest(name);
    LoadTimeConfigVariant(TimeConfig0Name);
    LoadTimeConfigVariant(TimeConfig1Name);
    LoadTimeConfigVariant(TimeConfigV3Name);
    LoadBonusBossConfig();
    LoadBonusBossConfig(BonusBossConfigNormalName);
    engine::Resources::LoadText(BotNameText);
    engine::Resources::LoadText(FakePvpDataText);
}

}  // namespace Quenzo
