// The data controller's developer squad upload wired to the REST clients, end to end: the scene
// signs the developer account in at start, and a won battle PUTs the board to a loopback database.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/EventController.h"
#include "core/GameEvents.h"
#include "core/Pool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "services/AuthRestClient.h"
#include "services/DataController.h"
#include "services/DeveloperUploadRest.h"
#include "services/RestTestServers.h"
#include "services/ServicesTestSupport.h"
#include "state/Game.h"
#include "state/PlayerSecret.h"

using engine::Settings;
using Quenzo::AuthRestClient;
using Quenzo::DataController;
using Quenzo::DeveloperUploadRest;
using resttest::LoopbackServer;
using resttest::SeenLog;
using ::testing::HasSubstr;
using ::testing::Not;
using namespace std::chrono_literals;

namespace {

// Drives a real DataController in a scene against one loopback server that plays both the identity
// service and the database. StartServer has to run before StartScene, because it installs the
// routes and the setting overrides that the sign-in at scene start relies on. From there each step
// is a request followed by Answers, which waits for the network and then runs a frame so the
// controller sees the reply. The server handlers append to the shared logs, and the tests read
// them back through Targets and SeenLog.
class DataControllerUploadTest : public services_test::SceneStoreFixture {
protected:
    void SetUp() override {
        SceneStoreFixture::SetUp();
        engine::WebRequest::ResetForTests();
        RemoteDatabaseRest::DatabaseRestClient::ResetForTests();
        // The factory is static, so it is set before a scene exists; the controller then gets a
        // real REST client with a five second limit on its requests.
        DataController::UploadClientFactory() = [] {
            auto client = std::make_unique<DeveloperUploadRest>();
            client->SetTimeout(5s);
            return client;
        };
    }
    void TearDown() override {
        engine::WebRequest::ResetForTests();
        DataController::ResetForTests();
        RemoteDatabaseRest::DatabaseRestClient::ResetForTests();
        SceneStoreFixture::TearDown();
    }

    // One server for the identity service (answering with `userId`) and the database.
    void StartServer(const std::string& userId) {
        // The user id is captured by value because the handler runs after StartServer has
        // returned, when the caller's string may be gone.
        server.Routes().Post(std::string(AuthRestClient::VERIFY_PASSWORD_PATH),
                             [this, userId](const httplib::Request& req, httplib::Response& res) {
                                 signIns.Record(req);
                                 nlohmann::json j = {{"localId", userId}, {"idToken", "SECRET_TOKEN"}};
                                 res.set_content(j.dump(), "application/json");
                             });
        // The pattern matches any path, so a PUT to a wrong address is still recorded and shows up
        // in the assertions instead of vanishing as a 404.
        server.Routes().Put(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            puts.Record(req);
            std::lock_guard lock(mutex);
            // The raw target keeps the percent escapes and the query, which a decoded path would
            // lose; the address checks depend on both.
            targets.push_back(req.target);
            res.set_content("null", "application/json");
        });
        server.Start();
        Settings::SetOverride(AuthRestClient::SERVICE_URL_SETTING, server.Url());
        // The database root carries a path of its own, so every expected target begins with "/db"
        // and a client that dropped the root's path would fail.
        Settings::SetOverride("dev_database_url", server.Url("/db"));
        Settings::SetOverride("identity_api_key", "SECRET_KEY");
        Settings::SetOverride("dev_account_email", "bot@quenzo.example");
        Settings::SetOverride("dev_account_password", "SECRET_PASSWORD");
    }

    // The auto-play scene: a host with the data controller under it, started by one frame.
    DataController* StartScene() {
        Quenzo::Game* game = Quenzo::Pool::Get<Quenzo::Game>();
        game->isAutoPlay = true;
        game->isCollectFakePvpData = true;
        runtime->BeginLoad();  // the host wakes once its controllers are in place
        auto* host = engine::GameObject::Create("Host");
        host->AddComponent<Quenzo::EventController>();
        auto* data = engine::GameObject::Create("Data", host);
        auto* dc = data->AddComponent<DataController>();
        runtime->EndLoad();
        Frame();
        return dc;
    }

    // The answers arrive; the next frame delivers them, as in play.
    void Answers() {
        ASSERT_TRUE(engine::WebRequest::WaitIdleForTests(20s));
        Frame();
    }

    std::vector<std::string> Targets() {
        // Handlers run on the server's threads, so the list is copied under the lock and the test
        // works on its own snapshot.
        std::lock_guard lock(mutex);
        return targets;
    }

    LoopbackServer server;
    SeenLog signIns;
    SeenLog puts;
    std::mutex mutex;
    std::vector<std::string> targets;
};

TEST_F(DataControllerUploadTest, AWonBattlePutsTheBoardUnderUserLevelAndSession) {
    StartServer("uid-7");
    engine::LogCapture log;
    DataController* dc = StartScene();
    // The sign-in answer has to be delivered before the battle ends, since the upload path needs
    // the user id and token it brings.
    Answers();
    ASSERT_EQ(signIns.Count(), 1u) << log.All();
    EXPECT_EQ(signIns.All()[0].body,
              R"({"email":"bot@quenzo.example","password":"SECRET_PASSWORD","returnSecureToken":true})");
    ASSERT_NE(dc->SessionID(), "Session") << "the sign-in did not come through";
    EXPECT_EQ(dc->SessionID().size(), 18u);

    Quenzo::Events::RaiseGameOver(dc, true);
    Answers();

    const auto requests = puts.All();
    ASSERT_EQ(requests.size(), 1u);
    // The level node is one above GetLevelPlusOffset, so a value of 11 there is stored under "12".
    const int level = dc->GetPlayerSecret()->GetLevelPlusOffset() + 1;
    EXPECT_THAT(Targets(), ::testing::ElementsAre("/db/data/uid-7/" + std::to_string(level) + "/" + dc->SessionID() +
                                                  ".json?auth=SECRET_TOKEN"));
    const auto body = nlohmann::json::parse(requests[0].body);
    ASSERT_TRUE(body.is_array());
    ASSERT_EQ(body.size(), 3u) << "classes, tiers, positions";
    // The third array holds positions, one entry for each of the player's groups.
    EXPECT_EQ(body[2].size(), dc->GetPlayerSecret()->groups.size());
    // The API key, password and token all start with this prefix, so one check covers all three,
    // from scene start to the upload.
    EXPECT_THAT(log.All(), Not(HasSubstr("SECRET_")));

    // A lost battle uploads nothing.
    Quenzo::Events::RaiseGameOver(dc, false);
    Answers();
    // The count is still the one PUT from the won battle.
    EXPECT_EQ(puts.Count(), 1u);
}

TEST_F(DataControllerUploadTest, AHostileUserIdStaysOneNodeUnderData) {
    StartServer("x/../../rules?auth=y");
    DataController* dc = StartScene();
    Answers();
    Quenzo::Events::RaiseGameOver(dc, true);
    Answers();
    const auto all = Targets();
    ASSERT_EQ(all.size(), 1u);
    // rfind with position 0 is a starts-with test. The slashes, '?' and '=' of the id arrive as
    // %2F, %3F and %3D, and the closing '/' shows that the id ends where its segment does.
    EXPECT_EQ(all[0].rfind("/db/data/x%2F..%2F..%2Frules%3Fauth%3Dy/", 0), 0u) << all[0];
}

}  // namespace
