// The sign-in client against a loopback identity service.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "services/AuthRestClient.h"
#include "services/AuthRestData.h"
#include "services/RestTestServers.h"

using engine::LogCapture;
using engine::Settings;
using Quenzo::AuthRestClient;
using Quenzo::LoginResponseData;
using resttest::LoopbackServer;
using resttest::RawServer;
using resttest::SeenLog;
using resttest::Settle;
using ::testing::HasSubstr;
using ::testing::Not;
using namespace std::chrono_literals;

namespace {

// Drives the sign-in client over real HTTP against a loopback server and checks what it sends,
// stores, reports and logs. A test chooses the server by overriding the service URL setting before
// it calls a login method, and can change server between two logins of one client. Login results
// are not delivered inside the login call but when the main thread drains its queue, so tests
// settle first and then read Results for the client's side and SeenLog for the server's side. The
// four credentials share one prefix, which lets a single search of the captured log cover them
// all.
constexpr const char* kApiKey = "SECRET_API_KEY_0123456789";
constexpr const char* kPassword = "SECRET_PASSWORD_ab12";
constexpr const char* kToken = "SECRET_ID_TOKEN.eyJ";
constexpr const char* kRefresh = "SECRET_REFRESH_TOKEN";

// Every result a client reported, with the thread it ran on.
struct Results {
    // One entry per callback run, so comparing the whole vector with {true} or {false} also proves
    // that the callback ran exactly once.
    std::vector<bool> values;
    std::vector<std::thread::id> threads;

    // The callback holds a plain pointer to this object, so a Results must outlive every login it
    // is passed to for as long as that login can still report.
    AuthRestClient::Result Callback() {
        return [this](bool ok) {
            values.push_back(ok);
            threads.push_back(std::this_thread::get_id());
        };
    }
};

// The refresh token is part of every answer although the tests never read it back: it puts one
// more secret in front of the client that must not reach the log.
std::string SignInAnswer(const std::string& localId, const std::string& idToken) {
    nlohmann::ordered_json j;
    j["kind"] = "identitytoolkit#VerifyPasswordResponse";
    j["localId"] = localId;
    j["email"] = "dev@quenzo.example";
    j["idToken"] = idToken;
    j["registered"] = true;
    j["refreshToken"] = kRefresh;
    j["expiresIn"] = "3600";
    return j.dump();
}

class AuthRestClientTest : public resttest::RestFixture {
protected:
    // The key override is in place before the test body runs, so a test that needs another key has
    // to replace it or reset the settings itself.
    void SetUp() override {
        RestFixture::SetUp();
        Settings::SetOverride(AuthRestClient::API_KEY_SETTING, kApiKey);
    }

    // Points the client at a server (scheme, host and port; the paths are the client's).
    static void UseService(const std::string& base) { Settings::SetOverride(AuthRestClient::SERVICE_URL_SETTING, base); }

    // No secret of the test in the log.
    static void ExpectNoSecret(const LogCapture& log) {
        const std::string all = log.All();
        // The bare prefix at the end catches values outside the four constants, such as the
        // SECRET_OTHER token of the failure cases, and also a credential that was logged cut
        // short.
        for (const char* secret : {kApiKey, kPassword, kToken, kRefresh, "SECRET_"}) {
            EXPECT_THAT(all, Not(HasSubstr(secret)));
        }
    }

    // A server whose verifyPassword answers `status` with `body`, recording each request.
    static void ServeSignIn(LoopbackServer& server, SeenLog& seen, int status, std::string body) {
        // Only this one path is registered, so a request sent to any other path is neither
        // recorded nor given this answer.
        server.Routes().Post(std::string(AuthRestClient::VERIFY_PASSWORD_PATH),
                             [&seen, status, body](const httplib::Request& req, httplib::Response& res) {
                                 // `seen` is captured by reference so that the test can read the
                                 // request afterwards, while status and body are copies because
                                 // the handler runs after ServeSignIn has returned.
                                 seen.Record(req);
                                 res.status = status;
                                 res.set_content(body, "application/json");
                             });
    }

