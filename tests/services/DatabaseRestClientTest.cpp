// Realtime-database node addresses, and PUTs to them reaching a loopback server.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "services/DatabaseRestClient.h"
#include "services/RestClient.h"
#include "services/RestTestServers.h"

using Quenzo::RestClient;
using RemoteDatabaseRest::DatabaseRestClient;
using resttest::LoopbackServer;
using resttest::SeenLog;
using resttest::Settle;

namespace {

// Checks how node addresses are built and that PUTs to them arrive intact. A client supplies a
// root and a token, GetChild appends one escaped name per call, and EndURL adds ".json" and the
// token to give the address that RestClient::Put takes. Root and token are static state shared by
// all clients, so the order in which clients are constructed matters, and one test resets that
// state midway.
class DatabaseRestClientTest : public resttest::RestFixture {};

TEST_F(DatabaseRestClientTest, ANodeIsTheRootTheNamesAndTheToken) {
    DatabaseRestClient client("https://db.example", "T");
    const auto a = client.GetChild("a");
    const auto b = a.GetChild("b");
    EXPECT_EQ(a.m_Name(), "a");
    // Still the address of "a" although "b" was made from it: GetChild returns a new node and
    // leaves its parent unchanged.
    EXPECT_EQ(a.m_URL(), "https://db.example/a");
    EXPECT_EQ(b.m_Name(), "b");
    EXPECT_EQ(b.m_URL(), "https://db.example/a/b");
    EXPECT_EQ(b.EndURL(), "https://db.example/a/b.json?auth=T");

    // A trailing '/' on the root does not double up.
    DatabaseRestClient slashed("https://db.example//", "T");
    EXPECT_EQ(slashed.GetChild("a").EndURL(), "https://db.example/a.json?auth=T");
}

TEST_F(DatabaseRestClientTest, TheLatestClientsRootAndTokenServeEveryNode) {
    DatabaseRestClient first("https://one.example", "T1");
    const auto early = first.GetChild("x");  // addressed while the first root stood
    DatabaseRestClient second("https://two.example", "T2");
    EXPECT_EQ(first.GetChild("a").GetChild("b").EndURL(), "https://two.example/a/b.json?auth=T2");
    // A node fixes its root when GetChild makes it, but the token is looked up when EndURL is
    // called. The early node therefore keeps the first root and carries the second token.
    EXPECT_EQ(early.EndURL(), "https://one.example/x.json?auth=T2");
    EXPECT_EQ(DatabaseRestClient::m_RootURL(), "https://two.example");
    EXPECT_EQ(DatabaseRestClient::m_Auth(), "T2");
}

TEST_F(DatabaseRestClientTest, NamesFromOutsideStayInsideTheirNode) {
    struct Case {
        const char* name;
        const char* segment;
    };
    // Letters, digits, '-', '_', '.' and '~' pass through unescaped. Dots are escaped only when
    // they are the whole name, because "." and ".." as complete segments mean path navigation; in
    // "\..\x" they stay. '%' is escaped too, so "%2F" becomes "%252F" and decodes back to the
    // literal text, not to a slash.
    const std::vector<Case> cases = {
        {"plain-Id_1.x~", "plain-Id_1.x~"},
        {"a/b", "a%2Fb"},
        {"a?auth=other", "a%3Fauth%3Dother"},
        {"a#frag", "a%23frag"},
        {"..", "%2E%2E"},
        {".", "%2E"},
        {"%2F", "%252F"},
        {"a b+c", "a%20b%2Bc"},
        {"\\..\\x", "%5C..%5Cx"},
    };
    // The '&' in the token must be escaped as well, or it would end the auth value and begin a
    // second query parameter.
    DatabaseRestClient client("https://db.example", "to&ken");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The name sits between two fixed ones, so a name that added or removed a segment would
        // change the address around it.
        const auto node = client.GetChild("data").GetChild(c.name).GetChild("1");
        EXPECT_EQ(node.EndURL(), std::string("https://db.example/data/") + c.segment + "/1.json?auth=to%26ken");
    }
}

