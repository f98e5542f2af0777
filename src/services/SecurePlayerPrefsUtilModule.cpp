/*
 * Keeps enciphered values in the default preference store under engine keys of its own, marked by
 * a prefix. Writers turn a value into text, and SetString enciphers it and stores it under
 * EngineKey; readers pass the same engine key to the shared SecurityPlayerPrefs functions ending
 * in At. The cipher keys are therefore those of SecurityPlayerPrefs, while the names do not depend
 * on them.
 */
#include "services/SecurePlayerPrefsUtilModule.h"

#include "engine/NumberText.h"
#include "engine/PreferenceStore.h"
#include "services/SecurityPlayerPrefs.h"

namespace Root {
namespace {
engine::PreferenceStore& Store() { return engine::PreferenceStore::Default(); }
}  // namespace

// Every access has to go through this name, or reads and writes would miss each other. It is 35
// characters long: the 3 of the prefix and 32 of the hash.
std::string SecurePlayerPrefsUtilModule::EngineKey(std::string_view key) {
    return "ep_" + SecurityPlayerPrefs::MakeHash(key);
}

void SecurePlayerPrefsUtilModule::SetString(std::string_view key, std::string_view value) {
    std::string stored = SecurityPlayerPrefs::Encipher(value);
    // An empty result means that enciphering failed. Nothing is written then, and an earlier entry
    // stays as it was.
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
    return SecurityPlayerPrefs::IntAt(EngineKey(key), defaultValue);
}

bool SecurePlayerPrefsUtilModule::GetBool(std::string_view key, bool defaultValue) {
    // A stored integer of -1 would read as absent here, so -1 must not become a boolean's stored
    // form.
    const int value = GetInt(key, -1);
    return value == -1 ? defaultValue : value != 0;
}

float SecurePlayerPrefsUtilModule::GetFloat(std::string_view key, float defaultValue) {
    return SecurityPlayerPrefs::FloatAt(EngineKey(key), defaultValue);
}

std::string SecurePlayerPrefsUtilModule::GetString(std::string_view key, std::string_view defaultValue) {
    return SecurityPlayerPrefs::StringAt(EngineKey(key), defaultValue);
}

bool SecurePlayerPrefsUtilModule::Save() { return Store().Save(); }

void SecurePlayerPrefsUtilModule::Load(std::function<void()>) {}

bool SecurePlayerPrefsUtilModule::HasKey(std::string_view key) { return !SecurityPlayerPrefs::ValueAt(EngineKey(key)).empty(); }

std::optional<std::string> SecurePlayerPrefsUtilModule::ReadStoredText(std::string_view key) {
    return SecurityPlayerPrefs::StoredTextAt(EngineKey(key));
}

void SecurePlayerPrefsUtilModule::WriteStoredText(std::string_view key, std::string_view text) {
    // The text is stored as given, without enciphering, so it must already be in the stored form
    // to be readable later.
    Store().SetString(EngineKey(key), text);
}

}  // namespace Root
