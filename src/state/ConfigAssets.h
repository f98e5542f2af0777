#pragma once
// The shipped configuration assets by name, and their loading.
//
// Each Load function reads the asset (and every asset it names) from the assets folder once and
// shares it: later calls give the same object until engine::Resources::ClearCache(). A missing or
// bad file throws engine::AssetError naming the file and the field.
#include <memory>
#include <string_view>

#include "engine/Resources.h"
#include "state/BaseGameConfig.h"
#include "state/ClassUnlockABTest.h"
#include "state/BonusBossConfig.h"
#include "state/GameOverTextConfig.h"
#include "state/GameResources.h"
#include "state/RewardConfig.h"
#include "state/SkarvelTimeConfig.h"
#include "state/TalentItemEntity.h"
#include "state/UnlockableClassConfig.h"

namespace Quenzo {

class ConfigAssets {
public:
    static constexpr std::string_view BaseGameConfigName = "config/BaseGameConfig";
    static constexpr std::string_view RewardConfigName = "config/RewardConfig";
    static constexpr std::string_view GameOverTextConfigName = "config/GameOverTextConfig";
    static constexpr std::string_view SkarvelTimeConfigName = "config/SkarvelTimeConfig";
    static constexpr std::string_view GameResourcesName = "config/GameResources";
    static constexpr std::string_view UnlockableClassConfigName = "config/UnlockableClassConfig";
    // The two talent tables (the second holds the dispatch talent).
    static constexpr std::string_view TalentItemEntityV1Name = "config/talents/TalentItemEntityV1";
    static constexpr std::string_view TalentItemEntityV2Name = "config/talents/TalentItemEntityV2";
    // The variant assets of the A/B application: unlock levels 0 to 2 and battle timings.
    static constexpr std::string_view ClassUnlockABTestNames[3] = {
        "config/abtest/ClassUnlockABTest0", "config/abtest/ClassUnlockABTest1", "config/abtest/ClassUnlockABTest2"};
    static constexpr std::string_view TimeConfig0Name = "config/abtest/TimeConfig0";
    static constexpr std::string_view TimeConfig1Name = "config/abtest/TimeConfig1";
    static constexpr std::string_view TimeConfigV3Name = "config/abtest/TimeConfigV3";
    static constexpr std::string_view BonusBossConfigName = "config/BonusBossConfig";
    // The A/B application's other bonus-boss variant (the shipped one is "allies cannot lose").
    static constexpr std::string_view BonusBossConfigNormalName = "config/abtest/BonusBossConfigNormal";
    // Text assets.
    static constexpr std::string_view BotNameText = "text/BotName";
    static constexpr std::string_view FakePvpDataText = "text/FakePvpData";
    static constexpr std::string_view LevelFolder = "Level";
    static constexpr std::string_view LevelTestABFolder = "LevelTestAB";

    static std::shared_ptr<BaseGameConfig> LoadBaseGameConfig();
    static std::shared_ptr<RewardConfig> LoadRewardConfig();
    static std::shared_ptr<GameOverTextConfig> LoadGameOverTextConfig();
    static std::shared_ptr<SkarvelTimeConfig> LoadSkarvelTimeConfig();
    static std::shared_ptr<GameResources> LoadGameResources();
    static std::shared_ptr<UnlockableClassConfig> LoadUnlockableClassConfig();
    static std::shared_ptr<TalentItemEntity> LoadTalentItemEntity(std::string_view name);
    static std::shared_ptr<ClassUnlockABTest> LoadClassUnlockABTest(std::string_view name);
    // A timing variant: its own object, not the shared timing table that the battle reads.
    static std::shared_ptr<SkarvelTimeConfig> LoadTimeConfigVariant(std::string_view name);
    static std::shared_ptr<BonusBossConfig> LoadBonusBossConfig();
    static std::shared_ptr<BonusBossConfig> LoadBonusBossConfig(std::string_view name);

    // Loads every asset above (text assets included) so that a start-up fails early, with the
    // name of the bad file.
    static void LoadAll();
};

}  // namespace Quenzo