TEST_F(DatabaseRestClientTest, AnEmptyNameOrNoRootGivesANodeWithoutAddress) {
    engine::LogCapture log;
    {
        DatabaseRestClient client("https://db.example", "T");
        // Once a name is empty the node stays invalid, and the valid "x" after it does not bring
        // an address back.
        const auto node = client.GetChild("data").GetChild("").GetChild("x");
        EXPECT_FALSE(node.IsValid());
        EXPECT_EQ(node.EndURL(), "");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "empty node name"));
    }
    // Clears the static root and token left by the client in the block above, so the next line
    // really starts without a root.
    DatabaseRestClient::ResetForTests();
    EXPECT_FALSE(DatabaseRestClient(std::string(), "T").GetChild("a").IsValid());

    // A request to such a node is refused without traffic and reported as a failure.
    int failures = 0;
    RestClient::Put(std::string(), "{}").Catch([&](const Quenzo::RestError&) { ++failures; });
    Settle();
    EXPECT_EQ(failures, 1);
}

// The upload shape: a PUT of JSON to data / user id / level / session. Whatever the user id holds,
// the server sees one segment under "data", and the query holds only the token.
TEST_F(DatabaseRestClientTest, APutWithAHostileUserIdReachesItsOwnNode) {
    LoopbackServer server;
    SeenLog seen;
    std::vector<std::string> targets;
    std::mutex targetsMutex;
    server.Routes().Put(R"(/.*)", [&](const httplib::Request& req, httplib::Response& res) {
        seen.Record(req);
        {
            // Requests can be handled on several server threads at once, so the shared list needs
            // its own lock.
            std::lock_guard lock(targetsMutex);
            targets.push_back(req.target);
        }
        res.set_content("null", "application/json");
    });
    server.Start();

    const std::vector<std::string> userIds = {"uid-1", "../../admin", "x/y", "q?auth=stolen", "h#x", ".."};
    DatabaseRestClient client(server.Url(), "TOKEN");
    int answered = 0;
    for (const auto& userId : userIds) {
        const auto node = client.GetChild("data").GetChild(userId).GetChild("12").GetChild("202401021504050607");
        RestClient::Put(node.EndURL(), R"({"classes":[1],"tiers":[0],"positions":[3]})")
            .Then([&](const engine::WebResponse&) { ++answered; });
    }
    // All six PUTs are issued before this wait, and the callbacks that count the answers have run
    // by the time it returns.
    Settle();
    EXPECT_EQ(answered, static_cast<int>(userIds.size()));

    const auto requests = seen.All();
    ASSERT_EQ(requests.size(), userIds.size());
    std::vector<std::string> decodedUserIds;
    for (size_t i = 0; i < requests.size(); ++i) {
        const auto& r = requests[i];
        EXPECT_EQ(r.method, "PUT");
        EXPECT_EQ(r.contentType, "application/json");
        EXPECT_EQ(r.body, R"({"classes":[1],"tiers":[0],"positions":[3]})");
        // An id such as "q?auth=stolen" would bring a query of its own if its '?' were not
        // escaped; exactly one parameter shows that it did not.
        ASSERT_EQ(r.params.size(), 1u) << targets[i];
        EXPECT_EQ(r.params[0].first, "auth");
        EXPECT_EQ(r.params[0].second, "TOKEN");
        // Raw target: /data/<one segment>/12/202401021504050607.json?auth=TOKEN
        const std::string& target = targets[i];
        ASSERT_EQ(target.rfind("/data/", 0), 0u) << target;
        const std::string tail = "/12/202401021504050607.json?auth=TOKEN";
        // The sizes are unsigned, so for a target shorter than the tail the subtraction below
        // would wrap and substr would throw.
        ASSERT_GE(target.size(), tail.size());
        EXPECT_EQ(target.substr(target.size() - tail.size()), tail) << target;
        // The 6 is the length of "/data/". For "uid-1" the target has 49 characters and the tail
        // 38, so 49 - 6 - 38 leaves the 5 characters of the id.
        const std::string segment = target.substr(6, target.size() - 6 - tail.size());
        EXPECT_EQ(segment.find('/'), std::string::npos) << target;
        // The false keeps a '+' as it is instead of turning it into a space.
        decodedUserIds.push_back(httplib::detail::decode_url(segment, false));
    }
    // The server decodes each segment back to the user id as given (requests may be answered in
    // any order).
    EXPECT_THAT(decodedUserIds, ::testing::UnorderedElementsAreArray(userIds));
}

}  // namespace
