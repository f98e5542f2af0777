/*
 * Checks A/B test definitions, draws a variant for an active one and answers value queries.
 * SetUpTest runs Validate first, and only a definition without faults enters m_Configs, which the
 * queries read. The draw goes to the data store under the test's key, so a later start finds it
 * there and skips drawing. SetUpTest must run for a key before GetValue can use its stored value;
 * until then the caller's default comes back.
 */
#include "services/AnalyticABTestModule.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

#include "core/MathHelper.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/Runtime.h"

namespace Quenzo {
namespace {

// True for an empty string too, as all_of holds on an empty range. The unsigned char parameter
// keeps isspace defined for bytes above 127.
bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

void Fault(const std::string& message) { engine::Log::Error("AB " + message); }

std::string Int(int v) { return engine::NumberText::ToString(static_cast<int32_t>(v)); }

}  // namespace

bool AnalyticABTestModule::Validate(const ABTestConfig& config) const {
    bool valid = true;
    const std::string& key = config.KeyName;
    if (IsBlank(key)) {
        Fault("Key name is empty");
        valid = false;
    }
    // Checked against tests already registered, so of two definitions with one key the first to
    // pass stays.
    if (m_Configs.count(key) != 0) {
        Fault("Duplicate key name");
        valid = false;
    }
    std::unordered_set<std::string> seen;
    for (const std::string& name : config.ListEventsAB) {
        if (IsBlank(name)) {
            Fault("event name is empty:" + key);
            valid = false;
        } else if (!seen.insert(name).second) {
            Fault("Duplicate event name:" + key);
            valid = false;
        }
    }
    if (config.ListEventsAB.size() != config.ListRandomRatio.size()) {
        Fault("Event array and ratio array are not same size:" + key);
        valid = false;
    }
    // Zero weights leave valid unchanged. The loop also runs when the two lists differ in length,
    // hence the bounds check on the name.
    for (size_t i = 0; i < config.ListRandomRatio.size(); ++i) {
        if (config.ListRandomRatio[i] != 0) continue;
        const std::string name = i < config.ListEventsAB.size() ? config.ListEventsAB[i] : std::string();
        std::string warning = "AB ratio = 0: ";
        warning += key;
        warning += ",";
        warning += name;
        warning += " (warning)";
        engine::Log::Warning(warning);
    }
    if (config.ListRandomRatio.empty() || MathHelper::RatioTotal(config.ListRandomRatio) == 0.0f) {
        Fault("Sum ratio = 0:" + key);
        valid = false;
    }
    const int variants = static_cast<int>(config.ListEventsAB.size());
    // With 3 variants the accepted forced values are 0, 1 and 2.
    if (config.IsForceValue && (config.ForceValue < 0 || config.ForceValue >= variants)) {
        Fault("Force value is not a variant index:" + key + "," + Int(config.ForceValue));
        valid = false;
    }
    return valid;
}

void AnalyticABTestModule::SetUpTest(const ABTestConfig& config, int versionCode, bool isNewInstall,
                                     std::function<void(const std::string&)> actionLog) {
    if (!Validate(config)) {
        // A broken definition must not stop the game: the test is left out for this run.
        engine::Log::Warning("AB test definition is invalid and is skipped: " +
                             (IsBlank(config.KeyName) ? std::string("(no key)") : config.KeyName));
        return;
    }
    const ABTestConfig& test = m_Configs.emplace(config.KeyName, config).first->second;
    // The test is registered already, so an inactive one still answers GetValue, with its forced
    // value, stored value or default.
    if (!test.IsActive) return;
    const int variants = static_cast<int>(test.ListEventsAB.size());
    if (variants == 0 || (test.IsOnlyNewInstall && !isNewInstall)) return;
    const std::string versionKey = VersionKey(test.KeyName);
    if (test.IsOverride && m_Data->HasKey(versionKey)) {
        // Read for the record; nothing depends on the version of an earlier draw.
        (void)m_Data->GetInt(versionKey, 0);
    }
    if (m_Data->HasKey(test.KeyName)) return;  // drawn at an earlier start: the draw stands

    const int index = MathHelper::GetRandomIndexByRatioList(test.ListRandomRatio, variants);
    int value = test.IsForceValue ? test.ForceValue : index % variants;
    if (value < 0 || value >= variants) value = 0;  // cannot happen for a validated test; never index out of range
    // A forced value is stored like a draw, so lifting the force later leaves this install with
    // that stored value.
    m_Data->SetInt(test.KeyName, value);
    m_Data->SetInt(versionKey, versionCode);
    const std::string variant = test.ListEventsAB[static_cast<size_t>(value)];
    // Runs only at the draw itself, after both values are stored, so a failing report does not
    // undo the assignment.
    if (actionLog) engine::Runtime::Guard("AB test report", [&] { actionLog(variant); });
    engine::Log::Info("AB Test: " + test.KeyName);
    engine::Log::Info("AB Value: " + Int(value));
}

bool AnalyticABTestModule::IsActive(std::string_view keyNameAB) {
    const ABTestConfig* c = GetConfig(keyNameAB);
    return c && c->IsActive;
}

bool AnalyticABTestModule::HasValue(std::string_view keyNameAB) { return m_Data->HasKey(keyNameAB); }

int AnalyticABTestModule::GetValue(std::string_view keyNameAB, int defaultValue) {
    const ABTestConfig* c = GetConfig(keyNameAB);
    if (!c) return defaultValue;
    if (c->IsForceValue) return c->ForceValue;
    const int v = m_Data->GetInt(keyNameAB, c->DefaultValue);
    // Negative values return unchanged, since % in C++ keeps the sign and would not bring them
    // into range.
    if (v < 0) return v;
    const int variants = static_cast<int>(c->ListEventsAB.size());
    // A stored index may exceed a variant list that has since become shorter: 4 with 3 variants
    // gives 1. The default passes through here as well.
    return variants == 0 ? v : v % variants;
}

const ABTestConfig* AnalyticABTestModule::GetConfig(std::string_view keyNameAB) {
    auto it = m_Configs.find(keyNameAB);
    return it == m_Configs.end() ? nullptr : &it->second;
}

}  // namespace Quenzo
