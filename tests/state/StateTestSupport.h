#pragma once
// Shared set-up of the state tests: every process-wide registry reset, a fresh asset cache, the
// system clock, and helpers for asset folders in a temporary directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <memory>
#include <string>
#include <vector>

#include "core/ProcessReset.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "engine/WallClock.h"
#include "state/ClassTierData.h"
#include "state/Game.h"

class StateTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override {
        Reset();
        if (!m_TempDir.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(m_TempDir, ec);
        }
    }

    static void Reset() {
        Quenzo::ResetProcessStateForTests();
        Quenzo::Game::ResetForTests();
        engine::Resources::ResetForTests();
        engine::WallClock::ResetForTests();
        // Draws log a line each; failures still show what the captures hold.
        engine::Log::SetConsoleEnabled(false);
    }

    static std::filesystem::path ShippedAssets() { return std::filesystem::path(SKIRMISH_SOURCE_DIR) / "assets"; }
    static std::filesystem::path Fixtures() {
        return std::filesystem::path(SKIRMISH_SOURCE_DIR) / "tests" / "state" / "fixtures";
    }

    // An empty assets folder of this test, made the current one.
    std::filesystem::path UseTempAssets() {
        if (m_TempDir.empty()) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            m_TempDir = std::filesystem::temp_directory_path() /
                        ("skirmish-state-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                         std::to_string(::getpid()));
            std::filesystem::remove_all(m_TempDir);
            std::filesystem::create_directories(m_TempDir);
        }
        engine::Settings::SetAssetsFolder(m_TempDir);
        engine::Resources::ClearCache();
        return m_TempDir;
    }
    // A copy of the shipped assets in this test's folder, made the current one.
    std::filesystem::path UseCopyOfShippedAssets() {
        const auto dir = UseTempAssets();
        std::filesystem::copy(ShippedAssets(), dir, std::filesystem::copy_options::recursive |
                                                        std::filesystem::copy_options::overwrite_existing);
        return dir;
    }

    static void WriteFile(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out << text;
    }
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // A broken copy of one asset file: the first `from` replaced by `to` breaks `field`.
    struct BrokenCopy {
        const char* file;
        const char* from;
        const char* to;
        const char* field;
    };
    // In the copy of the assets at `dir`, breaks the file, expects `load` to throw an AssetError that
    // names the file and the field, and puts the file back.
    template <class Load>
    static void ExpectBrokenCopyFails(const std::filesystem::path& dir, const BrokenCopy& broken, Load&& load) {
        const auto [file, from, to, field] = broken;
        SCOPED_TRACE(std::string(file) + ": " + to);
        const auto path = dir / file;
        const std::string original = ReadFile(path);
        std::string text = original;
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << "the shipped file changed; update the case";
        text.replace(at, std::string(from).size(), to);
        WriteFile(path, text);
        engine::Resources::ClearCache();
        try {
            load();
            ADD_FAILURE() << "loaded";
        } catch (const engine::AssetError& e) {
            EXPECT_EQ(e.File(), path.string()) << e.what();
            EXPECT_EQ(e.Field(), field) << e.what();
        }
        WriteFile(path, original);
    }

    // A class table entry with one Tier1 row.
    static std::shared_ptr<Quenzo::ClassTierData> MakeClass(CharacterClass c, int weight, int unlockLevel) {
        auto data = std::make_shared<Quenzo::ClassTierData>();
        data->unitClass = c;
        data->weight = weight;
        data->unlockLevel = unlockLevel;
        auto row = std::make_shared<UnitValueConfig>();
        row->unitCount = 1;
        data->tierConfig.push_back(row);
        return data;
    }

private:
    std::filesystem::path m_TempDir;
};
