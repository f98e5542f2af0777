#pragma once
// Daily missions keyed by name (not built by the game; its daily missions live elsewhere). Each
// mission has a configuration (the value that completes it, its reward, whether and for how much
// it can be skipped) and a progress record (value, done, claimed).
//
// - The progress records are kept as one JSON object {name: record} under `saveKey` of the store,
//   the mission day under `lastDayKey` ("yyyy-MM-dd"). Changes are written to the store at once; the
//   store reaches disk at its own save points.
// - A mission day starts at `hourChangeDay` o'clock of the device's local clock. CheckNewDay resets
//   every record when the day differs from the stored one.
// - A mission is done once its value reaches its condition value; its reward can be claimed once.
// - A name without a configuration reads as a mission with condition 0, no reward and no skip.
#include <cstdint>
#include <string>
#include <vector>

#include "services/DailyMissionConfig.h"
#include "services/IDataService.h"
#include "services/MissionData.h"
#include "state/OrderedDictionary.h"

namespace Root {

class DailyMissionModule {
public:
    DailyMissionModule(std::string saveKey, std::string lastDayKey, int hourChangeDay, IDataService& data);

    void SetConfig(const std::vector<DailyMissionConfig>& configs);
    // True when a new mission day began (every record was reset).
    bool CheckNewDay();

    int GetValue(const std::string& key);
    int GetConditionValue(const std::string& key) const;
    bool IsClaimedReward(const std::string& key);
    // Marks a done, unclaimed mission claimed; true when it did.
    bool ClaimReward(const std::string& key);
    void AddValue(const std::string& key, int value);
    void SetValue(const std::string& key, int value);
    void SetValueIfHigher(const std::string& key, int value);
    bool IsProgressDone(const std::string& key);
    int GetReward(const std::string& key) const;
    int GetSkipCost(const std::string& key) const;
    bool IsCanSkip(const std::string& key) const;
    // Some configured mission is done and not claimed.
    bool IsRewardUnClaim();
    // Seconds until the next mission day begins.
    int64_t GetSecondsRemainTime() const;

    // The mission day of the device's local clock now, "yyyy-MM-dd".
    std::string CurrentDay() const;

private:
    MissionData& Record(const std::string& key);
    const DailyMissionConfig* Config(const std::string& key) const;
    void Store(const std::string& key, int value);
    void Load();
    void Save();

    std::string m_SaveKey;
    std::string m_LastDayKey;
    int m_HourChangeDay;
    IDataService& m_Data;
    Quenzo::OrderedDictionary<std::string, DailyMissionConfig> m_Configs;
    Quenzo::OrderedDictionary<std::string, MissionData> m_Records;
    bool m_Loaded = false;
};

}  // namespace Root
