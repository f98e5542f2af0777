#pragma once
// Settings: string values by key. Defaults come from assets/settings.json; a user settings file
// (settings.json in the player's data folder) and then environment variables override them:
// key "store_pass_phrase" is read from SKIRMISH_STORE_PASS_PHRASE. Values are never logged.
// Every value in a file is a JSON string; a value of another type is reported with its key and
// left out, so the next source's value (in the end the default) is used.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Settings {
public:
    // The folder the configuration assets are read from: set explicitly, else $SKIRMISH_ASSETS,
    // else the assets/ folder the build was made from, else ./assets.
    static std::filesystem::path AssetsFolder();
    static void SetAssetsFolder(std::filesystem::path folder);

    static std::optional<std::string> Get(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view fallback = {});

    // Tests and tools: a value that beats every other source.
    static void SetOverride(std::string_view key, std::string_view value);
    // Re-reads the files at the next Get.
    static void Reload();
    static void ResetForTests();

    static std::string EnvironmentName(std::string_view key);
};

}  // namespace engine
