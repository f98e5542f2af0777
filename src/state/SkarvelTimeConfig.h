#pragma once
// Battle timing tables: (min, max) ranges for unit movement, army dispatch, cars and trains. Their
// consumers draw a value in a range each time they need one. One SkarvelTimeConfig is shared for
// the whole run; writing a range changes it for every later draw.
//
// GetListTimeVector() lists the ranges in declaration order as pointers into the record itself, so
// writing x or y of an element writes the record. A copy of a record gets its own, empty list.
//
// JSON: an object with one {"x": min, "y": max} member per range, in declaration order. A missing
// member (or a missing x or y) keeps its current value; a member of the wrong type or a value that
// is not a finite single-precision number is rejected, naming it: ReadJson throws
// std::invalid_argument, the asset loader's ReadValue engine::AssetError.
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Vector2Class.h"

// The pointer list of a timing record: a copy starts empty, so no pointer into another record survives.
struct TimeRangeList {
    std::vector<Vector2Class*> items;
    TimeRangeList() = default;
    TimeRangeList(const TimeRangeList&) {}
    TimeRangeList& operator=(const TimeRangeList&) { return *this; }
};

class SkarvelTimeConfig {
public:
    static constexpr int kRangeCount = 11;

    Vector2Class timeMoveToCenter;          // slot to centre line walk, seconds
    Vector2Class timeCarMove;               // a car's travel over the road, seconds
    Vector2Class intervalAlly;              // between two dispatched ally groups, seconds
    Vector2Class intervalEnemy;             // drawn with the others; no dispatch reads it
    Vector2Class timeEnemyDelay;            // wait before every enemy wave, seconds
    Vector2Class numEnemySend;              // enemies sent per dispatch (drawn as a float)
    Vector2Class intervalSpawnCar;          // between two cars on each side, seconds
    Vector2Class timeTrainMove;             // a train's travel over its track, seconds
    Vector2Class intervalSpawnTrain;        // between two trains, seconds
    Vector2Class timeSpawnFirstTrainEnemy;  // fight start to the first enemy-side train and car
    Vector2Class timeSpawnFirstTrainAlly;   // fight start to the first ally-side train

    SkarvelTimeConfig() = default;

    // Clears the reusable list, fills it with every range in declaration order and returns it.
    std::vector<Vector2Class*>& GetListTimeVector();

    nlohmann::ordered_json ToJson() const;
    void ReadJson(const nlohmann::ordered_json& j, std::string_view path = "SkarvelTimeConfig");
    static SkarvelTimeConfig FromJson(const nlohmann::ordered_json& j, std::string_view path = "SkarvelTimeConfig");

private:
    TimeRangeList m_ListTimeConfig;
};

// The older timing table: the first nine ranges of SkarvelTimeConfig, same listing and JSON rules.
class TimeConfig {
public:
    static constexpr int kRangeCount = 9;

    Vector2Class timeMoveToCenter;
    Vector2Class timeCarMove;
    Vector2Class intervalAlly;
    Vector2Class intervalEnemy;
    Vector2Class timeEnemyDelay;
    Vector2Class numEnemySend;
    Vector2Class intervalSpawnCar;
    Vector2Class timeTrainMove;
    Vector2Class intervalSpawnTrain;

    TimeConfig() = default;

    std::vector<Vector2Class*>& GetListTimeVector();

    nlohmann::ordered_json ToJson() const;
    void ReadJson(const nlohmann::ordered_json& j, std::string_view path = "TimeConfig");
    static TimeConfig FromJson(const nlohmann::ordered_json& j, std::string_view path = "TimeConfig");

private:
    TimeRangeList m_ListTimeConfig;
};

namespace engine {
class AssetNode;
}

// The configuration loader's readers (errors are engine::AssetError naming the file and member).
void ReadValue(const engine::AssetNode& node, SkarvelTimeConfig& target);
void ReadValue(const engine::AssetNode& node, TimeConfig& target);
void to_json(nlohmann::ordered_json& j, const SkarvelTimeConfig& config);
void from_json(const nlohmann::ordered_json& j, SkarvelTimeConfig& config);
void to_json(nlohmann::ordered_json& j, const TimeConfig& config);
void from_json(const nlohmann::ordered_json& j, TimeConfig& config);
