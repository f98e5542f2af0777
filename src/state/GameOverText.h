#pragma once
// One result text of the game-over screen and the lower edge (in percent) of its band.
#include <string>
#include <nlohmann/json.hpp>

namespace engine {
class AssetNode;
}

struct GameOverText {
    bool isWin = false;     // a text for a win or for a loss
    std::string content;    // the text shown
    float condition = 0.0f; // lower edge of its band of the result percentage, in percent

    // Asset form, members in declaration order (shared records written inline).
    nlohmann::ordered_json ToJson() const;
};

void ReadValue(const engine::AssetNode& node, GameOverText& target);