    // Signs `client` in through a fresh server that answers with user "first" and `kToken`.
    static void SignInFirst(AuthRestClient& client) {
        // This server lives only until the function returns, and the service URL setting still
        // points at it then. A caller must call UseService again before its next login.
        LoopbackServer server;
        SeenLog seen;
        ServeSignIn(server, seen, 200, SignInAnswer("first", kToken));
        server.Start();
        UseService(server.Url());
        Results results;
        client.LoginEmail("dev@quenzo.example", kPassword, results.Callback());
        Settle();
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller goes
        // on with a client that is not signed in.
        ASSERT_EQ(results.values, std::vector<bool>{true});
    }
};

TEST_F(AuthRestClientTest, ASuccessfulSignInStoresTokenAndUserIdAndSendsTheFields) {
    LoopbackServer server;
    SeenLog seen;
    ServeSignIn(server, seen, 200, SignInAnswer("user-42", kToken));
    server.Start();
    UseService(server.Url() + "/");  // a trailing '/' on the host setting does not double up

    LogCapture log;
    AuthRestClient client;
    EXPECT_FALSE(client.IsLogin());
    Results results;
    client.LoginEmail("dev@quenzo.example", kPassword, results.Callback());
    EXPECT_TRUE(results.values.empty()) << "the result ran before the main thread drained";
    Settle();

    ASSERT_EQ(results.values, std::vector<bool>{true});
    // The test thread is the one that drains the queue, so equal ids show that the result did not
    // run on a web request thread.
    EXPECT_EQ(results.threads[0], std::this_thread::get_id());
    EXPECT_TRUE(client.IsLogin());
    EXPECT_EQ(client.idToken(), kToken);
    EXPECT_EQ(client.userId(), "user-42");

    const auto requests = seen.All();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/identitytoolkit/v3/relyingparty/verifyPassword");
    EXPECT_EQ(requests[0].contentType, "application/json");
    // The body is compared as text, which pins the order of the fields and rules out extra ones,
    // not just their values.
    EXPECT_EQ(requests[0].body, std::string(R"({"email":"dev@quenzo.example","password":")") + kPassword +
                                    R"(","returnSecureToken":true})");
    ASSERT_EQ(requests[0].params.size(), 1u);
    EXPECT_EQ(requests[0].params[0].first, "key");
    EXPECT_EQ(requests[0].params[0].second, kApiKey);
    ExpectNoSecret(log);
}

TEST_F(AuthRestClientTest, TheApiKeyDefaultsToTheBuiltInValueAndIsEncodedInTheQuery) {
    // Drops the key override made in SetUp, so the next line sees the built-in value.
    Settings::ResetForTests();
    EXPECT_EQ(AuthRestClient::API_KEY(), "Kc5Pn7Og2Pz6Cu0Wa3Qr2Fr8Sw9Ud2Ts0Bg6Px3");

    // A key holding query characters stays one value.
    Settings::SetOverride(AuthRestClient::API_KEY_SETTING, "k&ey=1#x");
    LoopbackServer server;
    SeenLog seen;
    ServeSignIn(server, seen, 200, SignInAnswer("u", "t"));
    server.Start();
    UseService(server.Url());
    AuthRestClient client;
    // A login without a callback is allowed: the request must still go out and its answer must be
    // handled.
    client.LoginEmail("a@b.c", "pw", nullptr);
    Settle();
    const auto requests = seen.All();
    ASSERT_EQ(requests.size(), 1u);
    // Unencoded, the query key=k&ey=1#x would arrive as two parameters, key=k and ey=1, with the
    // rest cut off at '#'. One parameter holding the full text proves the encoding.
    ASSERT_EQ(requests[0].params.size(), 1u);
    EXPECT_EQ(requests[0].params[0].second, "k&ey=1#x");
}

