// The HTTP request behind the server-time and IP-location modules, against loopback servers, with
// the modules on top.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/TimeSpan.h"
#include "engine/WallClock.h"
#include "services/JsonDocumentModule.h"
#include "services/RestHttpGet.h"
#include "services/RestTestServers.h"
#include "services/TimeServerModule.h"
#include "services/UserLocationIP.h"

using engine::DateTime;
using engine::TimeSpan;
using engine::WallClock;
using resttest::LoopbackServer;
using resttest::RawServer;
using resttest::Settle;
using Root::HttpGetResult;
using Root::RestHttpGet;
using Root::TimeServerModule;
using namespace std::chrono_literals;

namespace {

// Runs the modules over real HTTP requests with a frozen device clock, so a time from the server
// and a time from the device can be told apart exactly.
class RestHttpGetTest : public resttest::RestFixture {
protected:
    // The device stands at 1,600,000,000 s and the servers answer 1,700,000,000, so the source of
    // a time is plain from its value. The two-hour offset exposes a mix-up of UTC and local time.
    void SetUp() override {
        RestFixture::SetUp();
        // The device clock stands still, two hours east of UTC.
        WallClock::SetManual(DateTime::FromUnixSeconds(1'600'000'000), TimeSpan::FromHours(2));
    }
    void TearDown() override {
        // The clock is static state and would stay frozen for later tests.
        WallClock::ResetForTests();
        RestFixture::TearDown();
    }

    // A server-time module over the real HTTP request, pointed at `url`.
    std::unique_ptr<TimeServerModule> TimeModuleAt(const std::string& url, engine::WebRequestOptions options = {}) {
        // The options reach the request itself, which is how a test shortens the time-out without
        // touching the module.
        auto module = std::make_unique<TimeServerModule>(m_Json, std::make_shared<RestHttpGet>(options));
        module->SetServerURL(url);
        return module;
    }

    // A fixture member, so it outlives the modules that the tests build on it.
    Root::JsonDocumentModule m_Json;
};

// Starts one good and one failing request, checks that neither callback has run when Get returns,
// then settles and expects one result each.
TEST_F(RestHttpGetTest, GetReportsBodyOrErrorOnceOnTheMainThreadNeverInsideTheCall) {
    LoopbackServer server;
    server.Routes().Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("body", "text/plain"); });
    server.Routes().Get("/fail", [](const httplib::Request&, httplib::Response& res) {
        res.status = 503;
        res.set_content("SECRET_error page", "text/plain");
    });
    server.Start();

    RestHttpGet http;
    std::vector<HttpGetResult> ok, failed;
    std::vector<std::thread::id> threads;
    http.Get(server.Url("/ok"), [&](const HttpGetResult& r) { ok.push_back(r), threads.push_back(std::this_thread::get_id()); });
    http.Get(server.Url("/fail"), [&](const HttpGetResult& r) { failed.push_back(r); });
    // Callers can rely on Get returning before the callback runs, so they may finish their own
    // state after the call.
    EXPECT_TRUE(ok.empty());
    EXPECT_TRUE(failed.empty());
    Settle();

    ASSERT_EQ(ok.size(), 1u);
    EXPECT_TRUE(ok[0].ok);
    EXPECT_EQ(ok[0].body, "body");
    EXPECT_EQ(ok[0].error, "");
    EXPECT_EQ(threads[0], std::this_thread::get_id());
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_FALSE(failed[0].ok);
    // The status survives only as text in the error. The page's body is left out, unlike in
    // RestClient, where the error keeps it.
    EXPECT_EQ(failed[0].error, "HTTP 503");
    EXPECT_EQ(failed[0].body, "") << "an error page is not an answer";
}

TEST_F(RestHttpGetTest, ADecimalBodySetsTheServerTime) {
    LoopbackServer server;
    server.Routes().Get("/helper/get_time_utc", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("1700000000", "text/plain");
    });
    server.Start();

    auto module = TimeModuleAt(server.Url("/helper/get_time_utc"));
    std::vector<bool> results;
    module->RequestTimeNow([&](bool ok) { results.push_back(ok); });
    Settle();

