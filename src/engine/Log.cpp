/*
 * Sends log messages to stderr and to registered sinks. The convenience calls all end in one write
 * function, which copies the settings and the sink list from a shared, mutex-guarded state and
 * then delivers with the lock released. The capture class registers itself as a sink that bypasses
 * the level filter and unregisters on destruction.
 */
#include "engine/Log.h"

#include <cstdio>
#include <exception>
#include <mutex>

namespace engine {
namespace {

struct SinkEntry {
    int id;
    Log::Sink sink;
    bool unfiltered;
};

struct LogState {
    std::mutex mutex;
    LogLevel minimum = LogLevel::Info;
    bool console = true;
    int nextId = 1;
    std::vector<SinkEntry> sinks;
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
    static LogState s;
    return s;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

int AddSinkImpl(Log::Sink sink, bool unfiltered) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.push_back({id, std::move(sink), unfiltered});
    return id;
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    std::vector<SinkEntry> sinks;
    bool passes;
    bool console;
    {
        // Everything needed is copied under the lock because the mutex is not recursive: a sink
        // that logs or adds a sink would deadlock if it were still held. A sink list changed
        // during delivery applies from the next write.
        std::lock_guard lock(s.mutex);
        // With the minimum at Warning (1), Info (0) fails and Error (2) passes.
        passes = level >= s.minimum;
        console = s.console;
        sinks = s.sinks;
    }
    LogEntry entry{level, std::string(message)};
    if (passes && console) {
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), entry.message.c_str());
    }
    for (auto& e : sinks) {
        // An entry below the minimum still reaches the unfiltered sinks, though not the console.
        if (!passes && !e.unfiltered) continue;
        try {
            e.sink(entry);
        } catch (...) {
            // A failing sink must never take the caller down.
        }
    }
}

void Log::Exception(std::string_view where, const std::exception& e) {
    Error(std::string("exception in ") + std::string(where) + ": " + e.what());
}

void Log::UnknownException(std::string_view where) {
    Error(std::string("unknown exception in ") + std::string(where));
}

void Log::SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().minimum = level;
}

LogLevel Log::MinimumLevel() {
    std::lock_guard lock(State().mutex);
    return State().minimum;
}

int Log::AddSink(Sink sink) { return AddSinkImpl(std::move(sink), false); }

void Log::RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Ids only count up and are not reused, so a stale or unknown id removes nothing.
    std::erase_if(s.sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().console = enabled;
}

void Log::ResetForTests() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.minimum = LogLevel::Info;
}

LogCapture::LogCapture() {
    // The sink holds `this`, so the object has to stay at one address until its destructor removes
    // the sink.
    m_SinkId = AddSinkImpl([this](const LogEntry& e) { m_Entries.push_back(e); }, true);
}

LogCapture::~LogCapture() { Log::RemoveSink(m_SinkId); }

bool LogCapture::Contains(std::string_view text) const {
    for (auto& e : m_Entries)
        if (e.message.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (auto& e : m_Entries)
        if (e.level == level && e.message.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (auto& e : m_Entries)
        if (e.level == level) ++n;
    return n;
}

std::string LogCapture::All() const {
    std::string out;
    for (auto& e : m_Entries) {
        out += e.message;
        out += '\n';
    }
    return out;
}

}  // namespace engine
