/*
 * Lists the ranges of the two timing tables as pointers and uses that list to convert the tables
 * to and from JSON. WriteAll and ReadAll serve both classes by pairing element i of the list with
 * name i of kNames. ReadJson and from_json go through Quenzo::StoredJson::ReadJsonValue to the
 * ReadValue overload of the type and so to ReadAll, while to_json calls ToJson, which runs
 * WriteAll on a copy.
 */
#include "state/SkarvelTimeConfig.h"

#include <string>

#include "engine/Resources.h"
#include "state/StoredJson.h"

namespace {

using json = nlohmann::ordered_json;

// A {"x": min, "y": max} member; a missing member, x or y keeps the current value.
void ReadRange(const engine::AssetNode& node, std::string_view name, Vector2Class& out) {
    auto range = node.Find(name);
    if (!range) return;
    // Both members are read into a copy, so a bad y does not leave a new x behind. With a current
    // range of (1, 3), {"y": 5} gives (1, 5).
    Vector2Class v = out;
    range->Read("x", v.x);
    range->Read("y", v.y);
    out = v;
}

json RangeJson(const Vector2Class& v) {
    json r = json::object();
    r["x"] = Quenzo::StoredJson::Float(v.x);
    r["y"] = Quenzo::StoredJson::Float(v.y);
    return r;
}

// Field names in declaration order, shared by both tables (TimeConfig uses the first nine).
constexpr std::string_view kNames[] = {
    "timeMoveToCenter", "timeCarMove",        "intervalAlly",        "intervalEnemy",
    "timeEnemyDelay",   "numEnemySend",       "intervalSpawnCar",    "timeTrainMove",
    "intervalSpawnTrain", "timeSpawnFirstTrainEnemy", "timeSpawnFirstTrainAlly",
};

// Needs a config it may modify, because GetListTimeVector refills a member. The loop runs to the
// size of the list, not of kNames, so a TimeConfig stops after index 8, "intervalSpawnTrain".
template <class Config>
json WriteAll(Config& config) {
    json j = json::object();
    auto& list = config.GetListTimeVector();
    for (size_t i = 0; i < list.size(); ++i) j[std::string(kNames[i])] = RangeJson(*list[i]);
    list.clear();
    return j;
}

template <class Config>
void ReadAll(const engine::AssetNode& node, Config& config) {
    Config next(config);  // nothing changes unless the whole object reads
    // The list must come from `next`: its pointers lead into the record that built it, so the list
    // of `config` would write straight into the target.
    auto& list = next.GetListTimeVector();
    if (!node.IsObject()) node.Fail("expected an object");
    for (size_t i = 0; i < list.size(); ++i) ReadRange(node, kNames[i], *list[i]);
    list.clear();
    // Copies the ranges only. The assignment of TimeRangeList does nothing, so a list the target
    // filled earlier still points at its own ranges, now with the new values.
    config = next;
}

}  // namespace

// ---- SkarvelTimeConfig -------------------------------------------------------------------

std::vector<Vector2Class*>& SkarvelTimeConfig::GetListTimeVector() {
    // Refills the same vector on each call, so the pointers are not added twice. The order has to
    // match kNames: a range inserted here alone would shift every later one to the wrong JSON
    // name.
    m_ListTimeConfig.items.clear();
    m_ListTimeConfig.items.insert(m_ListTimeConfig.items.end(),
                            {&timeMoveToCenter, &timeCarMove, &intervalAlly, &intervalEnemy, &timeEnemyDelay,
                             &numEnemySend, &intervalSpawnCar, &timeTrainMove, &intervalSpawnTrain,
                             &timeSpawnFirstTrainEnemy, &timeSpawnFirstTrainAlly});
    return m_ListTimeConfig.items;
}

nlohmann::ordered_json SkarvelTimeConfig::ToJson() const {
    // Listing the ranges changes the object, which a const method cannot do, so a copy is listed
    // instead.
    SkarvelTimeConfig copy(*this);
    return WriteAll(copy);
}

void SkarvelTimeConfig::ReadJson(const nlohmann::ordered_json& j, std::string_view path) {
    Quenzo::StoredJson::ReadJsonValue(j, path, *this);
}

SkarvelTimeConfig SkarvelTimeConfig::FromJson(const nlohmann::ordered_json& j, std::string_view path) {
    // Starts from a new config, so a missing member ends up with the value a new config has;
    // ReadJson on an existing one keeps that one's values.
    SkarvelTimeConfig config;
    config.ReadJson(j, path);
    return config;
}

// ---- TimeConfig --------------------------------------------------------------------------

std::vector<Vector2Class*>& TimeConfig::GetListTimeVector() {
    m_ListTimeConfig.items.clear();
    m_ListTimeConfig.items.insert(m_ListTimeConfig.items.end(),
                            {&timeMoveToCenter, &timeCarMove, &intervalAlly, &intervalEnemy, &timeEnemyDelay,
                             &numEnemySend, &intervalSpawnCar, &timeTrainMove, &intervalSpawnTrain});
    return m_ListTimeConfig.items;
}

nlohmann::ordered_json TimeConfig::ToJson() const {
    TimeConfig copy(*this);
    return WriteAll(copy);
}

void TimeConfig::ReadJson(const nlohmann::ordered_json& j, std::string_view path) {
    Quenzo::StoredJson::ReadJsonValue(j, path, *this);
}

TimeConfig TimeConfig::FromJson(const nlohmann::ordered_json& j, std::string_view path) {
    TimeConfig config;
    config.ReadJson(j, path);
    return config;
}

void ReadValue(const engine::AssetNode& node, SkarvelTimeConfig& target) { ReadAll(node, target); }
void ReadValue(const engine::AssetNode& node, TimeConfig& target) { ReadAll(node, target); }
void to_json(nlohmann::ordered_json& j, const SkarvelTimeConfig& config) { j = config.ToJson(); }
// nlohmann finds to_json and from_json by argument-dependent lookup; errors raised this way name
// the default path.
void from_json(const nlohmann::ordered_json& j, SkarvelTimeConfig& config) { config.ReadJson(j); }
void to_json(nlohmann::ordered_json& j, const TimeConfig& config) { j = config.ToJson(); }
void from_json(const nlohmann::ordered_json& j, TimeConfig& config) { config.ReadJson(j); }
