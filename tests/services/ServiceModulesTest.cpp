// The small modules the hub builds: JSON service, time formatter, server time, IP location, the
// SDK start-up modules and the placeholders.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/WallClock.h"
#include "services/ABTestMock.h"
#include "services/AdsMock.h"
#include "services/AnalyticEventMock.h"
#include "services/JsonDocumentModule.h"
#include "services/LeaderBoardMock.h"
#include "services/LocalSdks.h"
#include "services/LoginMock.h"
#include "services/PlayerPrefsModule.h"
#include "services/ScoreModule.h"
#include "services/SecurePlayerPrefsModule.h"
#include "services/ServicesTestSupport.h"
#include "services/SetUpAnalyticsSdkModule.h"
#include "services/SetUpSdkMock.h"
#include "services/SetUpSocialSdkModule.h"
#include "services/TimeModule.h"
#include "services/TimeServerModule.h"
#include "services/UserLocationIP.h"

using Root::HttpGetResult;

namespace {

// A request carrier whose answers the test gives.
class FakeHttp : public Root::IHttpGet {
public:
    // Only stores the request. Nothing is answered until the test calls Answer, so a test can look
    // at the state while a request is still running.
    void Get(const std::string& url, Callback done) override {
        urls.push_back(url);
        pending.push_back(std::move(done));
    }
    // Answers the oldest request first. The callback is taken out of the list before it runs,
    // because it may call Get again and so change the list while it is being used.
    void Answer(HttpGetResult result) {
        ASSERT_FALSE(pending.empty());
        Callback done = std::move(pending.front());
        pending.erase(pending.begin());
        done(result);
    }
    std::vector<std::string> urls;
    std::vector<Callback> pending;
};

// The fields are success flag, error text and body, in that order; a good answer has no error and
// a failed one has no body.
HttpGetResult Ok(std::string body) { return HttpGetResult{true, "", std::move(body)}; }
HttpGetResult Failed(std::string error) { return HttpGetResult{false, std::move(error), ""}; }

class ModulesTest : public services_test::StoreFixture {
protected:
    Root::JsonDocumentModule json;
};

// JSON service --------------------------------------------------------------------------------

struct Point {
    int x = 0;
    int y = 0;
    nlohmann::ordered_json ToJson() const { return {{"x", x}, {"y", y}}; }
    // x is required, as at() throws when it is absent, while a missing y becomes 0. That is why
    // {"y": 1} gives no object in the test below.
    static Point FromJson(const nlohmann::ordered_json& j) { return Point{j.at("x").get<int>(), j.value("y", 0)}; }
};

// Two kinds of bad input have to end in the same empty result: text that does not parse, such as
// "{", and text that parses but does not convert, such as "42" or an x holding a string. Unknown
// keys are no error.
TEST_F(ModulesTest, JsonServiceGivesNoObjectForAnythingItCannotRead) {
    EXPECT_EQ(json.ToJson(Point{3, -4}), R"({"x":3,"y":-4})");
    auto p = json.FromJson<Point>(R"({"y": 2, "x": 1, "unknown": true})");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->x, 1);
    for (const char* text : {"", "   ", "{", "null", "[]", "42", R"({"x": "one"})", R"({"y": 1})", "\xff\xfe"})
        EXPECT_FALSE(json.FromJson<Point>(text)) << text;
    // Plain types go through nlohmann's conversions.
    EXPECT_EQ(json.ToJson(std::vector<int>{1, 2}), "[1,2]");
    EXPECT_EQ(json.FromJson<std::vector<int>>("[1,2]"), (std::vector<int>{1, 2}));
    EXPECT_FALSE(json.FromJson<std::vector<int>>(R"(["a"])"));
    // The text is valid JSON grammar, but the number is beyond the range of a double, so the
    // parser refuses it before any conversion to int.
    EXPECT_FALSE(json.FromJson<int>("1.5e400"));
}

// Time formatter ------------------------------------------------------------------------------