// Every way a sign-in can fail ends in result(false), on the main thread, within the time-out,
// keeping the earlier sign-in and logging no secret.
TEST_F(AuthRestClientTest, EveryFailureReportsFalseAndKeepsTheEarlierSignIn) {
    // When `raw` is set, status and body are ignored; otherwise they form the answer of the HTTP
    // server.
    struct Case {
        const char* name;
        int status;  // for the HTTP cases
        std::string body;
        std::optional<RawServer::Mode> raw;  // a raw server instead of an HTTP answer
    };
    // The 201 row carries a complete answer, so only its status can make it fail, while the rows
    // with status 200 must fail by their body. The user id in them is "other", so a client that
    // stored half of a bad answer would no longer show "first".
    const std::vector<Case> cases = {
        {"status 400", 400, R"({"error":{"code":400,"message":"INVALID_PASSWORD"}})", {}},
        {"status 500", 500, "internal error", {}},
        {"status 201 with a token", 201, SignInAnswer("other", "SECRET_OTHER"), {}},
        {"garbage body", 200, "<html>SECRET_not json", {}},
        {"JSON that is not an object", 200, R"(["SECRET_x"])", {}},
        {"no idToken", 200, R"({"localId":"other","refreshToken":"SECRET_R"})", {}},
        {"empty idToken", 200, R"({"localId":"other","idToken":""})", {}},
        {"idToken not a string", 200, R"({"localId":"other","idToken":12})", {}},
        {"no localId", 200, R"({"idToken":"SECRET_OTHER"})", {}},
        {"empty body", 200, "", {}},
        {"dropped connection", 0, "", RawServer::Mode::Drop},
        {"never answers", 0, "", RawServer::Mode::Silent},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AuthRestClient client;
        // Short enough that the server that never answers ends the wait after about half a second.
        // It is set before the first sign-in and so applies to both logins.
        client.SetTimeout(500ms);
        SignInFirst(client);

        LoopbackServer server;
        SeenLog seen;
        std::unique_ptr<RawServer> raw;
        if (c.raw) {
            raw = std::make_unique<RawServer>(*c.raw);
            UseService(raw->Url());
        } else {
            ServeSignIn(server, seen, c.status, c.body);
            server.Start();
            UseService(server.Url());
        }

        // Opened after the earlier sign-in, so the warnings counted below belong to the failing
        // one.
        LogCapture log;
        Results results;
        const auto start = std::chrono::steady_clock::now();
        client.LoginEmail("dev@quenzo.example", kPassword, results.Callback());
        Settle(5s);  // far below the web request default of 10 s: the client's own limit ends it
        const auto elapsed = std::chrono::steady_clock::now() - start;

        // An ASSERT here ends the whole test, later cases included, because the next line reads
        // threads[0], which exists only if a result came.
        ASSERT_EQ(results.values, std::vector<bool>{false});
        EXPECT_EQ(results.threads[0], std::this_thread::get_id());
        EXPECT_LT(elapsed, 3s);
        EXPECT_EQ(client.idToken(), kToken);
        EXPECT_EQ(client.userId(), "first");
        EXPECT_EQ(client.PendingRequests(), 0u);
        EXPECT_GE(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 1)
            << "a failed sign-in says so";
        ExpectNoSecret(log);
        if (raw) {
            // Exactly one connection: a dropped or silent server is not tried again.
            EXPECT_EQ(raw->Accepted(), 1);
        }
    }
}

TEST_F(AuthRestClientTest, ALaterSignInReplacesBothValuesAndLogOutClearsThem) {
    AuthRestClient client;
    // Gives the client values to replace; without them the checks below could not tell replacing
    // from first storing.
    SignInFirst(client);

    LoopbackServer server;
    SeenLog seen;
    ServeSignIn(server, seen, 200, SignInAnswer("second", "token-2"));
    server.Start();
    UseService(server.Url());
    Results results;
    client.LoginEmail("dev@quenzo.example", kPassword, results.Callback());
    Settle();
    EXPECT_EQ(results.values, std::vector<bool>{true});
    EXPECT_EQ(client.idToken(), "token-2");
    EXPECT_EQ(client.userId(), "second");

    client.LogOut();
    EXPECT_FALSE(client.IsLogin());
    EXPECT_EQ(client.idToken(), "");
    EXPECT_EQ(client.userId(), "");
}

