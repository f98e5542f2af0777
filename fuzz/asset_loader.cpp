// The configuration asset loaders: any text gives the asset or an AssetError naming the file,
// never a crash or another exception.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "state/BaseGameConfig.h"
#include "state/RewardConfig.h"
#include "state/SkarvelTimeConfig.h"

namespace {
template <class T>
void ReadAs(const nlohmann::ordered_json& json) {
    T value;
    try {
        engine::AssetNode("fuzz.json", json).ReadTo(value);
    } catch (const engine::AssetError& e) {
        fuzz::Require(!e.File().empty(), "an asset error names its file");
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    static const bool once = [] {
        // Names of other assets resolve in an empty folder: they fail as errors, no file is read.
        auto folder = std::filesystem::temp_directory_path() / "skirmish-fuzz-assets-empty";
        std::filesystem::create_directories(folder);
        engine::Settings::SetAssetsFolder(folder);
        return true;
    }();
    (void)once;
    nlohmann::ordered_json json;
    try {
        json = engine::Resources::ParseJson(fuzz::Text(data, size), "fuzz.json");
    } catch (const engine::AssetError& e) {
        fuzz::Require(e.File() == "fuzz.json", "a parse error names its file");
        return 0;
    }
    if (!json.is_object()) return 0;
    ReadAs<BaseGameConfig>(json);
    ReadAs<Quenzo::RewardConfig>(json);
    ReadAs<SkarvelTimeConfig>(json);
    engine::Resources::ClearCache();
    return 0;
}
