/*
 * Forwards typed reads and writes to the engine's default store, which is looked up again on each
 * call, so the module caches no values and sees changes made to that store elsewhere. Numbers and
 * strings pass through as given, while bools are mapped to ints.
 */
#include "services/PlayerPrefsModule.h"

#include "engine/PreferenceStore.h"

namespace Root {
namespace {
engine::PreferenceStore& Store() { return engine::PreferenceStore::Default(); }
}  // namespace

void PlayerPrefsModule::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }

void PlayerPrefsModule::SetBool(std::string_view key, bool value) { Store().SetInt(key, value ? 1 : 0); }

void PlayerPrefsModule::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }

void PlayerPrefsModule::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }

int PlayerPrefsModule::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }

bool PlayerPrefsModule::GetBool(std::string_view key, bool defaultValue) {
    const int value = Store().GetInt(key, -1);
    // Any int other than -1 and 0 counts as true: a stored 2 reads as true and 0 as false, while a
    // missing key with default true gives true.
    return value == -1 ? defaultValue : value != 0;
}

float PlayerPrefsModule::GetFloat(std::string_view key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}

std::string PlayerPrefsModule::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}

bool PlayerPrefsModule::Save() { return Store().Save(); }

void PlayerPrefsModule::Load(std::function<void()>) {}

bool PlayerPrefsModule::HasKey(std::string_view key) { return Store().HasKey(key); }

std::optional<std::string> PlayerPrefsModule::ReadStoredText(std::string_view key) {
    engine::PreferenceStore& store = Store();
    // The type test separates a stored empty string, returned as an empty text, from a key the
    // store does not report as a string, which gives nullopt. GetString with its empty default
    // could not tell the two apart.
    if (store.TypeOf(key) != engine::PreferenceStore::ValueType::String) return std::nullopt;
    return store.GetString(key, {});
}

void PlayerPrefsModule::WriteStoredText(std::string_view key, std::string_view text) { Store().SetString(key, text); }

}  // namespace Root