TEST_F(ModulesTest, TimeModuleSplitsAndPadsTheSeconds) {
    Root::TimeModule time;
    // 3725 is 1 * 3600 + 2 * 60 + 5, which gives a different value for each of the three parts, so
    // a mix-up between them would show.
    time.SetTotalSeconds(3725);
    EXPECT_EQ(time.GetHours(), 1);
    EXPECT_EQ(time.GetMinutes(), 2);
    EXPECT_EQ(time.GetSeconds(), 5);
    EXPECT_EQ(time.GetTimeString(false), "01:02:05");
    time.SetTotalSeconds(59);
    // The flag only adds spaces around the colons; the padding to two digits stays.
    EXPECT_EQ(time.GetTimeString(true), "00 : 00 : 59");
    // Hours do not roll over into days and are not cut to two digits, so 360000 seconds reads as
    // 100 hours.
    time.SetTotalSeconds(100 * 3600);
    EXPECT_EQ(time.GetTimeString(false), "100:00:00");
}

// Server time ---------------------------------------------------------------------------------

TEST_F(ModulesTest, ServerTimeSharesOneResultAmongQueuedCallbacks) {
    // The fixed clock makes the later comparison with DateTime::Now exact. The two-hour offset
    // keeps local time apart from UTC, so a conversion that shifted the instant would be noticed.
    engine::WallClock::SetManual(engine::DateTime(2024, 3, 1, 12, 0, 0, engine::DateTimeKind::Utc),
                                 engine::TimeSpan::FromHours(2));
    auto http = std::make_shared<FakeHttp>();
    Root::TimeServerModule server(json, http);
    EXPECT_NE(server.ServerURL().find("/helper/get_time_utc"), std::string::npos);
    std::vector<std::string> calls;
    server.RequestTimeNow([&](bool ok) { calls.push_back(std::string("first ") + (ok ? "ok" : "failed")); });
    server.RequestTimeNow([&](bool ok) { calls.push_back(std::string("second ") + (ok ? "ok" : "failed")); });
    ASSERT_EQ(http->pending.size(), 1u) << "a second request while one runs only queues its callback";
    // One answer serves both callers, and they hear it in the order in which they asked.
    http->Answer(Ok("1700000000"));
    EXPECT_EQ(calls, (std::vector<std::string>{"first ok", "second ok"}));
    EXPECT_TRUE(server.IsHaveTimeNow());
    EXPECT_EQ(server.GetTimeNow().ToUnixSeconds(), 1700000000);
    EXPECT_EQ(server.GetTimeNow().Kind(), engine::DateTimeKind::Utc);
    EXPECT_EQ(server.GetTimeNowToLocal().Kind(), engine::DateTimeKind::Local);
    // The conversion changes the kind and the displayed hour, but not the instant: the Unix
    // seconds stay the same.
    EXPECT_EQ(server.GetTimeNowToLocal().ToUnixSeconds(), 1700000000);

    // A body that is not a decimal integer: false, and the device clock is back in force.
    calls.clear();
    engine::LogCapture log;
    server.RequestTimeNow([&](bool ok) { calls.push_back(ok ? "ok" : "failed"); });
    // Sending a new request already discards the earlier answer; the module does not keep the old
    // time while it waits.
    EXPECT_FALSE(server.IsHaveTimeNow());
    // The text begins with digits, so this also checks that the whole body must be a number and
    // not only its start.
    http->Answer(Ok("12:00"));
    EXPECT_EQ(calls, (std::vector<std::string>{"failed"}));
    EXPECT_TRUE(log.Contains("error to long"));
    EXPECT_EQ(server.GetTimeNow(), engine::DateTime::Now());
    // A network error.
    server.RequestTimeNow([&](bool ok) { calls.push_back(ok ? "ok" : "failed"); });
    http->Answer(Failed("timeout"));
    EXPECT_TRUE(log.Contains("Error get time server: timeout"));
    EXPECT_EQ(calls.back(), "failed");
}

