// The game playing itself end to end, as the executable runs it (skirmish --headless --autoplay),
// each run in a process of its own: the level run, its determinism, and the won line-ups' upload to
// loopback servers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/LoopbackServers.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

struct RunResult {
    int status = -1;
    std::string output;  // stdout and stderr
    std::vector<std::string> levelLines;
    std::string hashLine;
    int wins = 0, losses = 0, bonusLosses = 0;
    int finalIndex = -1;
};

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class AutoPlayRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("skirmish-autoplay-run-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    RunResult Run(const std::string& args) {
        RunResult r;
        const std::string command = std::string(SKIRMISH_BINARY) + " --headless --autoplay " + args + " 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return r;
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) r.output.append(buffer, n);
        const int raw = ::pclose(pipe);
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::istringstream lines(r.output);
        std::string line;
        const std::regex summary(R"(autoplay: \d+ level ends, \d+ won, \d+ lost; final level \d+ \(index (\d+)\).*)");
        for (std::smatch m; std::getline(lines, line);) {
            if (line.rfind("level ", 0) == 0) {
                r.levelLines.push_back(line);
                if (line.find(": won") != std::string::npos) ++r.wins;
                if (line.find(": lost") != std::string::npos) ++r.losses;
                if (line.find(": lost (bonus boss)") != std::string::npos) ++r.bonusLosses;
            }
            if (line.rfind("autoplay: final-state hash", 0) == 0) r.hashLine = line;
            if (std::regex_match(line, m, summary)) r.finalIndex = std::stoi(m[1]);
        }
        return r;
    }

    fs::path root;
};

TEST_F(AutoPlayRunTest, ThirtyLevelEndsHoldEveryInvariantAndTheLevelFollowsTheWins) {
    const RunResult r = Run("--seed 1 --levels 30");
    ASSERT_EQ(r.status, 0) << r.output.substr(r.output.size() > 4000 ? r.output.size() - 4000 : 0);
    EXPECT_EQ(r.levelLines.size(), 30u);
    EXPECT_GE(r.wins, 1);
    EXPECT_EQ(r.finalIndex, r.wins + r.bonusLosses);
    EXPECT_THAT(r.output, HasSubstr("autoplay: uploads 0"));
}

TEST_F(AutoPlayRunTest, TwoProcessesOfOneSeedPlayTheSameGame) {
    RunResult runs[2];
    std::string events[2], analytics[2];
    for (int i = 0; i < 2; ++i) {
        const fs::path data = root / ("run" + std::to_string(i));
        runs[i] = Run("--seed 5 --levels 12 --data-dir " + data.string());
        ASSERT_EQ(runs[i].status, 0) << runs[i].output;
        events[i] = ReadFile(data / "events.log");
        analytics[i] = ReadFile(data / "analytics_events.jsonl");
    }
    EXPECT_EQ(runs[0].levelLines.size(), 12u);
    EXPECT_EQ(runs[0].levelLines, runs[1].levelLines);
    EXPECT_FALSE(runs[0].hashLine.empty());
    EXPECT_EQ(runs[0].hashLine, runs[1].hashLine);
    EXPECT_FALSE(events[0].empty());
    EXPECT_EQ(events[0], events[1]);
    EXPECT_FALSE(analytics[0].empty());
    EXPECT_EQ(analytics[0], analytics[1]);
}

// A sign-in server and a database on the loopback interface, with the run's settings pointed at them.
class AutoPlayUploadTest : public AutoPlayRunTest {
protected:
    void StartServer(int signInStatus) {
        server.Routes().Post("/identitytoolkit/v3/relyingparty/verifyPassword",
                             [this, signInStatus](const httplib::Request& req, httplib::Response& res) {
                                 std::lock_guard lock(mutex);
                                 signIns.push_back(req.body);
                                 signInKeys.push_back(req.get_param_value("key"));
                                 res.status = signInStatus;
                                 const nlohmann::json j = {{"localId", "uid-7"}, {"idToken", "SECRET_TOKEN"}};
                                 res.set_content(signInStatus == 200 ? j.dump() : R"({"error":{"code":400}})",
                                                 "application/json");
                             });
        server.Routes().Put(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            puts.push_back({req.target, req.body});
            res.set_content("null", "application/json");
        });
        server.Start();
        data = root / "data";
        fs::create_directories(data);
        const nlohmann::json settings = {{"identity_service_url", server.Url()},
                                         {"dev_database_url", server.Url("/db")},
                                         {"identity_api_key", "SECRET_KEY"},
                                         {"dev_account_email", "bot@quenzo.example"},
                                         {"dev_account_password", "SECRET_PASSWORD"}};
        std::ofstream(data / "settings.json") << settings.dump();
    }

    loopback::LoopbackServer server;
    std::mutex mutex;
    std::vector<std::string> signIns, signInKeys;
    std::vector<std::pair<std::string, std::string>> puts;  // target, body
    fs::path data;
};

