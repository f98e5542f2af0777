#pragma once
// One battle-pass season's progress.
#include <vector>
#include <nlohmann/json.hpp>

namespace engine {
class AssetNode;
}

class BattlePassSeasonData {
public:
    bool isPremium = false;  // the premium track is unlocked
    int killCount = 0;       // the season's points: enemies killed
    std::vector<int> listLevelGiftReceivedFree;     // pass levels whose free gift was taken
    std::vector<int> listLevelGiftReceivedPremium;  // ... and whose premium gift was taken

    nlohmann::ordered_json ToJson() const;
    static BattlePassSeasonData FromStored(const engine::AssetNode& node);
};