// The callback asks again while the first answer is still being handed out. If the module ran
// through its live callback list, the new callback would be told of the first failure, and its own
// request might not be sent.
TEST_F(ModulesTest, ACallbackThatRequestsAgainStartsANewRequestAndHearsOnlyItsOwnAnswer) {
    auto http = std::make_shared<FakeHttp>();
    Root::TimeServerModule server(json, http);
    std::vector<std::string> calls;
    server.RequestTimeNow([&](bool ok) {
        calls.push_back(std::string("first ") + (ok ? "ok" : "failed"));
        server.RequestTimeNow([&](bool again) { calls.push_back(std::string("again ") + (again ? "ok" : "failed")); });
    });
    http->Answer(Failed("timeout"));
    EXPECT_EQ(calls, (std::vector<std::string>{"first failed"})) << "the new callback waits for its own request";
    ASSERT_EQ(http->pending.size(), 1u) << "the request from inside the callback was sent";
    EXPECT_FALSE(server.IsHaveTimeNow());
    http->Answer(Ok("1700000000"));
    EXPECT_EQ(calls, (std::vector<std::string>{"first failed", "again ok"}));
    EXPECT_TRUE(server.IsHaveTimeNow());
}

// The carrier is shared, so it outlives the module and still holds the module's callback when the
// answer arrives. That callback has to notice that the module is gone and do nothing, neither
// touching it nor calling the user's callback.
TEST_F(ModulesTest, ServerTimeAnswerAfterTheModuleIsGoneIsDropped) {
    auto http = std::make_shared<FakeHttp>();
    bool called = false;
    {
        Root::TimeServerModule server(json, http);
        server.RequestTimeNow([&](bool) { called = true; });
    }
    http->Answer(Ok("5"));
    EXPECT_FALSE(called);
}

// IP location ---------------------------------------------------------------------------------

TEST_F(ModulesTest, RegionTableResolvesCodesToTheFirstRegionHoldingThem) {
    Root::UserLocationIP location(json);
    // The order matters as well as the names: a code is looked up region by region and the first
    // match wins, so gdpr comes before europe.
    EXPECT_EQ(location.Regions(), (std::vector<std::string>{"gdpr", "europe", "oceania", "africa", "asia", "north america",
                                                           "south america", "middle east"}));
    struct Case {
        const char* code;
        const char* region;
    };
    // Codes match without regard to case but only as a whole: "deu" does not match through its
    // first two letters. Unknown and empty codes give an empty region and not an error.
    for (const Case& c : {Case{"DE", "gdpr"}, Case{"de", "gdpr"}, Case{"gb", "gdpr"}, Case{"NO", "europe"},
                          Case{"am", "europe"}, Case{"ge", "europe"}, Case{"na", "oceania"}, Case{"gd", "north america"},
                          Case{"BR", "south america"}, Case{"jp", "asia"}, Case{"ae", "middle east"}, Case{"za", "africa"},
                          Case{"zz", ""}, Case{"", ""}, Case{"deu", ""}})
        EXPECT_EQ(location.RegionOf(c.code), c.region) << c.code;
    // Until there is location info the region is empty, and the player is not taken to be under
    // GDPR.
    EXPECT_EQ(location.GetRegion(), "");
    EXPECT_FALSE(location.IsRegionGDPR());
    location.SetInfo({"", "FR", "France", ""});
    EXPECT_TRUE(location.IsRegionGDPR());

    // With the editor check returning true the answer is GDPR even though no info was set. No
    // carrier is needed, as nothing is requested.
    Root::UserLocationIP inEditor(json, nullptr, [] { return true; });
    EXPECT_TRUE(inEditor.IsRegionGDPR());
}

