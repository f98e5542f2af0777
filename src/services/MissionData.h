#pragma once
// Progress of one daily mission of DailyMissionModule, stored by field name.
#include <string>

#include <nlohmann/json.hpp>

namespace Root {

struct MissionData {
    std::string KeyName;
    int Value = 0;
    bool IsClaimed = false;
    bool IsDone = false;

    MissionData() = default;
    explicit MissionData(std::string keyName) : KeyName(std::move(keyName)) {}
};

// A member of the wrong type throws (the reader of the whole table then drops it).
inline void to_json(nlohmann::ordered_json& j, const MissionData& m) {
    j = {{"KeyName", m.KeyName}, {"Value", m.Value}, {"IsClaimed", m.IsClaimed}, {"IsDone", m.IsDone}};
}
inline void from_json(const nlohmann::ordered_json& j, MissionData& m) {
    m = MissionData();
    if (auto it = j.find("KeyName"); it != j.end()) m.KeyName = it->get<std::string>();
    if (auto it = j.find("Value"); it != j.end()) m.Value = it->get<int>();
    if (auto it = j.find("IsClaimed"); it != j.end()) m.IsClaimed = it->get<bool>();
    if (auto it = j.find("IsDone"); it != j.end()) m.IsDone = it->get<bool>();
}

}  // namespace Root
