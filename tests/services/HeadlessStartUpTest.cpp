// Starts the game's services headless over a temporary data folder, each start in a new process
// (this test binary run again for one test): the first start saves a new player, a second start
// reads it back, a negative balance is restored, and a debug reset writes nothing.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/EventController.h"
#include "core/GameEvents.h"
#include "core/Pool.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "services/DataController.h"
#include "services/HubTestSupport.h"
#include "services/JsonDocumentModule.h"
#include "services/SecurePlayerPrefsModule.h"
#include "services/ServicesController.h"
#include "state/ConfigAssets.h"
#include "state/Game.h"
#include "state/PlayerSecret.h"

extern char** environ;

namespace {

constexpr const char* kFolderVariable = "SKIRMISH_STARTUP_TEST_FOLDER";
constexpr const char* kModeVariable = "SKIRMISH_STARTUP_TEST_MODE";
const std::filesystem::path kAssets = std::filesystem::path(SKIRMISH_SOURCE_DIR) / "assets";

// Runs this binary again for the one child test; returns its exit status (-1 when it did not
// exit normally).
int RunStartInNewProcess(const std::filesystem::path& folder, const std::string& mode) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string(kFolderVariable) + "=" + folder.string());
    env.push_back(std::string(kModeVariable) + "=" + mode);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=StartUpChild.RunOneStart";
    std::string brief = "--gtest_brief=1";
    char* argv[] = {exe.data(), filter.data(), brief.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Board(const Quenzo::PlayerSecret& p) {
    std::vector<std::string> out;
    for (const auto& g : p.groups)
        out.push_back(std::to_string(static_cast<int>(g->unitClass)) + "/" + std::to_string(static_cast<int>(g->unitTier)) +
                      "@" + std::to_string(g->position));
    return out;
}

}  // namespace

// One start of the game's services, as a separate process: the scene of the data controller,
// the hub and a listener; one level set-up. The process ends without a pause or quit, so only the
// level set-up's save can have written the record (except in the debug-reset mode, which pauses
// and quits).
TEST(StartUpChild, RunOneStart) {
    const char* folder = std::getenv(kFolderVariable);
    if (!folder) GTEST_SKIP() << "started by HeadlessStartUp only";
    const std::string mode = std::getenv(kModeVariable) ? std::getenv(kModeVariable) : "";
    services_test::ResetAll(folder, kAssets);

    engine::Runtime runtime;
    std::vector<std::string> log;
    runtime.BeginLoad();
    auto* host = engine::GameObject::Create("Host");
    host->AddComponent<Quenzo::EventController>();
    auto* dc = engine::GameObject::Create("DataController", host)->AddComponent<Quenzo::DataController>();
    dc->SetGameConfig(Quenzo::ConfigAssets::LoadBaseGameConfig());
    dc->SetRewardConfig(Quenzo::ConfigAssets::LoadRewardConfig());
    dc->SetGameOverTextConfig(Quenzo::ConfigAssets::LoadGameOverTextConfig());
    dc->SetSkarvelTimeConfig(Quenzo::ConfigAssets::LoadSkarvelTimeConfig());
    dc->SetGameResources(Quenzo::ConfigAssets::LoadGameResources());
    engine::GameObject::Create("ServicesController", host)->AddComponent<Quenzo::ServicesController>();
    engine::GameObject::Create("Listener", host)->AddComponent<services_test::Recorder>("A", &log);
    runtime.EndLoad();
    runtime.Step(1.0f / 60.0f);

    if (mode == "debugreset") Quenzo::Pool::Get<Quenzo::Game>()->isDebugReset = true;
    // The level set-up as the battle flow raises it.
    log.clear();
    log.push_back("begin level set-up");
    Quenzo::EventController::RaiseEvent(Quenzo::GameEvent::INIT_LEVEL);
    log.push_back("end level set-up");
    Quenzo::EventController::RaiseEvent(Quenzo::GameEvent::SPAWN_UNITS);
    EXPECT_EQ(log, (std::vector<std::string>{"begin level set-up", "GamePlay.UPDATE_TIME_SERVER", "GamePlay.INIT_LEVEL",
                                             "end level set-up", "GamePlay.SPAWN_UNITS"}));
    runtime.StepFor(1.5f);
    if (mode == "debugreset") {
        dc->GetPlayerSecret()->level = 77;
        runtime.Pause(true);
        runtime.Quit();
    }
}

