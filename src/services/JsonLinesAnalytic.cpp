/*
 * Turns each event or user property into one line of JSON and appends it to a file. The static
 * line builders touch no file state, while WriteLine owns the stream, opens it lazily and counts
 * each line as either written or dropped. The first open or write error sets a flag that stops
 * further attempts for the life of the object.
 */
#include "services/JsonLinesAnalytic.h"

#include <cmath>
#include <system_error>

#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/PreferenceStore.h"
#include "engine/Settings.h"

namespace Quenzo {
namespace {

using Json = nlohmann::ordered_json;

// A float by its shortest text (0.1f stays 0.1), a double as it is; non-finite values as text.
Json FloatJson(float v) {
    if (!std::isfinite(v)) return engine::NumberText::ToString(v);
    // Widening 0.1f directly would give 0.10000000149011612; going through its short text gives
    // the double 0.1.
    double d = 0.0;
    engine::NumberText::TryParse(engine::NumberText::ToString(v), d);
    return d;
}

Json DoubleJson(double v) {
    if (!std::isfinite(v)) return engine::NumberText::ToString(v);
    return v;
}

Json ValueJson(const AnalyticValue& value) {
    struct V {
        Json operator()(bool b) const { return b; }
        Json operator()(int32_t v) const { return v; }
        Json operator()(int64_t v) const { return v; }
        Json operator()(float v) const { return FloatJson(v); }
        Json operator()(double v) const { return DoubleJson(v); }
        Json operator()(const std::string& s) const { return s; }
    };
    return std::visit(V{}, value);
}

std::string Dump(const Json& j) {
    // Invalid UTF-8 in a name or text is replaced rather than failing the line.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

JsonLinesAnalytic::JsonLinesAnalytic(std::filesystem::path file) : m_File(std::move(file)) {}

std::filesystem::path JsonLinesAnalytic::DefaultPath() {
    // An empty setting counts as unset and falls through to the data folder; "off" becomes an
    // empty path, which WriteLine treats as nothing to write.
    if (std::optional<std::string> setting = engine::Settings::Get(kFileSetting); setting && !setting->empty())
        return *setting == kOff ? std::filesystem::path() : std::filesystem::path(*setting);
    return engine::PreferenceStore::DataFolder() / kFileName;
}

std::string JsonLinesAnalytic::EventLine(std::string_view eventName, float value, const AnalyticParams* param) {
    Json line;
    line["time"] = engine::DateTime::Now().ToIsoString();
    line["event"] = std::string(eventName);
    line["value"] = FloatJson(value);
    // Starting from an object keeps "params" as {} when param is null or has no entries, so
    // readers always find the key.
    Json params = Json::object();
    if (param)
        for (const auto& [key, v] : param->Entries()) params[key] = ValueJson(v);
    line["params"] = std::move(params);
    return Dump(line);
}

std::string JsonLinesAnalytic::UserPropertyLine(std::string_view name, std::string_view property) {
    Json line;
    line["time"] = engine::DateTime::Now().ToIsoString();
    line["user_property"] = std::string(name);
    line["value"] = std::string(property);
    return Dump(line);
}

void JsonLinesAnalytic::PushEvent(std::string_view eventName, float value, AnalyticParamsPtr param) {
    WriteLine(EventLine(eventName, value, param.get()));
}

void JsonLinesAnalytic::SetUserProperty(std::string_view name, std::string_view property) {
    WriteLine(UserPropertyLine(name, property));
}

void JsonLinesAnalytic::WriteLine(const std::string& line) {
    if (m_Failed || m_File.empty()) {
        ++m_LinesDropped;
        return;
    }
    if (!m_Out.is_open()) {
        // The folder error is not checked here, because a folder that could not be created makes
        // the open below fail, and that is reported.
        std::error_code ec;
        if (m_File.has_parent_path()) std::filesystem::create_directories(m_File.parent_path(), ec);
        // Binary mode keeps the line end a single '\n' on Windows too.
        m_Out.open(m_File, std::ios::out | std::ios::app | std::ios::binary);
        if (!m_Out.is_open()) {
            m_Failed = true;
            ++m_LinesDropped;
            engine::Log::Warning("Analytics file cannot be opened, events are not written: " + m_File.string());
            return;
        }
    }
    m_Out << line << '\n';
    // Flushing before the check brings out errors of buffered data, so a line is counted as
    // written after the stream has accepted it.
    m_Out.flush();
    if (!m_Out) {
        m_Failed = true;
        ++m_LinesDropped;
        engine::Log::Warning("Analytics file cannot be written, events are not written: " + m_File.string());
        return;
    }
    ++m_LinesWritten;
}

}  // namespace Quenzo
