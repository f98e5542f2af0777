// Whole headless runs of the game on bad files: each gives its clear error or keeps the bad data
// aside, and nothing of the player's progress is lost or reported as saved when it was not.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Settings.h"
#include "scene/GameRun.h"
#include "services/DataController.h"
#include "services/JsonDocumentModule.h"
#include "services/SecurePlayerPrefsModule.h"
#include "services/ServicesReset.h"
#include "state/PlayerSecret.h"

namespace fs = std::filesystem;

namespace {

std::string Deep(int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); }

class GameRunTest : public ::testing::Test {
public:
    void SetUp() override {
        root = fs::temp_directory_path() / ("skirmish-run-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(fs::path(SKIRMISH_SOURCE_DIR) / "assets", Assets(), fs::copy_options::recursive);
        data = root / "data";
        Reset();
    }
    void TearDown() override {
        Quenzo::ResetServicesStateForTests();
        engine::Log::SetConsoleEnabled(true);
        fs::remove_all(root);
    }
    fs::path Assets() const { return root / "assets"; }
    // A new process: everything process-wide back to its start, on the test's assets.
    void Reset() {
        Quenzo::ResetServicesStateForTests();
        engine::Log::SetConsoleEnabled(false);
        engine::Settings::SetAssetsFolder(Assets());
        engine::Settings::SetOverride("analytics_events_file", "off");
    }
    int Run(const fs::path& folder) {
        Reset();
        out.str("");
        err.str("");
        GameRunOptions options;
        options.frames = 10;
        options.dataFolder = folder.string();
        const int status = GameRun::Run(options, out, err);
        Reset();
        return status;
    }
    // The protected store of `folder`, opened as a new process would.
    template <class F>
    void WithStore(const fs::path& folder, F&& use) {
        Reset();
        engine::PreferenceStore::SetDataFolder(folder);
        Root::JsonDocumentModule json;
        Root::SecurePlayerPrefsModule store(json);
        use(store);
        Reset();
    }
    std::optional<Quenzo::PlayerSecret> Record(const fs::path& folder) {
        std::optional<Quenzo::PlayerSecret> record;
        WithStore(folder, [&](Root::IDataService& s) { record = s.TryGetObject<Quenzo::PlayerSecret>("PlayerData"); });
        return record;
    }
    void ReplaceInBaseGameConfig(const std::string& from, const std::string& to) {
        const fs::path file = Assets() / "config" / "BaseGameConfig.json";
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        const size_t at = s.find(from);
        ASSERT_NE(at, std::string::npos);
        s.replace(at, from.size(), to);
        std::ofstream(file, std::ios::trunc) << s;
    }
    static int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

    fs::path root;
    fs::path data;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(GameRunTest, BadFilesGiveTheirClearErrorOrAreKeptAsideAndNothingIsLost) {
    struct Case {
        const char* name;
        std::function<void(GameRunTest&)> prepare;
        int status;
        const char* error;  // in the one line on the error stream; empty: nothing there
        std::function<void(GameRunTest&)> check;
    };
    const std::vector<Case> cases = {
        {"a record nested tens of thousands deep",
         [](GameRunTest& t) {
             t.WithStore(t.data, [](Root::IDataService& s) {
                 s.SetString("PlayerData", R"({"x":)" + Deep(65000) + R"(,"level":7})");
                 ASSERT_TRUE(s.Save());
             });
         },
         GameRun::kExitOk, "",
         [](GameRunTest& t) {
             t.WithStore(t.data, [](Root::IDataService& s) {
                 const std::optional<std::string> kept = s.ReadStoredText(Quenzo::DataController::PLAYER_DATA_BACKUP_KEY);
                 ASSERT_TRUE(kept) << "the unreadable record is kept aside";
                 EXPECT_GT(kept->size(), 65000u);
                 EXPECT_TRUE(s.TryGetObject<Quenzo::PlayerSecret>("PlayerData")) << "a new record was saved";
             });
         }},
        {"an asset nested tens of thousands deep",
         [](GameRunTest& t) { t.ReplaceInBaseGameConfig("\"startGold\": 30,", "\"x\": " + Deep(65000) + ", \"startGold\": 30,"); },
         GameRun::kExitBadAsset, "BaseGameConfig.json: x[0][0][0][0][0][0][0]...: nested deeper than 256 levels", nullptr},
        {"a number beyond the double range",
         [](GameRunTest& t) { t.ReplaceInBaseGameConfig("\"startGold\": 30", "\"startGold\": 1e999"); },
         GameRun::kExitBadAsset, "BaseGameConfig.json: startGold: a number beyond the double range", nullptr},
        {"a setting of the wrong type",
         [](GameRunTest& t) {
             ASSERT_EQ(t.Run(t.data), GameRun::kExitOk);
             std::ofstream(t.data / "settings.json") << R"({"store_pass_phrase": 12345})";
         },
         GameRun::kExitOk, "",
         [](GameRunTest& t) {
             const auto record = t.Record(t.data);
             ASSERT_TRUE(record);
             EXPECT_EQ(record->openAppCount, 2) << "the player did not start over";
         }},
        {"a save that fails on quit",
         [](GameRunTest& t) {
             std::ofstream(t.root / "not-a-folder") << "x";
             t.data = t.root / "not-a-folder" / "data";
         },
         GameRun::kExitSaveFailed, "could not be saved", nullptr},
        {"a prefs.json that is a symbolic link",
         [](GameRunTest& t) {
             ASSERT_EQ(t.Run(t.root / "real"), GameRun::kExitOk);
             fs::create_directories(t.data);
             fs::create_symlink(fs::path("..") / "real" / engine::PreferenceStore::kFileName,
                                t.data / engine::PreferenceStore::kFileName);
         },
         GameRun::kExitOk, "",
         [](GameRunTest& t) {
             EXPECT_TRUE(fs::is_symlink(t.data / engine::PreferenceStore::kFileName)) << "the link stays a link";
             const auto record = t.Record(t.root / "real");
             ASSERT_TRUE(record);
             EXPECT_EQ(record->openAppCount, 2) << "the save went through the link";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.prepare(*this);
        engine::LogCapture log;
        const fs::path folder = data;
        const int status = Run(folder);
        EXPECT_EQ(status, c.status) << err.str();
        if (*c.error) {
            EXPECT_NE(err.str().find(c.error), std::string::npos) << err.str();
            EXPECT_EQ(Lines(err.str()), 1) << err.str();
        } else {
            EXPECT_EQ(err.str(), "");
        }
        if (c.check) c.check(*this);
    }
}

TEST_F(GameRunTest, AWrongTypedSettingIsReportedByItsKey) {
    fs::create_directories(data);
    std::ofstream(data / "settings.json") << R"({"store_pass_phrase": 12345})";
    Reset();
    engine::LogCapture log;
    GameRunOptions options;
    options.frames = 1;
    options.dataFolder = data.string();
    EXPECT_EQ(GameRun::Run(options, out, err), GameRun::kExitOk);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"store_pass_phrase\" is not a string; the default is used"));
    EXPECT_FALSE(log.Contains("12345"));
}

}  // namespace
