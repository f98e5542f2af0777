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
#include "state/BonusBossConfig.h"
#include "state/GameOverTextConfig.h"
#include "state/GameResources.h"
#include "state/RewardConfig.h"
#include "state/SkarvelTimeConfig.h"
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
    static constexpr std::string_view BonusBossConfigName = "config/BonusBossConfig";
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
    static std::shared_ptr<BonusBossConfig> LoadBonusBossConfig();

    // Loads every asset above (text assets included) so that a start-up fails early, with the
    // name of the bad file.
    static void LoadAll();
};

}  // namespace Quenzo
