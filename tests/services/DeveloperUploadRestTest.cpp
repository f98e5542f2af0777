// The developer squad upload over the REST clients, against one loopback server that plays both
// the identity service and the realtime database.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "services/AuthRestClient.h"
#include "services/DeveloperUploadRest.h"
#include "services/RestTestServers.h"

using engine::Settings;
using Quenzo::AuthRestClient;
using Quenzo::DeveloperUploadRest;
using resttest::LoopbackServer;
using resttest::SeenLog;
using resttest::Settle;
using ::testing::HasSubstr;
using ::testing::Not;
using namespace std::chrono_literals;

namespace {

// Exercises the developer upload client through its whole sequence: LoginEmail, then OpenDatabase,
// then Put with a list of node names and a JSON body. OpenDatabase gives a database only after a
// successful sign-in, and Put sends nothing without one. The fixture's server answers the sign-in
// and records the PUTs, whose raw targets show the final address and token. The tests also check
// that credentials stay out of the log.
constexpr const char* kSquad = R"({"classes":[1,2],"tiers":[0,3],"positions":[4,5]})";

class DeveloperUploadRestTest : public resttest::RestFixture {
protected:
    void SetUp() override {
        RestFixture::SetUp();
        Settings::SetOverride("identity_api_key", "SECRET_KEY");
    }

    // Identity service answering with `userId` and "SECRET_TOKEN"; database PUTs recorded with
    // their raw targets.
    void StartServer(const std::string& userId) {
        // The id is copied into the handler, which outlives this call.
        server.Routes().Post(std::string(AuthRestClient::VERIFY_PASSWORD_PATH),
                             [userId](const httplib::Request&, httplib::Response& res) {
                                 nlohmann::json j = {{"localId", userId}, {"idToken", "SECRET_TOKEN"}};
                                 res.set_content(j.dump(), "application/json");
                             });
        server.Routes().Put(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            puts.Record(req);
            {
                // This handler fills the list on a server thread while Targets reads it from the
                // test, so both take the same lock.
                std::lock_guard lock(mutex);
                targets.push_back(req.target);
            }
            // Echoes the JSON back, so the client gets a non-empty answer to its PUT.
            res.set_content(req.body, "application/json");
        });
        server.Start();
        Settings::SetOverride(AuthRestClient::SERVICE_URL_SETTING, server.Url());
        Settings::SetOverride("dev_database_url", server.Url("/db"));
    }

    // Signs in and opens the database, the way the data controller does.
    void SignIn(DeveloperUploadRest& client) {
        // A list instead of a flag, so that a callback that never runs or runs twice fails the
        // check just as a false result does.
        std::vector<bool> results;
        client.LoginEmail("bot@quenzo.example", "SECRET_PASSWORD", [&](bool ok) { results.push_back(ok); });
        Settle();
        ASSERT_EQ(results, std::vector<bool>{true});
        client.OpenDatabase();
        ASSERT_TRUE(client.HasDatabase());
    }

    std::vector<std::string> Targets() {
        std::lock_guard lock(mutex);
        return targets;
    }

    LoopbackServer server;
    SeenLog puts;
    std::mutex mutex;
    std::vector<std::string> targets;
};

TEST_F(DeveloperUploadRestTest, TheSquadPutReachesDataUserLevelSession) {
    StartServer("uid-7");
    // Capturing starts before the client exists, so the final check covers the sign-in as well as
    // the PUT.
    engine::LogCapture log;
    DeveloperUploadRest client;
    EXPECT_FALSE(client.HasDatabase());
    SignIn(client);
    EXPECT_TRUE(client.IsLogin());
    EXPECT_EQ(client.UserId(), "uid-7");

    // Each name becomes one path segment in the order given, here data, user id, level and
    // session.
    client.Put({"data", client.UserId(), "12", "202401021504050607"}, kSquad);
    Settle();

    const auto requests = puts.All();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "PUT");
    EXPECT_EQ(requests[0].contentType, "application/json");
    EXPECT_EQ(requests[0].body, kSquad);
    EXPECT_THAT(Targets(), ::testing::ElementsAre("/db/data/uid-7/12/202401021504050607.json?auth=SECRET_TOKEN"));
    EXPECT_THAT(log.All(), Not(HasSubstr("SECRET_")));
}

TEST_F(DeveloperUploadRestTest, AUserIdFromTheAnswerCannotEscapeItsNode) {
    StartServer("../../rules?auth=x#y/z");
    DeveloperUploadRest client;
    SignIn(client);
    client.Put({"data", client.UserId(), "12", "Session"}, kSquad);
    Settle();
    // The whole id stays one segment between "data" and "12". Its dots are left alone because ".."
    // is only part of the name here, while '/', '?', '=' and '#' are escaped.
    EXPECT_THAT(Targets(), ::testing::ElementsAre("/db/data/..%2F..%2Frules%3Fauth%3Dx%23y%2Fz/12/Session.json?auth=SECRET_TOKEN"));
}

TEST_F(DeveloperUploadRestTest, NothingIsSentWithoutASignInOrWithAnEmptyNodeName) {
    StartServer("uid-7");
    engine::LogCapture log;
    DeveloperUploadRest client;
    client.OpenDatabase();  // not signed in
    EXPECT_FALSE(client.HasDatabase());
    // With no database open this PUT is dropped, and it is not held back for the sign-in that
    // follows on the same client.
    client.Put({"data", "uid", "1", "s"}, kSquad);

    SignIn(client);
    client.Put({"data", "", "1", "s"}, kSquad);  // an empty user id has no node
    // An empty list of names would address the root itself, so it is refused like an empty name.
    client.Put({}, kSquad);
    Settle();
    // Covers all three attempts: before the sign-in, with an empty name and with no names.
    EXPECT_EQ(puts.Count(), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "nothing sent"));
}

TEST_F(DeveloperUploadRestTest, AFailedPutIsLoggedWithoutItsQuery) {
    StartServer("uid-7");
    DeveloperUploadRest client;
    SignIn(client);
    // The server stops only after the sign-in, so the PUT has a valid address and token and fails
    // purely on the connection.
    server.Stop();  // the database is gone

    engine::LogCapture log;
    // Shortens the request limit well below the five seconds that Settle allows, so the failure is
    // reported within the wait.
    client.SetTimeout(500ms);
    client.Put({"data", "uid-7", "1", "s"}, kSquad);
    Settle(5s);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "developer upload: PUT "));
    // The path stays in the message to show which node failed; the "?auth=" part after it holds
    // the token and must not appear.
    EXPECT_TRUE(log.Contains("/db/data/uid-7/1/s.json"));
    EXPECT_THAT(log.All(), Not(HasSubstr("SECRET_")));
}

}  // namespace
