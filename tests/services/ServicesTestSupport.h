#pragma once
// Shared set-up of the services tests: a fresh data folder for the engine's default preference
// store, every process-wide registry reset, and the cipher derived again from the current
// settings. The assets folder points at an empty folder, so only built-in defaults and the
// overrides a test sets apply.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/ProcessReset.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Settings.h"
#include "engine/WallClock.h"
#include "services/DataController.h"
#include "services/ModuleController.h"
#include "services/SecurityPlayerPrefs.h"
#include "services/ServicesController.h"
#include "state/PlayerSecret.h"

namespace services_test {

class TempFolder {
public:
    TempFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "services-test-XXXXXX").string();
        if (::mkdtemp(tmpl.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        m_Path = tmpl;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_Path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

// Everything process-wide that the services touch, back to its start-up state.
inline void ResetAll(const std::filesystem::path& dataFolder, const std::filesystem::path& assetsFolder) {
    Quenzo::ResetProcessStateForTests();
    Quenzo::ServicesController::ResetForTests();
    Quenzo::DataController::ResetForTests();
    QuenzoModules::ModuleController::ResetForTests();
    Root::SecurityPlayerPrefs::ResetForTests();
    engine::PreferenceStore::ResetForTests();
    engine::WallClock::ResetForTests();
    engine::Resources::ClearCache();
    engine::Log::SetConsoleEnabled(false);
    if (!dataFolder.empty()) engine::PreferenceStore::SetDataFolder(dataFolder);
    if (!assetsFolder.empty()) engine::Settings::SetAssetsFolder(assetsFolder);
}

// A test with its own data folder (and an empty assets folder), no runtime.
class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(data.Path() / "data");
        std::filesystem::create_directories(data.Path() / "assets");
        ResetAll(DataFolder(), data.Path() / "assets");
    }
    void TearDown() override {
        ResetAll({}, {});
        engine::Log::SetConsoleEnabled(true);
    }
    std::filesystem::path DataFolder() const { return data.Path() / "data"; }
    std::filesystem::path PrefsFile() const { return DataFolder() / engine::PreferenceStore::kFileName; }
    // Simulates a new process: the default store and the derived keys are dropped (unsaved
    // changes lost) and opened again from disk at next use.
    void Restart() {
        engine::PreferenceStore::ResetForTests();
        Root::SecurityPlayerPrefs::ResetForTests();
        engine::PreferenceStore::SetDataFolder(DataFolder());
    }

    // The player record as saved on disk, read through a store of its own; none when absent.
    std::optional<Quenzo::PlayerSecret> StoredPlayerRecord() const {
        engine::PreferenceStore disk(PrefsFile());
        const std::string key = Root::SecurityPlayerPrefs::EngineKey(Quenzo::DataController::PLAYER_DATA_KEY);
        if (!disk.HasKey(key)) return std::nullopt;
        std::optional<std::string> text = Root::SecurityPlayerPrefs::Decipher(disk.GetString(key));
        if (!text) return std::nullopt;
        return Quenzo::PlayerSecret::FromJsonText(*text);
    }

    TempFolder data;
};

// StoreFixture plus a runtime on a manual clock.
class SceneStoreFixture : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        runtime = std::make_unique<engine::Runtime>();
    }
    void TearDown() override {
        runtime.reset();
        StoreFixture::TearDown();
    }
    void Frame(float seconds = 1.0f / 60.0f) { runtime->Step(seconds); }

    std::unique_ptr<engine::Runtime> runtime;
};

}  // namespace services_test
