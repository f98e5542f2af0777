/*
 * Holds five counters that start at zero, with conversion to and from JSON.
 */
#pragma once
// Play statistics of one shown level.
#include <cstdint>
#include <nlohmann/json.hpp>

namespace engine {
class AssetNode;
}

struct PlayLevelData {
    int level = 0;
    int totalUnitCount = 0;
    int playCount = 0;
    int64_t money = 0;
    int64_t talentCount = 0;

    // OrderedDictionary's equality needs this to compare entries of this type.
    bool operator==(const PlayLevelData&) const = default;

    nlohmann::ordered_json ToJson() const;
    static PlayLevelData FromStored(const engine::AssetNode& node);
};