// One good answer is followed by three that fail in different ways: a body that is not JSON, a
// country code of the wrong type, and a network error. Each request reports its own result, and
// the info from the first one must survive all three failures.
TEST_F(ModulesTest, LocationRequestKeepsEarlierInfoOnFailure) {
    auto http = std::make_shared<FakeHttp>();
    Root::UserLocationIP location(json, http);
    std::vector<bool> results;
    auto record = [&](bool ok) { results.push_back(ok); };
    location.RequestInfo(record);
    EXPECT_NE(http->urls.back().find("/json/"), std::string::npos);
    // The capture has to start before the first answer, or the check that the address stays out of
    // the log would prove nothing.
    engine::LogCapture log;
    http->Answer(Ok(R"({"ipAddress": "203.0.113.9", "countryCode": "BR", "countryName": "Brazil", "region": "SP"})"));
    EXPECT_TRUE(location.IsHasInfo());
    EXPECT_EQ(location.GetRegion(), "south america");
    EXPECT_FALSE(log.Contains("203.0.113.9")) << "the player's address is not logged";
    location.RequestInfo(record);
    http->Answer(Ok("<html>busy</html>"));
    location.RequestInfo(record);
    http->Answer(Ok(R"({"countryCode": 76})"));
    location.RequestInfo(record);
    http->Answer(Failed("HTTP 503"));
    EXPECT_EQ(results, (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(location.GetCountryCode(), "BR");
    EXPECT_TRUE(log.Contains("Error get location info: HTTP 503"));
}

// SDK start-up ----------------------------------------------------------------------------------

class FakeSocialSdk : public Root::ISocialSdk {
public:
    bool IsInitialized() override { return initialized; }
    void Init(std::function<void()> done) override {
        ++inits;
        pending = std::move(done);
    }
    void ActivateApp() override { ++activations; }
    std::string AppId() override { return appId; }
    // The callback carries no result, so the flag is set first for the module to read from inside
    // it. Init must have been called before, since running an empty std::function throws.
    void Finish(bool ok) {
        initialized = ok;
        auto done = std::move(pending);
        done();
    }
    bool initialized = false;
    int inits = 0;
    int activations = 0;
    // Set by the failure test, which expects this text in the error log, or "null" when it is
    // blank.
    std::string appId;
    std::function<void()> pending;
};

// Only the first Init gets an answer. The calls made while the SDK is starting and after it has
// started leave the result list at one entry, and the SDK itself is started once.
TEST_F(ModulesTest, SocialStartUpPostsItsResultAndIgnoresRepeatedCalls) {
    auto sdk = std::make_shared<FakeSocialSdk>();
    Root::SetUpSocialSdkModule module(sdk);
    std::vector<bool> results;
    module.Init([&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(module.GetState(), Root::SdkState::Initializing);
    module.Init([&](bool ok) { results.push_back(ok); });  // while initialising: only logged
    EXPECT_EQ(sdk->inits, 1);
    sdk->Finish(true);
    EXPECT_TRUE(results.empty()) << "the result goes through the main-thread queue";
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(results, (std::vector<bool>{true}));
    EXPECT_EQ(module.GetState(), Root::SdkState::Initialized);
    EXPECT_TRUE(module.IsReady());
    EXPECT_EQ(sdk->activations, 1);
    module.Init([&](bool ok) { results.push_back(ok); });  // initialised: only logged
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(results.size(), 1u);

    // An SDK that was already started reports at once (still posted).
    auto ready = std::make_shared<FakeSocialSdk>();
    ready->initialized = true;
    Root::SetUpSocialSdkModule second(ready);
    second.Init([&](bool ok) { results.push_back(ok); });
    // The module asks IsInitialized first and skips the SDK's own Init, but the caller still has
    // to wait for the queue to be drained.
    EXPECT_EQ(ready->inits, 0);
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
}

// An empty id and one made of blanks are both logged as "null"; a real id is logged as it is.
TEST_F(ModulesTest, SocialStartUpFailureNamesTheAppIdOrNull) {
    for (const char* appId : {"", "  ", "1234"}) {
        auto sdk = std::make_shared<FakeSocialSdk>();
        sdk->appId = appId;
        Root::SetUpSocialSdkModule module(sdk);
        std::vector<bool> results;
        engine::LogCapture log;
        module.Init([&](bool ok) { results.push_back(ok); });
        sdk->Finish(false);
        engine::MainThreadQueue::Drain();
        EXPECT_EQ(results, (std::vector<bool>{false}));
        // A failed social start-up goes back to NotInit, unlike the analytics module, which stays
        // in FailInit.
        EXPECT_EQ(module.GetState(), Root::SdkState::NotInit);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string(appId) == "1234" ? "1234" : "null")) << log.All();
    }
}

class FakeAnalyticsSdk : public Root::IAnalyticsSdk {
public:
    // Keeps the callback so that the test can choose the dependency status and the moment it
    // arrives.
    void CheckAndFixDependencies(std::function<void(Root::DependencyStatus)> done) override { pending = std::move(done); }
    std::function<void(Root::DependencyStatus)> pending;
};

// Results come straight from the SDK's callback here, with no queue to drain. A call during
// start-up is dropped, while a call after the outcome is known is answered at once from that
// outcome, whether it was a failure or a success.
TEST_F(ModulesTest, AnalyticsStartUpFailureIsFinal) {
    auto sdk = std::make_shared<FakeAnalyticsSdk>();
    Root::SetUpAnalyticsSdkModule module(sdk);
    std::vector<bool> results;
    module.Init([&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(module.GetState(), Root::SdkState::Initializing);
    module.Init([&](bool ok) { results.push_back(ok); });
    EXPECT_TRUE(results.empty());
    engine::LogCapture log;
    sdk->pending(Root::DependencyStatus::UnavailableMissing);
    // One entry, not two: the second Init was made while the module was initialising, so its
    // callback is not kept.
    EXPECT_EQ(results, (std::vector<bool>{false}));
    EXPECT_EQ(module.GetState(), Root::SdkState::FailInit);
    EXPECT_FALSE(module.IsReady());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Could not resolve all"));
    module.Init([&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(results, (std::vector<bool>{false, false}));

    auto good = std::make_shared<FakeAnalyticsSdk>();
    Root::SetUpAnalyticsSdkModule ok(good);
    ok.Init([&](bool r) { results.push_back(r); });
    good->pending(Root::DependencyStatus::Available);
    EXPECT_TRUE(ok.IsReady());
    ok.Init([&](bool r) { results.push_back(r); });
    // The list runs on from the failed module: two failures from it, then two successes from the
    // good one, the last of them from an Init after start-up had finished.
    EXPECT_EQ(results, (std::vector<bool>{false, false, true, true}));

    Root::SetUpSdkMock mock;
    // The placeholder answers inside Init and reports failure, so nothing has to be drained before
    // the check.
    mock.Init([&](bool r) { results.push_back(r); });
    EXPECT_FALSE(results.back());
    EXPECT_EQ(mock.GetState(), Root::SdkState::FailInit);
}

// Placeholders --------------------------------------------------------------------------------

TEST_F(ModulesTest, PlaceholdersAnswerAsDocumented) {
    std::vector<std::string> seen;
    Root::AdsMock loaded(true);
    Root::AdsMock empty(false);
    // The callbacks run later, at the drain. The inner lambda therefore copies the label, since a
    // reference to the outer parameter would dangle by then; the list it refers to lives for the
    // whole test.
    auto record = [&](const char* what) {
        return [&seen, what](const Root::AdsEventArgs& r) {
            seen.push_back(std::string(what) + (r.isSuccess ? " done" : " fail") + (r.isSkip ? " skip" : ""));
        };
    };
    loaded.Load(Root::AdsEnum::REWARD, record("load"));
    empty.Load(Root::AdsEnum::REWARD, record("load"));
    empty.Show(Root::AdsEnum::INTERSTITIAL, record("show"));
    EXPECT_TRUE(seen.empty());
    engine::MainThreadQueue::Drain();
    // The loaded flag decides the result of a load only. Show reports success without a skip even
    // on the placeholder that was built as not loaded.
    EXPECT_EQ(seen, (std::vector<std::string>{"load done skip", "load fail skip", "show done"}));
    EXPECT_TRUE(loaded.IsLoaded(Root::AdsEnum::REWARD));
    EXPECT_FALSE(empty.IsLoaded(Root::AdsEnum::REWARD));
    EXPECT_EQ(empty.GetInfo(Root::AdsEnum::BANNER_TOP), "AdsMock");
    EXPECT_EQ(Root::AdsEventArgs::FAIL_NOT_LOADED.message, "Empty ads ID");
    EXPECT_FALSE(Root::AdsEventArgs::DONE_NO_SKIP.isSkip);

    Root::LoginMock login;
    bool answer = false;
    // The answer starts as false and is turned to true here, then back to false by the server name
    // question, so each check proves that its callback ran before the call returned.
    login.Login("x", [&](bool ok) { answer = ok; }, false);
    EXPECT_TRUE(answer);
    login.IsHaveServerName([&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer);
    EXPECT_EQ(login.GetUserName(), "Cheater");

    engine::LogCapture log;
    Quenzo::AnalyticEventMock sink;
    // One integer and one string parameter go in; the checks below expect the name of the event, a
    // key and its value as separate pieces of log text.
    sink.PushEvent("play_level", 1, Quenzo::MakeAnalyticParams({{"level", 3}, {"name", std::string("x")}}));
    sink.SetUserProperty("AB_Version", "B");
    EXPECT_TRUE(log.Contains("AnalyticMockEvent: play_level"));
    EXPECT_TRUE(log.Contains("Param key: level"));
    EXPECT_TRUE(log.Contains("Param value: 3"));
    EXPECT_TRUE(log.Contains("AnalyticMock SetUserProperty: AB_Version; B"));
}

// A new best must beat the old one strictly: after 10, both 10 and 4 are refused. The score of 25
// then reaches only the leader board, yet it becomes the best score.
TEST_F(ModulesTest, ScoreModuleKeepsTheBestOfLocalAndServer) {
    Root::SecurePlayerPrefsModule secure(json);
    Root::LeaderBoardMock board;
    Root::ScoreModule score(secure, board);
    EXPECT_EQ(board.GetPlayerScore("best", -1), -1);
    EXPECT_TRUE(score.SetNewBestHighScore("best", 10));
    EXPECT_FALSE(score.SetNewBestHighScore("best", 10));
    EXPECT_FALSE(score.SetNewBestHighScore("best", 4));
    board.SubmitPlayerScore("best", 25, nullptr);
    EXPECT_EQ(score.GetBestHighScore("best"), 25);
    // Reading the best score also brought the local copy up to the server's 25; nothing else in
    // the test stores that value locally.
    EXPECT_EQ(score.GetLocalScore("best", 0), 25);
    // For low scores the first value is accepted whatever it is, then only smaller ones: 60 beats
    // 90, and 75 does not beat 60.
    EXPECT_TRUE(score.SetNewBestLowScore("time", 90));
    EXPECT_TRUE(score.SetNewBestLowScore("time", 60));
    EXPECT_FALSE(score.SetNewBestLowScore("time", 75));
    bool submitted = false;
    score.SubmitHighScore("best", [&](bool ok) { submitted = ok; });
    EXPECT_TRUE(submitted);
    // In this overload the score is filed under the second name, which is the one that
    // GetPlayerScore is given.
    board.SubmitPlayerScore("a", "b", 7, nullptr);
    EXPECT_EQ(board.GetPlayerScore("b", 0), 7);
}

// The test is active and has two groups of equal weight, so a real draw would be possible. The
// placeholder still stores no value and does not call the report callback.
TEST_F(ModulesTest, ABPlaceholderNeverDraws) {
    Root::PlayerPrefsModule plain(json);
    Quenzo::ABTestMock ab(plain);
    Quenzo::ABTestConfig config;
    config.KeyName = "ab_test";
    config.IsActive = true;
    config.ListEventsAB = {"A", "B"};
    config.ListRandomRatio = {1, 1};
    config.DefaultValue = 1;
    bool reported = false;
    ab.SetUpTest(config, 1, true, [&](const std::string&) { reported = true; });
    EXPECT_FALSE(reported);
    EXPECT_FALSE(ab.HasValue("ab_test"));
    // The configured default of 1 wins over the caller's 0; the caller's default counts only for a
    // key without a config, as with "unknown".
    EXPECT_EQ(ab.GetValue("ab_test", 0), 1);
    EXPECT_EQ(ab.GetValue("unknown", 5), 5);
    EXPECT_TRUE(ab.IsActive("ab_test"));
    ASSERT_NE(ab.GetConfig("ab_test"), nullptr);
}

}  // namespace