    ASSERT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(module->IsHaveTimeNow());
    EXPECT_EQ(module->GetTimeNow().Ticks(), DateTime::FromUnixSeconds(1'700'000'000).Ticks());
    // The server's seconds are UTC, and the local getter adds the device's two hours on top.
    EXPECT_EQ(module->GetTimeNowToLocal().Ticks(),
              DateTime::FromUnixSeconds(1'700'000'000).Ticks() + TimeSpan::FromHours(2).Ticks());
}

// Every answer that is not a plain decimal number, and every failed request, reports false and
// leaves the device clock in force.
TEST_F(RestHttpGetTest, AnyOtherAnswerLeavesTheDeviceClock) {
    struct Case {
        const char* name;
        int status;
        std::string body;
    };
    // The fraction and the exponent would pass a floating-point parser, and the twenty-digit
    // number exceeds even an unsigned 64-bit integer. The 500 row carries a valid number, so the
    // status has to be checked before the body.
    const std::vector<Case> cases = {
        {"text", 200, "noon"},
        {"decimal fraction", 200, "1700000000.5"},
        {"exponent", 200, "1.7e9"},
        {"JSON record", 200, R"({"unixtime":1700000000})"},
        {"empty", 200, ""},
        {"beyond 64 bits", 200, "99999999999999999999"},
        {"HTTP error with a number", 500, "1700000000"},
        {"not found", 404, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server;
        server.Routes().Get("/t", [&c](const httplib::Request&, httplib::Response& res) {
            res.status = c.status;
            res.set_content(c.body, "text/plain");
        });
        server.Start();

        // A module that had a server time before: a failed request drops it.
        LoopbackServer good;
        good.Routes().Get("/t", [](const httplib::Request&, httplib::Response& res) { res.set_content("1700000000", "text/plain"); });
        good.Start();
        auto module = TimeModuleAt(good.Url("/t"));
        // No callback is needed here: the null one is accepted and the time is still stored.
        module->RequestTimeNow(nullptr);
        Settle();
        ASSERT_TRUE(module->IsHaveTimeNow());

        // The same module is pointed at the bad server, so the test sees an earlier good time
        // being dropped, not just one that was missing from the start.
        module->SetServerURL(server.Url("/t"));
        std::vector<bool> results;
        module->RequestTimeNow([&](bool ok) { results.push_back(ok); });
        Settle();
        EXPECT_EQ(results, std::vector<bool>{false});
        EXPECT_FALSE(module->IsHaveTimeNow());
        // Exact equality works because the clock is frozen. Without a server time both getters
        // return the device's current time, so the offset is not added a second time.
        EXPECT_EQ(module->GetTimeNow(), DateTime::Now());
        EXPECT_EQ(module->GetTimeNowToLocal(), DateTime::Now());
    }
}

// Covers the failures that bring no HTTP answer. Each must still call back once with false.
TEST_F(RestHttpGetTest, DroppedSilentAndRefusedRequestsLeaveTheDeviceClockWithinTheTimeOut) {
    RawServer dropping(RawServer::Mode::Drop);
    RawServer silent(RawServer::Mode::Silent);
    engine::WebRequestOptions shortWait;
    shortWait.timeout = 300ms;
    // The last address is plain http to a remote host, and its query holds a marker that must not
    // turn up in the log.
    const std::vector<std::string> urls = {dropping.Url("/t"), silent.Url("/t"),
                                           "http://time.example/helper/get_time_utc?SECRET_x"};
    engine::LogCapture log;
    for (const auto& url : urls) {
        SCOPED_TRACE(url);
        auto module = TimeModuleAt(url, shortWait);
        std::vector<bool> results;
        const auto start = std::chrono::steady_clock::now();
        module->RequestTimeNow([&](bool ok) { results.push_back(ok); });
        Settle(5s);
        // Measured on the steady clock because the wall clock is frozen. Three seconds leaves
        // ample room over the 300 ms time-out but would catch a request that ignores it.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
        EXPECT_EQ(results, std::vector<bool>{false});
        EXPECT_EQ(module->GetTimeNow(), DateTime::Now());
    }
    EXPECT_TRUE(log.Contains("Error get time server: "));
    // The failure is logged, but without the query part of the address, which could hold private
    // values.
    EXPECT_FALSE(log.Contains("SECRET_"));
}

// A call made while a request is under way joins it instead of sending another. Callbacks then run
// in the order of the calls, each with the same result.
TEST_F(RestHttpGetTest, CallersQueuedDuringOneRequestAllReceiveItsOneResult) {
    LoopbackServer server;
    // Atomic because the server's handler raises it on another thread while the test reads it
    // here.
    std::atomic<int> hits{0};
    server.Routes().Get("/t", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.set_content("1700000000", "text/plain");
    });
    server.Start();

    auto module = TimeModuleAt(server.Url("/t"));
    std::vector<std::string> order;
    module->RequestTimeNow([&](bool ok) { order.push_back(std::string("first:") + (ok ? "true" : "false")); });
    module->RequestTimeNow([&](bool ok) { order.push_back(std::string("second:") + (ok ? "true" : "false")); });
    Settle();
    EXPECT_THAT(order, ::testing::ElementsAre("first:true", "second:true"));
    EXPECT_EQ(hits.load(), 1) << "the second caller started a request of its own";

    // The next request after the answer is a new one.
    module->RequestTimeNow([&](bool ok) { order.push_back(std::string("third:") + (ok ? "true" : "false")); });
    Settle();
    // The answer ends the sharing and is not reused, so a later call goes to the server again.
    EXPECT_EQ(hits.load(), 2);
    EXPECT_EQ(order.back(), "third:true");
}

// The location module asks for its fixed service address; the test sends that request to a
// loopback server instead, through the real HTTP request.
class ToLoopback : public Root::IHttpGet {
public:
    explicit ToLoopback(std::string target) : m_Target(std::move(target)) {}
    // Records the address the module asked for, then sends the request to the loopback target, so
    // both the address and the handling of a real answer can be checked.
    void Get(const std::string& url, Callback done) override {
        asked.push_back(url);
        m_Http.Get(m_Target, std::move(done));
    }
    std::vector<std::string> asked;

private:
    std::string m_Target;
    RestHttpGet m_Http;
};

TEST_F(RestHttpGetTest, TheLocationAnswerFillsTheInfoAndAFailureKeepsIt) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        bool ok;
        const char* countryCode;  // held afterwards
    };
    // The 500 row has a well-formed record with "BR", so a module that ignored the status would
    // overwrite the country it holds.
    const std::vector<Case> cases = {
        {"a record", 200, R"({"ipAddress":"203.0.113.9","countryCode":"DE","countryName":"Germany","region":"Berlin"})",
         true, "DE"},
        {"garbage", 200, "<html>", false, "NO"},
        {"HTTP error", 500, R"({"countryCode":"BR"})", false, "NO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server;
        server.Routes().Get("/json/", [&c](const httplib::Request&, httplib::Response& res) {
            res.status = c.status;
            res.set_content(c.body, "application/json");
        });
        server.Start();

        auto http = std::make_shared<ToLoopback>(server.Url("/json/"));
        Root::UserLocationIP location(m_Json, http);
        Root::UserLocationIP::CountryInfoIP earlier;
        earlier.countryCode = "NO";
        // Puts in "NO" beforehand, so a failed request shows whether it keeps the earlier record
        // or clears it.
        location.SetInfo(earlier);

        std::vector<bool> results;
        location.RequestInfo([&](bool ok) { results.push_back(ok); });
        EXPECT_TRUE(results.empty());
        Settle();
        EXPECT_EQ(results, std::vector<bool>{c.ok});
        EXPECT_EQ(location.GetCountryCode(), c.countryCode);
        // After a failure this is false although "NO" is still held, so a record passed to SetInfo
        // does not count as an answer from the service.
        EXPECT_EQ(location.IsHasInfo(), c.ok);
        // Exactly one request, to the fixed address. A failure is not retried.
        EXPECT_THAT(http->asked, ::testing::ElementsAre(Root::UserLocationIP::REQUEST_INFO_URL));
        if (c.ok) {
            EXPECT_EQ(location.GetAddressInfo(), "203.0.113.9");
            EXPECT_EQ(location.GetCountryName(), "Germany");
            // Not the "Berlin" of the answer: for this German record the getter returns "gdpr", so
            // callers should not expect the service's region field here.
            EXPECT_EQ(location.GetRegion(), "gdpr");
        }
    }
}

}  // namespace
