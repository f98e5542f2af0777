/*
 * Forwards each value operation to the static SecurityPlayerPrefs functions, so the derived keys
 * and the store behind them are shared with other users of that class and this module holds no
 * value itself. Booleans have no form of their own there and travel as integers through SetInt and
 * GetInt. Writing and Save are separate calls, and only Save reports a result.
 */
#include "services/SecurePlayerPrefsModule.h"

#include "services/SecurityPlayerPrefs.h"

namespace Root {

void SecurePlayerPrefsModule::SetInt(std::string_view key, int value) { SecurityPlayerPrefs::SetInt(key, value); }

void SecurePlayerPrefsModule::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

void SecurePlayerPrefsModule::SetFloat(std::string_view key, float value) { SecurityPlayerPrefs::SetFloat(key, value); }

void SecurePlayerPrefsModule::SetString(std::string_view key, std::string_view value) {
    SecurityPlayerPrefs::SetString(key, value);
}

int SecurePlayerPrefsModule::GetInt(std::string_view key, int defaultValue) {
    return SecurityPlayerPrefs::GetInt(key, defaultValue);
}

bool SecurePlayerPrefsModule::GetBool(std::string_view key, bool defaultValue) {
    // SetBool writes only 0 or 1, which leaves -1 free to mean that nothing readable is stored: 1
    // gives true, 0 gives false, and -1 gives defaultValue.
    const int value = GetInt(key, -1);
    return value == -1 ? defaultValue : value != 0;
}

float SecurePlayerPrefsModule::GetFloat(std::string_view key, float defaultValue) {
    return SecurityPlayerPrefs::GetFloat(key, defaultValue);
}

std::string SecurePlayerPrefsModule::GetString(std::string_view key, std::string_view defaultValue) {
    return SecurityPlayerPrefs::GetString(key, defaultValue);
}

bool SecurePlayerPrefsModule::Save() { return SecurityPlayerPrefs::Save(); }

void SecurePlayerPrefsModule::Load(std::function<void()>) {}

bool SecurePlayerPrefsModule::HasKey(std::string_view key) { return SecurityPlayerPrefs::HasKey(key); }

std::optional<std::string> SecurePlayerPrefsModule::ReadStoredText(std::string_view key) {
    return SecurityPlayerPrefs::GetStoredText(key);
}

void SecurePlayerPrefsModule::WriteStoredText(std::string_view key, std::string_view text) {
    SecurityPlayerPrefs::SetStoredText(key, text);
}

}  // namespace Root
