#pragma once
// Analytics sink that appends every event and user property to a local file, one JSON object a
// line, so a tester can follow what the game reports:
//   {"time":"2026-01-02T10:00:00.0000000+01:00","event":"play_level","value":3,"params":{"level":3}}
//   {"time":"...","user_property":"AB_Version","value":"variant_b"}
// Parameters keep their order and types (bools as true/false, floats by their shortest text);
// values that JSON cannot hold (NaN, infinities) are written as their text.
//
// Always ready, so it caches nothing. The file is opened (appending, its folder created) at the
// first line and flushed after each line. A file that cannot be opened or written is reported
// once as a warning; the lines are then dropped and the game goes on.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "services/IAnalyticEvent.h"

namespace Quenzo {

class JsonLinesAnalytic : public IAnalyticEvent {
public:
    static constexpr const char* kFileName = "analytics_events.jsonl";
    // Setting (or environment SKIRMISH_ANALYTICS_EVENTS_FILE) naming another file; "off" writes
    // no file at all.
    static constexpr const char* kFileSetting = "analytics_events_file";
    static constexpr const char* kOff = "off";

    // An empty path writes nothing (the lines count as dropped, without a warning).
    explicit JsonLinesAnalytic(std::filesystem::path file = DefaultPath());

    void Init() override {}
    void PushCachedEvents() override {}
    void PushEvent(std::string_view eventName, float value, AnalyticParamsPtr param) override;
    void SetUserProperty(std::string_view name, std::string_view property) override;
    bool IsDisable() const override { return m_IsDisable; }
    void SetIsDisable(bool disable) override { m_IsDisable = disable; }

    // The setting's file when set (empty for "off"), else kFileName in the player's data folder.
    static std::filesystem::path DefaultPath();
    // One event as its line (without the line end).
    static std::string EventLine(std::string_view eventName, float value, const AnalyticParams* param);
    static std::string UserPropertyLine(std::string_view name, std::string_view property);

    const std::filesystem::path& FilePath() const { return m_File; }
    int64_t LinesWritten() const { return m_LinesWritten; }
    int64_t LinesDropped() const { return m_LinesDropped; }

private:
    void WriteLine(const std::string& line);

    std::filesystem::path m_File;
    std::ofstream m_Out;
    bool m_Failed = false;
    bool m_IsDisable = false;
    int64_t m_LinesWritten = 0;
    int64_t m_LinesDropped = 0;
};

}  // namespace Quenzo
