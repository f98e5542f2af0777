/*
 * Looks up a bot's AI value by level and converts the level table to and from JSON. Levels within
 * the table use it directly; higher ones are folded into the rows marked as the loop. That tail,
 * loopLevels, is built from levelConfig on first use and cleared when ReadValue installs a new
 * table. Lookups rely on rows in ascending level, which ReadValue enforces.
 */
#include "state/AIBotConfig.h"

#include <cstdint>
#include <limits>
#include <string>

#include "engine/Resources.h"
#include "state/StoredJson.h"

namespace {

using json = nlohmann::ordered_json;

}  // namespace

// Returns the first row at or above the level. With rows at 10 and 20, level 11 takes the row at
// 20, and level 21 finds none and gives -1.
float AIBotConfig::GetBotAI(int level, const std::vector<AIBotLevel>& listBotLevel) {
    for (const auto& row : listBotLevel)
        if (row.level >= level) return row.valueAI;
    return -1.0f;
}

float AIBotConfig::GetBotAI(int level) {
    // Builds the tail lazily. Once filled it is not rebuilt, so code that edits levelConfig
    // directly must clear loopLevels too.
    if (loopLevels.empty())
        for (const auto& row : levelConfig)
            if (row.loop == 1) loopLevels.push_back(row);

    // Must precede the next line, since back() on an empty vector is undefined.
    if (levelConfig.empty()) return -1.0f;
    if (levelConfig.back().level >= level) return GetBotAI(level, levelConfig);
    if (loopLevels.empty()) return -1.0f;  // past the table, and no tail to fold into

    // Fold the level into the tail: period P = last + 10 - first, level -> first + level mod P - 10.
    const int64_t first = loopLevels.front().level;
    const int64_t last = loopLevels.back().level;
    // Loop rows at 50, 60 and 70 give a period of 30. Level 75 folds to 50 + 15 - 10 = 55 and
    // takes the row at 60; level 90 folds to 40 and takes the row at 50. The 64-bit arithmetic
    // keeps the sums from overflowing int.
    const int64_t period = last + 10 - first;
    if (period == 0) return -1.0f;  // a tail that runs backwards by exactly 10 has no period
    int64_t folded = first + (int64_t{level} % period) - 10;
    if (folded > std::numeric_limits<int32_t>::max()) folded = std::numeric_limits<int32_t>::max();
    if (folded < std::numeric_limits<int32_t>::min()) folded = std::numeric_limits<int32_t>::min();
    return GetBotAI(static_cast<int>(folded), loopLevels);
}

// Leaves out loopLevels, which can be rebuilt from the rows.
nlohmann::ordered_json AIBotConfig::ToJson() const {
    json rows = json::array();
    for (const auto& row : levelConfig) rows.push_back(json(row));
    json j = json::object();
    j["levelConfig"] = std::move(rows);
    return j;
}

void AIBotConfig::ReadJson(const nlohmann::ordered_json& j, std::string_view path) {
    Quenzo::StoredJson::ReadJsonValue(j, path, *this);
}

AIBotConfig AIBotConfig::FromJson(const nlohmann::ordered_json& j, std::string_view path) {
    AIBotConfig config;
    config.ReadJson(j, path);
    return config;
}

void to_json(nlohmann::ordered_json& j, const AIBotLevel& row) {
    j = json::object();
    j["level"] = row.level;
    j["valueAI"] = Quenzo::StoredJson::Float(row.valueAI);
    j["loop"] = row.loop;
}

void ReadValue(const engine::AssetNode& node, AIBotConfig& target) {
    if (!node.IsObject()) node.Fail("expected an object");
    auto list = node.Find("levelConfig");
    // A missing list leaves the target's table and tail untouched, whereas a null one empties the
    // table.
    if (!list) return;
    // Rows are collected here first, so a throw on a bad row leaves the target unchanged.
    std::vector<AIBotLevel> rows;
    if (!list->IsNull()) {
        const size_t n = list->Size();
        rows.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            const engine::AssetNode r = list->At(i);
            AIBotLevel row;
            r.Read("level", row.level);
            r.Read("valueAI", row.valueAI);
            r.Read("loop", row.loop);
            // Equal levels pass this check; a lookup then takes the earlier row.
            if (!rows.empty() && row.level < rows.back().level)
                throw engine::AssetError(r.File(), r.Path() + ".level",
                                         std::to_string(row.level) + " is below the previous row's level " +
                                             std::to_string(rows.back().level) + " (rows must be in ascending level)");
            rows.push_back(row);
        }
    }
    target.levelConfig = std::move(rows);
    target.loopLevels.clear();  // a new table gets a new tail on first use
}

void to_json(nlohmann::ordered_json& j, const AIBotConfig& config) { j = config.ToJson(); }

void from_json(const nlohmann::ordered_json& j, AIBotConfig& config) { config.ReadJson(j); }
