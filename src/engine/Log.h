#pragma once
// Engine log: info, warning and error lines through a filter and a list of sinks.
// The default sink writes to stderr; tests install a capturing sink (LogCapture).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogEntry {
    LogLevel level;
    std::string message;
};

class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);
    // Logs the exception that ended a call into game code; `where` names the call.
    static void Exception(std::string_view where, const std::exception& e);
    static void UnknownException(std::string_view where);

    // The filter: entries below this level are dropped before they reach any sink.
    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();

    // Sinks receive every entry that passes the filter. Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Whether the default stderr sink is on (tests and tools may switch it off).
    static void SetConsoleEnabled(bool enabled);

    static void ResetForTests();
};

// Captures every entry (whatever the filter) while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return m_Entries; }
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(LogLevel level) const;
    std::string All() const;
    void Clear() { m_Entries.clear(); }

private:
    int m_SinkId;
    std::vector<LogEntry> m_Entries;
};

}  // namespace engine
