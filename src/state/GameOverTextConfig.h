#pragma once
// The three result text sets of the game-over A/B test.
#include <vector>
#include <nlohmann/json.hpp>

#include "state/GameOverText.h"

namespace engine {
class AssetNode;
}

class GameOverTextConfig {
public:
    std::vector<GameOverText> textNormal;
    std::vector<GameOverText> textPolite;
    std::vector<GameOverText> textTrash;

    // Asset form, members in declaration order (shared records written inline).
    nlohmann::ordered_json ToJson() const;
};

// Asset form: the three sets. Each set needs a win text and a loss text with condition 0, so that
// every result percentage finds a band.
void ReadValue(const engine::AssetNode& node, GameOverTextConfig& target);
