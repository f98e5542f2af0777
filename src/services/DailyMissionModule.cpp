/*
 * Tracks daily mission progress and keeps it in the data service as one JSON document. Progress is
 * reached through Record, which loads the stored document on first use and creates an absent
 * record; changes then pass through Store or ClaimReward, which write the whole document back.
 * CheckNewDay swaps all records for fresh ones when the mission day changes. It builds them from
 * m_Configs, so SetConfig belongs before it.
 */
#include "services/DailyMissionModule.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/DateTime.h"
#include "engine/Log.h"

namespace Root {
namespace {

engine::TimeSpan Hours(int hours) { return engine::TimeSpan::FromTicks(int64_t{hours} * engine::TimeSpan::TicksPerHour); }

// Adds in 64 bits and clamps, as signed int overflow is undefined: 2147483647 + 1 stays
// 2147483647.
int SaturatingAdd(int a, int b) {
    const int64_t sum = int64_t{a} + b;
    return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

DailyMissionModule::DailyMissionModule(std::string saveKey, std::string lastDayKey, int hourChangeDay, IDataService& data)
    : m_SaveKey(std::move(saveKey)),
      m_LastDayKey(std::move(lastDayKey)),
      m_HourChangeDay(std::clamp(hourChangeDay, 0, 23)),
      m_Data(data) {}

void DailyMissionModule::SetConfig(const std::vector<DailyMissionConfig>& configs) {
    m_Configs.Clear();
    for (const DailyMissionConfig& c : configs) m_Configs.Set(c.KeyName, c);
}

std::string DailyMissionModule::CurrentDay() const {
    // Shifting the clock back by the start hour makes the date roll over at that hour: with 4,
    // 03:30 on 2 May gives 1 May and 04:00 gives 2 May.
    const engine::DateTime day = (engine::DateTime::Now() - Hours(m_HourChangeDay)).Date();
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.Year(), day.Month(), day.Day());
    return text;
}

int64_t DailyMissionModule::GetSecondsRemainTime() const {
    const engine::DateTime now = engine::DateTime::Now();
    // Takes the start of the shifted day, adds one day and puts the hour back. With start hour 4
    // at 03:00 the shifted time is 23:00 of the day before, so the next start is 04:00 today and
    // 3600 seconds remain.
    const engine::DateTime next = (now - Hours(m_HourChangeDay)).Date().AddDays(1) + Hours(m_HourChangeDay);
    return (next - now).Ticks() / engine::TimeSpan::TicksPerSecond;
}

void DailyMissionModule::Load() {
    if (m_Loaded) return;
    // Set before reading, so text that is empty or does not parse is not read again on later
    // calls.
    m_Loaded = true;
    m_Records.Clear();
    const std::string text = m_Data.GetString(m_SaveKey, {});
    if (text.empty()) return;
    std::optional<nlohmann::ordered_json> doc = m_Data.JsonService().Read(text);
    if (!doc || !doc->is_object()) {
        engine::Log::Warning("DailyMissionModule: the stored missions under \"" + m_SaveKey + "\" do not read; they start again");
        return;
    }
    for (auto it = doc->begin(); it != doc->end(); ++it) {
        std::optional<MissionData> record = IJsonService::FromDocument<MissionData>(it.value());
        // An entry that does not convert is left out; the others still load, with the JSON name
        // replacing any stored KeyName.
        if (!record) continue;
        record->KeyName = it.key();
        m_Records.Set(it.key(), std::move(*record));
    }
}

void DailyMissionModule::Save() {
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    for (const auto& [key, record] : m_Records) doc[key] = record;
    m_Data.SetString(m_SaveKey, m_Data.JsonService().Write(doc));
}

bool DailyMissionModule::CheckNewDay() {
    Load();
    const std::string today = CurrentDay();
    if (m_Data.GetString(m_LastDayKey, {}) == today) return false;
    // Clearing also drops records for names that are no longer configured.
    m_Records.Clear();
    for (const auto& [key, config] : m_Configs) m_Records.Set(key, MissionData(key));
    m_Data.SetString(m_LastDayKey, today);
    Save();
    return true;
}

MissionData& DailyMissionModule::Record(const std::string& key) {
    Load();
    if (MissionData* r = m_Records.Find(key)) return *r;
    // The new record stays in memory until a later Save writes the whole set.
    return m_Records.Set(key, MissionData(key));
}

const DailyMissionConfig* DailyMissionModule::Config(const std::string& key) const { return m_Configs.Find(key); }

void DailyMissionModule::Store(const std::string& key, int value) {
    MissionData& r = Record(key);
    r.Value = value;
    // IsDone is only raised here, never lowered: with condition 5, setting 5 and then 2 leaves the
    // mission done.
    if (r.Value >= GetConditionValue(key)) r.IsDone = true;
    Save();
}

int DailyMissionModule::GetValue(const std::string& key) { return Record(key).Value; }

int DailyMissionModule::GetConditionValue(const std::string& key) const {
    const DailyMissionConfig* c = Config(key);
    return c ? c->ConditionValue : 0;
}

bool DailyMissionModule::IsClaimedReward(const std::string& key) { return Record(key).IsClaimed; }

bool DailyMissionModule::ClaimReward(const std::string& key) {
    MissionData& r = Record(key);
    if (!IsProgressDone(key) || r.IsClaimed) return false;
    r.IsClaimed = true;
    Save();
    return true;
}

void DailyMissionModule::AddValue(const std::string& key, int value) { Store(key, SaturatingAdd(Record(key).Value, value)); }

void DailyMissionModule::SetValue(const std::string& key, int value) { Store(key, value); }

void DailyMissionModule::SetValueIfHigher(const std::string& key, int value) {
    if (value > Record(key).Value) Store(key, value);
}

bool DailyMissionModule::IsProgressDone(const std::string& key) {
    const MissionData& r = Record(key);
    // The value is compared as well because IsDone is raised only in Store: if the configured
    // condition drops from 10 to 5, a stored value of 7 counts as done at once.
    return r.IsDone || r.Value >= GetConditionValue(key);
}

int DailyMissionModule::GetReward(const std::string& key) const {
    const DailyMissionConfig* c = Config(key);
    return c ? c->RewardEarn : 0;
}

int DailyMissionModule::GetSkipCost(const std::string& key) const {
    const DailyMissionConfig* c = Config(key);
    return c ? c->SkipCost : 0;
}

bool DailyMissionModule::IsCanSkip(const std::string& key) const {
    const DailyMissionConfig* c = Config(key);
    return c && c->IsCanSkip;
}

bool DailyMissionModule::IsRewardUnClaim() {
    for (const auto& [key, config] : m_Configs)
        if (IsProgressDone(key) && !IsClaimedReward(key)) return true;
    return false;
}

}  // namespace Root
