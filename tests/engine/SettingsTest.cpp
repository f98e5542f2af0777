/*
 * Checks where Settings takes a value from: an override wins over the environment variable, that
 * over settings.json, and the caller's default comes last. Settings keeps static state, so the
 * fixture resets it on both sides of a test and points it at a temporary folder; Write replaces
 * the file and reloads it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/Settings.h"

using engine::Settings;

namespace {
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side out of each other's folder.
        dir = std::filesystem::temp_directory_path() / ("skirmish-settings-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        Settings::ResetForTests();
        Settings::SetAssetsFolder(dir);
    }
    void TearDown() override {
        Settings::ResetForTests();
        ::unsetenv("SKIRMISH_API_KEY");
        std::filesystem::remove_all(dir);
    }
    void Write(const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Reload reads it.
        std::ofstream(dir / "settings.json") << text;
        Settings::Reload();
    }
    std::filesystem::path dir;
};
}  // namespace

TEST_F(SettingsTest, DefaultsThenEnvironmentThenOverrides) {
    Write(R"({"api_key": "from-file", "count": "3"})");
    EXPECT_EQ(Settings::GetString("api_key", "fallback"), "from-file");
    EXPECT_EQ(Settings::GetString("count"), "3");
    EXPECT_EQ(Settings::GetString("missing", "fallback"), "fallback");
    ::setenv("SKIRMISH_API_KEY", "from-env", 1);
    EXPECT_EQ(Settings::GetString("api_key"), "from-env");
    Settings::SetOverride("api_key", "forced");
    EXPECT_EQ(Settings::GetString("api_key"), "forced");
    // The key gets a prefix and upper case, and both dot and dash become underscores.
    EXPECT_EQ(Settings::EnvironmentName("store.pass-phrase"), "SKIRMISH_STORE_PASS_PHRASE");
}

TEST_F(SettingsTest, ABrokenFileIsIgnoredWithoutShowingItsValues) {
    engine::LogCapture log;
    Write(R"({"secret": "hunter2", "bad": {"nested": true}})");
    EXPECT_EQ(Settings::GetString("secret"), "hunter2");
    EXPECT_FALSE(Settings::Get("bad"));
    EXPECT_FALSE(log.Contains("hunter2"));
    Write("not json at all");
    // A reload that cannot be parsed also drops the values read before.
    EXPECT_EQ(Settings::GetString("secret", "fallback"), "fallback");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "settings.json"));
}

TEST_F(SettingsTest, AValueOfTheWrongTypeIsReportedByKeyAndTheDefaultIsUsed) {
    for (const char* value : {"12345", "true", "1.5", "null", "[\"a\"]"}) {
        SCOPED_TRACE(value);
        // A fresh capture per value, so a warning from an earlier round cannot satisfy this one.
        engine::LogCapture log;
        Write(std::string(R"({"store_pass_phrase": )") + value + R"(, "name": "kept"})");
        EXPECT_EQ(Settings::GetString("store_pass_phrase", "the default"), "the default");
        EXPECT_EQ(Settings::GetString("name"), "kept");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"store_pass_phrase\" is not a string; the default is used"));
        EXPECT_FALSE(log.Contains(value));
    }
}