class HeadlessStartUp : public services_test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // Read the record with the same settings as the started processes.
        services_test::ResetAll(DataFolder(), kAssets);
    }
    // The stored record, read in this process from the file as it is now.
    std::optional<Quenzo::PlayerSecret> Stored() {
        Restart();
        Root::JsonDocumentModule json;
        Root::SecurePlayerPrefsModule secure(json);
        return secure.TryGetObject<Quenzo::PlayerSecret>(Quenzo::DataController::PLAYER_DATA_KEY);
    }
};

TEST_F(HeadlessStartUp, RecordSurvivesNewProcesses) {
    // The board a new player gets from the shipped configuration.
    std::shared_ptr<BaseGameConfig> config = Quenzo::ConfigAssets::LoadBaseGameConfig();
    std::vector<std::string> expectedBoard;
    std::vector<int> taken;
    for (const auto& g : config->defaultGroups) {
        expectedBoard.push_back(std::to_string(static_cast<int>(g.unitClass)) + "/" +
                                std::to_string(static_cast<int>(g.unitTier)) + "@" + std::to_string(g.position));
        taken.push_back(g.position);
    }
    std::vector<int> unlock;
    ASSERT_TRUE(BaseGameConfig::TryParsePositions(config->defaultUnlockGroups, unlock));
    for (int p : unlock)
        if (std::find(taken.begin(), taken.end(), p) == taken.end()) expectedBoard.push_back("100/0@" + std::to_string(p));
    ASSERT_EQ(config->startGold, 30);

    // First start.
    ASSERT_EQ(RunStartInNewProcess(DataFolder(), "normal"), 0);
    std::optional<Quenzo::PlayerSecret> first = Stored();
    ASSERT_TRUE(first);
    EXPECT_EQ(Board(*first), expectedBoard);
    EXPECT_EQ(first->safeMoney->GetValue(), 30);
    EXPECT_EQ(first->openAppCount, 1);
    EXPECT_EQ(first->version, 20190927);
    EXPECT_EQ(first->currentUnitCount, config->startNumberAlly);

    // Second start of a new process reads the same record back.
    ASSERT_EQ(RunStartInNewProcess(DataFolder(), "normal"), 0);
    std::optional<Quenzo::PlayerSecret> second = Stored();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->openAppCount, 2);
    EXPECT_EQ(Board(*second), expectedBoard);
    EXPECT_EQ(second->firstOpenApp, first->firstOpenApp);

    // A negative balance loads as the start gold.
    {
        Restart();
        Root::JsonDocumentModule json;
        Root::SecurePlayerPrefsModule secure(json);
        second->safeMoney->SetValue(-250);
        secure.SetObject(Quenzo::DataController::PLAYER_DATA_KEY, *second);
        ASSERT_TRUE(secure.Save());
    }
    ASSERT_EQ(RunStartInNewProcess(DataFolder(), "normal"), 0);
    std::optional<Quenzo::PlayerSecret> third = Stored();
    ASSERT_TRUE(third);
    EXPECT_EQ(third->safeMoney->GetValue(), 30);
    EXPECT_EQ(third->openAppCount, 3);

    // With the debug reset set, nothing is written: not at the level set-up, pause or quit.
    const std::string before = ReadBytes(PrefsFile());
    ASSERT_EQ(RunStartInNewProcess(DataFolder(), "debugreset"), 0);
    EXPECT_EQ(ReadBytes(PrefsFile()), before);
}
