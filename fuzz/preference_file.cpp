// The preference file loader: any file content opens (keeping what it can, setting the file
// aside otherwise), never crashes; what is then saved reads back equal.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "engine/PreferenceStore.h"

namespace {
std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
        auto f = std::filesystem::temp_directory_path() / ("skirmish-fuzz-prefs-" + std::to_string(::getpid()));
        std::filesystem::create_directories(f);
        return f;
    }();
    return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::filesystem::path file = Folder() / "prefs.json";
    std::error_code ec;
    // Empties the whole folder, not just prefs.json, so files left by an earlier input cannot
    // affect this one. Errors go to ec and are ignored.
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec)) std::filesystem::remove(entry.path(), ec);
    {
        // The inner block closes the stream, so the content is written out before the store opens
        // the file.
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::vector<std::string> keys;
    std::vector<std::string> values;
    {
        engine::PreferenceStore store(file);
        // Puts the raw input in as a value too, so the save has to cope with arbitrary bytes.
        store.SetString("fuzz.marker", fuzz::Text(data, size));
        fuzz::Require(store.Save(), "a store saves");
        // Each entry is noted as its type and what all three getters return, so a value that
        // changes type on the way through the file is caught as well.
        for (const std::string& k : store.Keys()) {
            keys.push_back(k);
            values.push_back(std::to_string(static_cast<int>(*store.TypeOf(k))) + ":" + store.GetString(k) + ":" +
                             std::to_string(store.GetInt(k)) + ":" + std::to_string(store.GetFloat(k)));
        }
    }
    engine::PreferenceStore reopened(file);
    // Equal lists also make the loop below sound: each key exists in the reopened store, so TypeOf
    // has a value to dereference.
    fuzz::Require(reopened.Keys() == keys, "the saved keys read back in order");
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string& k = keys[i];
        const std::string v = std::to_string(static_cast<int>(*reopened.TypeOf(k))) + ":" + reopened.GetString(k) + ":" +
                              std::to_string(reopened.GetInt(k)) + ":" + std::to_string(reopened.GetFloat(k));
        fuzz::Require(v == values[i], "the saved values read back equal");
    }
    // Loading what was just saved must not count as a change.
    fuzz::Require(!reopened.HasUnsavedChanges(), "a saved file opens clean");
    return 0;
}