TEST_F(AuthRestClientTest, ASignInAnsweredAfterLogOutReportsFalseAndStaysSignedOut) {
    LoopbackServer server;
    SeenLog seen;
    ServeSignIn(server, seen, 200, SignInAnswer("late", "late-token"));
    server.Start();
    UseService(server.Url());

    AuthRestClient client;
    Results results;
    client.LoginEmail("dev@quenzo.example", kPassword, results.Callback());
    // The request is already under way, and the server will still answer it with 200 and a valid
    // token. Signing out must win over that answer, yet the callback still runs once, with false,
    // so a waiting caller is not left hanging.
    client.LogOut();
    Settle();
    EXPECT_EQ(results.values, std::vector<bool>{false});
    EXPECT_FALSE(client.IsLogin());
}

TEST_F(AuthRestClientTest, DestroyingTheClientDropsAPendingResult) {
    LoopbackServer server;
    SeenLog seen;
    ServeSignIn(server, seen, 200, SignInAnswer("u", "t"));
    server.Start();
    UseService(server.Url());

    Results results;
    {
        AuthRestClient client;
        client.LoginEmail("dev@quenzo.example", kPassword, results.Callback());
        // Waits for the request to finish without draining the queue. Settle would deliver the
        // result while the client is still alive and miss the case under test.
        ASSERT_TRUE(engine::WebRequest::WaitIdleForTests(20s));  // the answer is queued
    }
    // Runs the queued answer after the client is gone: it must neither touch the destroyed client
    // nor call the callback.
    engine::MainThreadQueue::Drain();
    EXPECT_TRUE(results.values.empty());
}

TEST_F(AuthRestClientTest, LoginSocialPostsTheAssertionWithTheTokenAsOneFormValue) {
    Settings::SetOverride(AuthRestClient::SOCIAL_PROVIDER_SETTING, "social.example");
    LoopbackServer server;
    SeenLog seen;
    // The handler leaves the status alone, and httplib then answers 200.
    server.Routes().Post(std::string(AuthRestClient::VERIFY_ASSERTION_PATH),
                         [&](const httplib::Request& req, httplib::Response& res) {
                             seen.Record(req);
                             res.set_content(SignInAnswer("social-user", kToken), "application/json");
                         });
    server.Start();
    UseService(server.Url());

    LogCapture log;
    AuthRestClient client;
    Results results;
    // The token holds '&' and '=', so pasted in raw it would add a second providerId field to the
    // form text.
    client.LoginSocial("SECRET_ACCESS&providerId=evil", results.Callback());
    Settle();

    EXPECT_EQ(results.values, std::vector<bool>{true});
    EXPECT_EQ(client.userId(), "social-user");
    const auto requests = seen.All();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/identitytoolkit/v3/relyingparty/verifyAssertion");
    EXPECT_EQ(requests[0].params.at(0).second, kApiKey);
    // ordered_json keeps the keys in the order they were sent, which lets the ElementsAre check
    // below cover the order as well as the set of keys.
    const auto body = nlohmann::ordered_json::parse(requests[0].body);
    std::vector<std::string> keys;
    for (const auto& item : body.items()) keys.push_back(item.key());
    EXPECT_THAT(keys, ::testing::ElementsAre("postBody", "requestUri", "returnSecureToken"));
    // '&' becomes %26 and '=' becomes %3D inside the token, so the only real separator is the one
    // before the configured provider.
    EXPECT_EQ(body["postBody"], "access_token=SECRET_ACCESS%26providerId%3Devil&providerId=social.example");
    EXPECT_EQ(body["requestUri"], "http://localhost");
    EXPECT_EQ(body["returnSecureToken"], true);
    ExpectNoSecret(log);
}

TEST_F(AuthRestClientTest, TheAnswerRecordIgnoresOtherFields) {
    // Parses the text directly, without a server or client. The answer also holds kind, email,
    // registered, refreshToken and expiresIn, and none of them may make the parse fail.
    const auto data = LoginResponseData::FromJson(SignInAnswer("id-1", "tok"));
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->localId, "id-1");
    EXPECT_EQ(data->idToken, "tok");
}

}  // namespace