TEST_F(AutoPlayUploadTest, EachWinPutsItsBoardOnceUnderUserLevelAndSession) {
    StartServer(200);
    const RunResult r = Run("--seed 1 --levels 4 --upload --data-dir " + data.string());
    server.Stop();
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(signIns.size(), 1u);
    EXPECT_EQ(signIns[0], R"({"email":"bot@quenzo.example","password":"SECRET_PASSWORD","returnSecureToken":true})");
    EXPECT_EQ(signInKeys[0], "SECRET_KEY");
    ASSERT_GE(r.wins, 1);
    ASSERT_EQ(puts.size(), static_cast<size_t>(r.wins)) << "one PUT per win, none per loss";
    EXPECT_THAT(r.output, HasSubstr("autoplay: uploads " + std::to_string(r.wins)));
    // The session is the device clock at the sign-in, which starts at 2024-01-01T09:00.
    const std::regex target(R"(/db/data/uid-7/(\d+)/(2024010109\d{8})\.json\?auth=SECRET_TOKEN)");
    std::vector<std::string> wonLevels, putLevels;
    for (const std::string& line : r.levelLines)
        if (line.find(": won") != std::string::npos) wonLevels.push_back(line.substr(6, line.find(':') - 6));
    std::string session;
    for (const auto& [path, body] : puts) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(path, m, target)) << path;
        putLevels.push_back(m[1]);
        if (session.empty()) session = m[2];
        EXPECT_EQ(m[2], session) << "one session for the run";
        const auto j = nlohmann::json::parse(body);
        ASSERT_TRUE(j.is_array());
        ASSERT_EQ(j.size(), 3u) << "classes, tiers, positions";
        EXPECT_EQ(j[0].size(), j[2].size());
        EXPECT_EQ(j[1].size(), j[2].size());
        EXPECT_FALSE(j[2].empty());
    }
    EXPECT_EQ(putLevels, wonLevels) << "each won level under its shown number";
    for (const char* secret : {"SECRET_TOKEN", "SECRET_KEY", "SECRET_PASSWORD"}) EXPECT_THAT(r.output, Not(HasSubstr(secret)));
}

TEST_F(AutoPlayUploadTest, ARefusedSignInUploadsNothingAllRun) {
    StartServer(400);
    const RunResult r = Run("--seed 1 --levels 3 --upload --data-dir " + data.string());
    server.Stop();
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(signIns.size(), 1u);
    EXPECT_GE(r.wins, 1);
    EXPECT_TRUE(puts.empty());
    EXPECT_THAT(r.output, HasSubstr("autoplay: uploads 0"));
    for (const char* secret : {"SECRET_TOKEN", "SECRET_KEY", "SECRET_PASSWORD"}) EXPECT_THAT(r.output, Not(HasSubstr(secret)));
}

TEST_F(AutoPlayRunTest, WithoutUploadNothingTouchesTheNetwork) {
    loopback::LoopbackServer server;
    int requests = 0;
    std::mutex mutex;
    server.Routes().Post(R"(/.*)", [&](const httplib::Request&, httplib::Response&) {
        std::lock_guard lock(mutex);
        ++requests;
    });
    server.Start();
    const fs::path data = root / "data";
    fs::create_directories(data);
    std::ofstream(data / "settings.json") << nlohmann::json({{"identity_service_url", server.Url()}}).dump();
    const RunResult r = Run("--seed 1 --levels 1 --data-dir " + data.string());
    server.Stop();
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(requests, 0);
}

}  // namespace
