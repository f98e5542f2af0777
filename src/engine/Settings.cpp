/*
 * Finds the value of a key by asking four sources in turn: overrides, environment variables, the
 * user's file and the assets file. The two files are read by the first lookup that the overrides
 * and the environment cannot answer, and read again once the loaded flag is dropped. One static
 * state holds it all; the public functions that touch it hold its mutex for the whole call, while
 * the helpers that load files rely on the caller's lock.
 */
#include "engine/Settings.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <nlohmann/json.hpp>

#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"

#ifndef SKIRMISH_DEFAULT_ASSETS_DIR
#define SKIRMISH_DEFAULT_ASSETS_DIR ""
#endif

namespace engine {
namespace {

struct SettingsState {
    std::mutex mutex;
    std::filesystem::path assets;
    bool loaded = false;
    // std::less<> lets find take a string_view without building a std::string first.
    std::map<std::string, std::string, std::less<>> defaults;
    std::map<std::string, std::string, std::less<>> user;
    std::map<std::string, std::string, std::less<>> overrides;
};

SettingsState& State() {
    static SettingsState s;
    return s;
}

// Reads a flat JSON object of strings. Anything else is reported by file and key (values are never
// shown) and left out, so that the value of the next source (the default) is used.
void ReadFile(const std::filesystem::path& file, std::map<std::string, std::string, std::less<>>& out) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::optional<nlohmann::json> j = JsonText::ParseUnordered(text.str());
    if (!j || !j->is_object()) {
        Log::Warning("settings: " + file.string() + " is not a JSON object; ignored");
        return;
    }
    for (auto& [k, v] : j->items()) {
        if (v.is_string())
            out[k] = v.get<std::string>();
        else
            Log::Warning("settings: " + file.string() + ": \"" + k + "\" is not a string; the default is used");
    }
}

std::filesystem::path FindAssets() {
    // An empty variable counts as unset here, whereas Get returns an empty one as a value.
    if (const char* env = std::getenv("SKIRMISH_ASSETS"); env && *env) return env;
    std::filesystem::path built = SKIRMISH_DEFAULT_ASSETS_DIR;
    std::error_code ec;
    if (!built.empty() && std::filesystem::is_directory(built, ec)) return built;
    return "assets";
}

void EnsureLoaded(SettingsState& s) {
    if (s.loaded) return;
    // Set before reading, so a missing or malformed file is not tried again at each Get; that
    // takes a dropped flag.
    s.loaded = true;
    if (s.assets.empty()) s.assets = FindAssets();
    // ReadFile only adds or replaces keys, so without clearing, a key deleted from a file would
    // survive a reload.
    s.defaults.clear();
    s.user.clear();
    ReadFile(s.assets / "settings.json", s.defaults);
    ReadFile(PreferenceStore::DataFolder() / "settings.json", s.user);
}

}  // namespace

std::filesystem::path Settings::AssetsFolder() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.assets.empty()) s.assets = FindAssets();
    return s.assets;
}

void Settings::SetAssetsFolder(std::filesystem::path folder) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.assets = std::move(folder);
    s.loaded = false;
}

std::string Settings::EnvironmentName(std::string_view key) {
    std::string name = "SKIRMISH_";
    // Example: "audio.volume" gives SKIRMISH_AUDIO_VOLUME, and so does "audio_volume". The casts
    // are needed because isalnum and toupper are undefined for negative char values.
    for (char c : key) name += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : '_';
    return name;
}

std::optional<std::string> Settings::Get(std::string_view key) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (auto it = s.overrides.find(key); it != s.overrides.end()) return it->second;
    // Looked up afresh at each call, so a changed variable needs no Reload.
    if (const char* env = std::getenv(EnvironmentName(key).c_str())) return std::string(env);
    EnsureLoaded(s);
    if (auto it = s.user.find(key); it != s.user.end()) return it->second;
    if (auto it = s.defaults.find(key); it != s.defaults.end()) return it->second;
    return std::nullopt;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) {
    auto v = Get(key);
    return v ? *v : std::string(fallback);
}

void Settings::SetOverride(std::string_view key, std::string_view value) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.overrides[std::string(key)] = std::string(value);
}

void Settings::Reload() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.loaded = false;
}

void Settings::ResetForTests() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.overrides.clear();
    s.loaded = false;
    // An empty path makes the next use run FindAssets again.
    s.assets.clear();
}

}  // namespace engine
