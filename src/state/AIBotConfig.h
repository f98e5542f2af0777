#pragma once
// The enemy AI strength by level: a table of rows in ascending `level`, with a looping tail (rows
// marked loop = 1) that answers for levels past the end of the table.
//
// JSON: {"levelConfig": [{"level": int, "valueAI": float, "loop": int}, ...]}. `loopLevels` is a
// cache built from `levelConfig` on first use and is neither written nor read. A missing member
// keeps its current value; a member of the wrong type, a valueAI that is not a finite
// single-precision number, or a row whose level is below the previous row's is rejected, naming it:
// ReadJson throws std::invalid_argument, the asset loader's ReadValue engine::AssetError.
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

struct AIBotLevel {
    int level = 0;         // the level up to which the row applies
    float valueAI = 0.0f;  // 0 to 100: the chance in percent that the enemy plays a perfect move
    int loop = 0;          // 1 marks a row of the looping tail

    constexpr bool operator==(const AIBotLevel&) const = default;
};

class AIBotConfig {
public:
    std::vector<AIBotLevel> levelConfig;
    // The looping tail, filled from levelConfig on the first GetBotAI call while it is empty.
    std::vector<AIBotLevel> loopLevels;

    // The AI strength for a level; -1 when no row applies, when the table is empty, or when the
    // level lies past the table and no row is marked as tail.
    float GetBotAI(int level);
    // The valueAI of the first row in list order whose level is at least `level`; -1 when none.
    static float GetBotAI(int level, const std::vector<AIBotLevel>& listBotLevel);

    nlohmann::ordered_json ToJson() const;
    void ReadJson(const nlohmann::ordered_json& j, std::string_view path = "botConfig");
    static AIBotConfig FromJson(const nlohmann::ordered_json& j, std::string_view path = "botConfig");
};

namespace engine {
class AssetNode;
}

// The configuration loader's reader (errors are engine::AssetError naming the file and member).
void ReadValue(const engine::AssetNode& node, AIBotConfig& target);
void to_json(nlohmann::ordered_json& j, const AIBotLevel& row);
void to_json(nlohmann::ordered_json& j, const AIBotConfig& config);
void from_json(const nlohmann::ordered_json& j, AIBotConfig& config);
