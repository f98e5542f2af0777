#include "services/SecurePlayerPrefsUtilModule.h"

#include "engine/NumberText.h"
#include "engine/PreferenceStore.h"
#include "services/SecurityPlayerPrefs.h"

namespace Root {
namespace {
engine::PreferenceStore& Store() { return engine::PreferenceStore::Default(); }
}  // namespace

std::string SecurePlayerPrefsUtilModule::EngineKey(std::string_view key) {
    return "ep_" + SecurityPlayerPrefs::MakeHash(key);
}

std::string SecurePlayerPrefsUtilModule::Value(std::string_view key) {
    std::optional<std::string> stored = ReadStoredText(key);
    if (!stored) return {};
    std::optional<std::string> value = SecurityPlayerPrefs::Decipher(*stored);
    return value ? std::move(*value) : std::string();
}

void SecurePlayerPrefsUtilModule::SetString(std::string_view key, std::string_view value) {
    std::string stored = SecurityPlayerPrefs::Encipher(value);
    if (!stored.empty()) Store().SetString(EngineKey(key), stored);
}

void SecurePlayerPrefsUtilModule::SetInt(std::string_view key, int value) {
    SetString(key, engine::NumberText::ToString(static_cast<int32_t>(value)));
}

void SecurePlayerPrefsUtilModule::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

void SecurePlayerPrefsUtilModule::SetFloat(std::string_view key, float value) {
    SetString(key, engine::NumberText::ToString(value));
}

int SecurePlayerPrefsUtilModule::GetInt(std::string_view key, int defaultValue) {
    std::string text = Value(key);
    int32_t value = 0;
    if (text.empty() || !engine::NumberText::TryParse(text, value)) return defaultValue;
    return value;
}

bool SecurePlayerPrefsUtilModule::GetBool(std::string_view key, bool defaultValue) {
    const int value = GetInt(key, -1);
    return value == -1 ? defaultValue : value != 0;
}

float SecurePlayerPrefsUtilModule::GetFloat(std::string_view key, float defaultValue) {
    std::string text = Value(key);
    float value = 0;
    if (text.empty() || !engine::NumberText::TryParse(text, value)) return defaultValue;
    return value;
}

std::string SecurePlayerPrefsUtilModule::GetString(std::string_view key, std::string_view defaultValue) {
    std::string text = Value(key);
    return text.empty() ? std::string(defaultValue) : text;
}

bool SecurePlayerPrefsUtilModule::Save() { return Store().Save(); }

void SecurePlayerPrefsUtilModule::Load(std::function<void()>) {}

bool SecurePlayerPrefsUtilModule::HasKey(std::string_view key) { return !Value(key).empty(); }

std::optional<std::string> SecurePlayerPrefsUtilModule::ReadStoredText(std::string_view key) {
    engine::PreferenceStore& store = Store();
    const std::string engineKey = EngineKey(key);
    if (store.TypeOf(engineKey) != engine::PreferenceStore::ValueType::String) return std::nullopt;
    return store.GetString(engineKey, {});
}

void SecurePlayerPrefsUtilModule::WriteStoredText(std::string_view key, std::string_view text) {
    Store().SetString(EngineKey(key), text);
}

}  // namespace Root
