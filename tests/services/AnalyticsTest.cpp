// The analytics sinks (event cache until the SDKs are ready, the form each SDK receives), the
// JSON-lines file sink, the attribution module and the level analytics with their milestones.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Pool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/Settings.h"
#include "engine/PreferenceStore.h"
#include "services/AnalyticABTestModule.h"
#include "services/AnalyticController.h"
#include "services/AppEventAnalytic.h"
#include "services/AttributionAnalyticModule.h"
#include "services/EventAnalyticModule.h"
#include "services/HubTestSupport.h"
#include "services/JsonLinesAnalytic.h"
#include "services/RunningPlatform.h"
#include "services/ServicesTestSupport.h"
#include "services/SetUpAnalyticsSdkModule.h"
#include "state/PlayerSecret.h"

namespace {

using Quenzo::AnalyticParams;
using Quenzo::MakeAnalyticParams;

// Start-up module whose readiness the test sets.
class ManualSetUp : public Root::ISetUpSdkService {
public:
    // The callback is dropped, so a sink in these tests can learn of readiness only by asking.
    void Init(std::function<void(bool)>) override {}
    // Derived from the same flag as IsReady, so the two answers cannot disagree. A failed start-up
    // cannot be played with this class.
    Root::SdkState GetState() override { return ready ? Root::SdkState::Initialized : Root::SdkState::Initializing; }
    bool IsReady() override { return ready; }
    bool ready = false;
};

// The analytics SDK's event side: records each event as "name p=v ..." with the type of each value.
class RecordingEventSdk : public Root::IAnalyticsEventSdk {
public:
    // The prefix i, d or s records which type the sink chose, so an integer 4 ("i4") and a double
    // 4 ("d4") do not look alike. Parameters keep the order in which they were passed, which the
    // expected strings rely on.
    void LogEvent(const std::string& name, const std::vector<Root::AnalyticsSdkParameter>& parameters) override {
        std::string line = name;
        for (const auto& p : parameters) {
            line += " " + p.name + "=";
            if (const auto* i = std::get_if<int64_t>(&p.value))
                line += "i" + std::to_string(*i);
            else if (const auto* d = std::get_if<double>(&p.value))
                line += "d" + engine::NumberText::ToString(*d);
            else
                line += "s" + std::get<std::string>(p.value);
        }
        events.push_back(line);
    }
    void SetUserProperty(const std::string& name, const std::string& property) override {
        properties.push_back(name + "=" + property);
    }
    std::vector<std::string> events;
    std::vector<std::string> properties;
};

// The social SDK's app events; initialised when the test (or the social SDK it follows) says so.
class RecordingAppEventSdk : public Root::IAppEventSdk {
public:
    // Once follows is set it decides alone and the initialized flag is ignored. The hub test uses
    // that to tie the app events to the social SDK's own start-up.
    bool IsInitialized() override { return follows ? follows->IsInitialized() : initialized; }
    void LogAppEvent(const std::string& name, float valueToSum, const AnalyticParams* parameters) override {
        std::string line = name + " " + engine::NumberText::ToString(valueToSum);
        // The parameters may be null, and then the line is just the name and the value. Values go
        // through AnalyticParams::Text, so a true flag reads "True".
        if (parameters)
            for (const auto& [k, v] : parameters->Entries()) line += " " + k + "=" + AnalyticParams::Text(v);
        events.push_back(line);
    }
    bool initialized = false;
    std::shared_ptr<Root::ISocialSdk> follows;
    std::vector<std::string> events;
};

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Quenzo::ResetProcessStateForTests();
        engine::Log::SetConsoleEnabled(false);
    }
    void TearDown() override {
        Quenzo::ResetProcessStateForTests();
        engine::Log::SetConsoleEnabled(true);
    }
};

TEST_F(AnalyticsTest, AnalyticsSinkCachesUntilReadyAndReplaysInOrder) {
    // Declared before the sink, which keeps the plain pointer it is given: locals are destroyed in
    // reverse order, so the set-up object outlives its user.
    ManualSetUp setUp;
    auto sdk = std::make_shared<RecordingEventSdk>();
    Quenzo::EventAnalyticModule sink(&setUp, sdk);
    engine::LogCapture capture;

    auto params = MakeAnalyticParams({{"level", int32_t{3}}});
    sink.PushEvent("first", 1.0f, params);
    sink.PushEvent("second", 2.0f, nullptr);
    sink.SetUserProperty("AB_Version", "a");
    sink.SetUserProperty("tier", "gold");
    // The property cache holds one entry per name. A repeated name keeps its first place but takes
    // the new value, so "AB_Version=b" is replayed before "tier=gold".
    sink.SetUserProperty("AB_Version", "b");
    EXPECT_TRUE(sdk->events.empty());
    EXPECT_TRUE(capture.Contains("Push Analytics Event Failed: first"));
    ASSERT_EQ(sink.CachedEvents().size(), 2u);

    // Still not ready: the replay caches them again, in the same order.
    sink.PushCachedEvents();
    EXPECT_TRUE(sdk->events.empty());
    ASSERT_EQ(sink.CachedEvents().size(), 2u);
    EXPECT_EQ(sink.CachedEvents()[0].eventName, "first");

    // The cached dictionary is the caller's: a later change is what goes out.
    params->Set("level", int32_t{4});
    setUp.ready = true;
    sink.PushCachedEvents();
    // The event's own value goes first, as a double parameter called "value", followed by the
    // caller's parameters. An event without parameters still carries its value.
    const std::vector<std::string> expected = {"first value=d1 level=i4", "second value=d2"};
    EXPECT_EQ(sdk->events, expected);
    const std::vector<std::string> props = {"AB_Version=b", "tier=gold"};
    EXPECT_EQ(sdk->properties, props) << "the later value of a name replaces the earlier one";
    EXPECT_TRUE(sink.CachedEvents().empty());
    EXPECT_TRUE(sink.CachedProperties().empty());

    // Live now: straight through.
    sink.PushEvent("third", 1.0f, nullptr);
    sink.SetUserProperty("x", "y");
    EXPECT_EQ(sdk->events.back(), "third value=d1");
    EXPECT_EQ(sdk->properties.back(), "x=y");
}

TEST_F(AnalyticsTest, AnalyticsSdkGetsSanitisedNamesAndTypedParameters) {
    ManualSetUp setUp;
    setUp.ready = true;
    auto sdk = std::make_shared<RecordingEventSdk>();
    Quenzo::EventAnalyticModule sink(&setUp, sdk);
    // Spaces and hyphens in the event name become underscores, while the text value "gold-pack" is
    // left as it is. The total of 5000000000 does not fit 32 bits, so it shows that 64-bit
    // integers survive. The bool does not appear in the expected line.
    sink.PushEvent("buy item-pack 2", 0.5f,
                   MakeAnalyticParams({{"count", int32_t{2}},
                                       {"total", int64_t{5000000000}},
                                       {"ratio", 0.25f},
                                       {"exact", 0.1},
                                       {"flag", true},
                                       {"name", std::string("gold-pack")}}));
    ASSERT_EQ(sdk->events.size(), 1u);
    EXPECT_EQ(sdk->events[0],
              "buy_item_pack_2 value=d0.5 count=i2 total=i5000000000 ratio=d0.25 exact=d0.1 name=sgold-pack");
}

TEST_F(AnalyticsTest, AnalyticsSinkWithoutSdkStaysCaching) {
    // Neither a set-up module nor an SDK is given, so the sink can never become ready. The replay
    // must put the event back: the cache holds one event, neither lost nor doubled.
    Quenzo::EventAnalyticModule sink(nullptr, nullptr);
    sink.PushEvent("a", 1.0f, nullptr);
    sink.PushCachedEvents();
    EXPECT_EQ(sink.CachedEvents().size(), 1u);
}

TEST_F(AnalyticsTest, AppEventSinkSendsNamesUnchangedOnceTheSocialSdkIsInitialised) {
    auto sdk = std::make_shared<RecordingAppEventSdk>();
    Quenzo::AppEventAnalytic sink(sdk);
    // Unlike the analytics sink, this one keeps the hyphen and the space in the name and passes
    // the bool on as text.
    sink.PushEvent("level-up 1", 3.0f, MakeAnalyticParams({{"flag", true}}));
    sink.PushEvent("b", 1.0f, nullptr);
    sink.PushCachedEvents();
    EXPECT_TRUE(sdk->events.empty());
    EXPECT_EQ(sink.CachedEvents().size(), 2u) << "nothing is replayed while not initialised";
    sink.SetUserProperty("p", "v");  // not sent by this sink

    sdk->initialized = true;
    sink.PushCachedEvents();
    const std::vector<std::string> expected = {"level-up 1 3 flag=True", "b 1"};
    EXPECT_EQ(sdk->events, expected);
    EXPECT_TRUE(sink.CachedEvents().empty());
}

// The hub with the two SDK sinks: events pushed before either SDK is ready (the A/B report
// during the awake phase among them) reach each SDK in order once it reports its start-up.
class HubAnalyticsTest : public services_test::HubFixture {
protected:
    // The factories are replaced before a test calls Build, since that is when the hub makes its
    // sinks and draws its A/B tests.
    void SetUp() override {
        HubFixture::SetUp();
        auto& m = Quenzo::ServicesController::Modules();
        m.analyticSinks = [this](const Quenzo::AnalyticSinkContext& c) {
            // The social SDK is known only from the context handed to the factory, so the tie is
            // made here, before the sink that will ask about it exists.
            appSdk->follows = c.socialSdk;
            // Filled with push_back because an initializer list copies its elements and a
            // unique_ptr cannot be copied.
            std::vector<std::unique_ptr<Quenzo::IAnalyticEvent>> v;
            v.push_back(std::make_unique<Quenzo::AppEventAnalytic>(appSdk));
            v.push_back(std::make_unique<Quenzo::EventAnalyticModule>(c.analyticsSdkSetUp, eventSdk));
            return v;
        };
        m.abTest = [](Root::IDataService& data) { return std::make_unique<Quenzo::AnalyticABTestModule>(data); };
    }
    std::shared_ptr<RecordingAppEventSdk> appSdk = std::make_shared<RecordingAppEventSdk>();
    std::shared_ptr<RecordingEventSdk> eventSdk = std::make_shared<RecordingEventSdk>();
};

TEST_F(HubAnalyticsTest, EventsBeforeTheSdksAreReadyAreDeliveredInOrder) {
    auto config = std::make_shared<Quenzo::ServicesConfig>();
    Quenzo::ABTestConfig test;
    test.KeyName = "ab_start";
    test.IsActive = true;
    // One variant with a ratio of 1 leaves the random draw a single outcome, so the expected
    // version can be written down as "only".
    test.ListEventsAB = {"only"};
    test.ListRandomRatio = {1};
    config->abTestConfigs.push_back(test);
    Build(false, config);  // awake: the A/B draw reports "ab_start" now
    hub->PushEvent("before_start");
    // The SDK finishes before the first frame, so both earlier events must still be held back here
    // and go out in the frame that follows.
    analytics->Finish(Root::DependencyStatus::Available);  // queued until the hub's start phase
    EXPECT_TRUE(eventSdk->events.empty());
    Frame();
    const std::vector<std::string> analyticsExpected = {"ab_start value=d1 version=sonly", "before_start value=d1"};
    EXPECT_EQ(eventSdk->events, analyticsExpected);
    EXPECT_EQ(eventSdk->properties, std::vector<std::string>{"AB_Version=only"});
    EXPECT_TRUE(appSdk->events.empty()) << "the social SDK has not started yet";

    // The two sinks are now in different states: the analytics one sends the event straight on,
    // while the app-event one adds it as the third entry in its cache and delivers all three in
    // order after the social SDK finishes.
    hub->PushEvent("after_analytics", 2.0f);
    social->Finish(true);
    Frame();
    Frame();
    const std::vector<std::string> appExpected = {"ab_start 1 version=only", "before_start 1", "after_analytics 2"};
    EXPECT_EQ(appSdk->events, appExpected);
    EXPECT_EQ(eventSdk->events.back(), "after_analytics value=d2");
}

// JSON-lines file sink -----------------------------------------------------------------------

class JsonLinesTest : public services_test::StoreFixture {};

// The ordered JSON type keeps the keys as they stand in the file; the ordinary one sorts them,
// which would defeat the check on parameter order. A line that is not valid JSON makes parse
// throw, so a damaged file fails the test.
std::vector<nlohmann::ordered_json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::ordered_json> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) out.push_back(nlohmann::ordered_json::parse(line));
    return out;
}

TEST_F(JsonLinesTest, WritesOneObjectALineWithTypedParametersInOrder) {
    // The test does not create the "logs" folder, so the sink has to make it before it can open
    // the file.
    const auto file = data.Path() / "logs" / "events.jsonl";
    {
        Quenzo::JsonLinesAnalytic sink(file);
        sink.PushEvent("play_level", 3.0f,
                       MakeAnalyticParams({{"level", int32_t{3}},
                                           {"ratio", 0.1f},
                                           {"flag", false},
                                           {"big", int64_t{1} << 40},
                                           {"odd", std::numeric_limits<float>::quiet_NaN()},
                                           {"name", std::string("a \"quoted\" text")}}));
        sink.SetUserProperty("AB_Version", "b");
        sink.PushEvent("no_params", 1.0f, nullptr);
        // A user property takes a line of its own and is counted like an event: two events and one
        // property make 3.
        EXPECT_EQ(sink.LinesWritten(), 3);
    }
    // A second sink (the next run) appends.
    Quenzo::JsonLinesAnalytic again(file);
    again.PushEvent("next_run", 1.0f, nullptr);

    // The second sink is still open while the file is read, so a written line must reach the file
    // without waiting for the sink to be destroyed.
    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 4u);
    const auto& e = lines[0];
    EXPECT_EQ(e["event"], "play_level");
    EXPECT_EQ(e["value"], 3);
    EXPECT_TRUE(e.contains("time"));
    const auto& p = e["params"];
    std::vector<std::string> keys;
    for (auto it = p.begin(); it != p.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"level", "ratio", "flag", "big", "odd", "name"}));
    EXPECT_EQ(p["level"], 3);
    // The text is compared, not the number: 0.1f widened to a double would be written as
    // 0.10000000149011612.
    EXPECT_EQ(p["ratio"].dump(), "0.1") << "a float keeps its short form";
    EXPECT_EQ(p["flag"], false);
    EXPECT_EQ(p["big"], int64_t{1} << 40);
    // JSON has no number form for NaN, so the value is stored as the text "NaN" and the line stays
    // readable.
    EXPECT_EQ(p["odd"], "NaN");
    EXPECT_EQ(p["name"], "a \"quoted\" text");
    EXPECT_EQ(lines[1]["user_property"], "AB_Version");
    EXPECT_EQ(lines[1]["value"], "b");
    // An event pushed with null parameters still writes a "params" entry, just an empty one, so a
    // reader of the file can rely on the key.
    EXPECT_TRUE(lines[2]["params"].empty());
    EXPECT_EQ(lines[3]["event"], "next_run");
}

TEST_F(JsonLinesTest, DefaultsToTheDataFolderAndHonoursTheSetting) {
    EXPECT_EQ(Quenzo::JsonLinesAnalytic::DefaultPath(), DataFolder() / Quenzo::JsonLinesAnalytic::kFileName);
    // The setting wins over the data folder as soon as it is set; DefaultPath reads it afresh on
    // each of these calls.
    engine::Settings::SetOverride(Quenzo::JsonLinesAnalytic::kFileSetting, (data.Path() / "x.jsonl").string());
    EXPECT_EQ(Quenzo::JsonLinesAnalytic::DefaultPath(), data.Path() / "x.jsonl");

    // "off": no file, no warning.
    engine::Settings::SetOverride(Quenzo::JsonLinesAnalytic::kFileSetting, Quenzo::JsonLinesAnalytic::kOff);
    engine::LogCapture capture;
    // Built without a path, the sink takes its path from the setting. Switched off, it counts no
    // lines, and the data folder must stay empty, so not even an empty file may be created.
    Quenzo::JsonLinesAnalytic sink;
    EXPECT_TRUE(sink.FilePath().empty());
    sink.PushEvent("a", 1.0f, nullptr);
    EXPECT_EQ(sink.LinesWritten(), 0);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 0);
    EXPECT_TRUE(std::filesystem::is_empty(DataFolder()));
}

TEST_F(JsonLinesTest, AFileThatCannotBeOpenedIsReportedOnceAndTheGameGoesOn) {
    engine::LogCapture capture;
    // A folder stands where the file should be.
    const auto blocked = data.Path() / "blocked";
    // Opening a folder for writing fails, which gives a dependable error without changing any
    // permissions. Both events count as dropped, but the warning comes only once, so a long
    // session does not flood the log.
    std::filesystem::create_directories(blocked);
    Quenzo::JsonLinesAnalytic sink(blocked);
    sink.PushEvent("a", 1.0f, nullptr);
    sink.PushEvent("b", 1.0f, nullptr);
    EXPECT_EQ(sink.LinesWritten(), 0);
    EXPECT_EQ(sink.LinesDropped(), 2);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1);
}

// Attribution ----------------------------------------------------------------------------------

class RecordingAttributionSdk : public Root::IAttributionSdk {
public:
    // The configuration and the events are stored as copies, so they can be examined after the
    // module has discarded its own.
    void Start(const Root::AttributionSdkConfig& c) override { started.push_back(c); }
    void TrackEvent(const Root::AttributionSdkEvent& e) override { tracked.push_back(e); }
    std::string SdkVersion() override { return "fake-4.2"; }
    std::vector<Root::AttributionSdkConfig> started;
    std::vector<Root::AttributionSdkEvent> tracked;
};

class AttributionTest : public services_test::StoreFixture {};

TEST_F(AttributionTest, StartsWithThePlatformTokenAndTheSandboxSwitch) {
    // The value 2 is there to show that only exactly 1 selects the sandbox; other non-zero values
    // stay in production.
    for (int sandbox : {0, 1, 2}) {
        SCOPED_TRACE(sandbox);
        // Written before the module is built, because the constructor reads the setting and starts
        // the SDK straight away.
        engine::PreferenceStore::Default().SetInt(Quenzo::AttributionAnalyticModule::SANDBOX_KEY, sandbox);
        auto sdk = std::make_shared<RecordingAttributionSdk>();
        engine::LogCapture capture;
        Quenzo::AttributionAnalyticModule module("android-token", "ios-token", sdk);
        ASSERT_EQ(sdk->started.size(), 1u);
        const Root::AttributionSdkConfig& c = sdk->started[0];
        EXPECT_EQ(c.appToken, Root::RunningPlatform::IsAndroid() ? "android-token" : "ios-token");
        EXPECT_EQ(c.environment, sandbox == 1 ? Root::AttributionEnvironment::Sandbox
                                              : Root::AttributionEnvironment::Production);
        EXPECT_EQ(c.logLevel, Root::AttributionLogLevel::Suppress);
        EXPECT_FALSE(c.sendInBackground);
        EXPECT_FALSE(c.eventBufferingEnabled);
        EXPECT_FALSE(c.launchDeferredDeeplink);
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "fake-4.2"));
    }
    engine::LogCapture capture;
    // One token is empty and the other only spaces, so on either platform the chosen token is
    // blank and is logged as "null".
    Quenzo::AttributionAnalyticModule blank("", "  ", nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Attribution app token: null"));
    blank.PushEvent("x", 1.0f, nullptr);  // no SDK: nothing, no crash
}

TEST_F(AttributionTest, TracksOnlyMappedEventsWithRevenueWhereListed) {
    auto sdk = std::make_shared<RecordingAttributionSdk>();
    Quenzo::AttributionAnalyticModule module("a", "i", sdk);
    module.PushEvent("purchase", 4.99f, nullptr);
    EXPECT_TRUE(sdk->tracked.empty()) << "no map: nothing is tracked";

    // DictEvent is an optional map: while it is unset nothing is tracked, and emplace gives it an
    // empty map to fill.
    module.DictEvent.emplace();
    (*module.DictEvent)["purchase"] = "tok1";
    (*module.DictEvent)["open"] = "tok2";
    // Revenue needs the name in this list as well as in the map. "open" is mapped but not listed,
    // so it is tracked without revenue although it was pushed with a value of 1.
    module.SetListEventRev({"purchase"});
    module.PushEvent("unmapped", 1.0f, nullptr);
    module.PushEvent("open", 1.0f, nullptr);
    engine::LogCapture capture;
    module.PushEvent("purchase", 4.99f, nullptr);
    ASSERT_EQ(sdk->tracked.size(), 2u);
    EXPECT_EQ(sdk->tracked[0].eventToken, "tok2");
    EXPECT_FALSE(sdk->tracked[0].hasRevenue);
    EXPECT_EQ(sdk->tracked[1].eventToken, "tok1");
    EXPECT_TRUE(sdk->tracked[1].hasRevenue);
    // Compared with the widened float, because the double 4.99 is a slightly different number from
    // 4.99f. The log line shows the short form, "4.99".
    EXPECT_DOUBLE_EQ(sdk->tracked[1].revenue, static_cast<double>(4.99f));
    EXPECT_EQ(sdk->tracked[1].currency, "USD");
    EXPECT_TRUE(capture.Contains("__Rev:4.99"));

    // Disabling is checked against an event that was tracked before, so the unchanged count of 2
    // can only come from the switch.
    module.SetIsDisable(true);
    module.PushEvent("open", 1.0f, nullptr);
    EXPECT_EQ(sdk->tracked.size(), 2u);
}

// Level analytics ------------------------------------------------------------------------------

TEST(LevelMilestoneTest, WhichShownLevelsReportAMilestone) {
    struct Row {
        int level;
        bool milestone;
    };
    // Up to 50 each level counts; above that the step is half the level's leading power of ten. So
    // 55 passes with step 5, 120 fails with step 50, 1250 fails with step 500 and 12500 fails with
    // step 5000. From 100000 the step is 50000, so 150000 passes and 125000 does not. The largest
    // int checks the end of the range.
    const Row table[] = {
        {0, true},      {1, true},      {49, true},      {50, true},          {51, false},
        {54, false},    {55, true},     {95, true},      {99, false},         {100, true},
        {101, false},   {120, false},   {150, true},     {950, true},         {999, false},
        {1000, true},   {1250, false},  {1500, true},    {9500, true},        {9999, false},
        {10000, true},  {12500, false}, {15000, true},   {100000, true},      {150000, true},
        {125000, false}, {2000000000, true}, {std::numeric_limits<int>::max(), false},
    };
    for (const Row& r : table)
        EXPECT_EQ(Quenzo::AnalyticController::IsMilestoneLevel(r.level), r.milestone) << "level " << r.level;
}

TEST(LevelMilestoneTest, TheDeveloperListMatchesTheRule) {
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture capture;
    Quenzo::AnalyticController::TestPushEvent();
    // 0..50, every 5th of 55..95, every 50th of 100..950, every 500th of 1000..9500, every 5000th
    // of 10000..95000.
    EXPECT_EQ(capture.Entries().size(), 51u + 9u + 18u + 18u + 18u);
    EXPECT_TRUE(capture.Contains(" TEMPTEMPTEMP play_level_55"));
    EXPECT_FALSE(capture.Contains(" TEMPTEMPTEMP play_level_51"));
    engine::Log::SetConsoleEnabled(true);
}

class LevelAnalyticsTest : public services_test::HubFixture {
protected:
    // The hub is built and has run a frame before the controller exists, because the events travel
    // through the hub to the recording sinks. Clearing the record last removes what start-up
    // pushed, so tests see only their own events.
    void SetUp() override {
        HubFixture::SetUp();
        Build();
        Frame();
        controller = engine::GameObject::Create("Analytics")->AddComponent<Quenzo::AnalyticController>();
        // The source is asked when an event is pushed, so a test can change strength after this
        // set-up and still see the new value.
        controller->strengthValueSource = [this] { return strength; };
        // The pool hands out the shared instance, so values set here are the ones the controller
        // reads, and its update of levelFirstTime can be checked through the same pointer.
        player = Quenzo::Pool::Get<Quenzo::PlayerSecret>();
        sinks->events.clear();
    }
    Quenzo::AnalyticController* controller = nullptr;
    Quenzo::PlayerSecret* player = nullptr;
    int strength = 0;
};

TEST_F(LevelAnalyticsTest, PlayLevelReportsLevelStrengthOffsetMilestoneAndFirstTime) {
    // Levels are stored from 0 and reported from 1: the stored 54 goes out as 55, while
    // levelFirstTime takes the stored form, 54. The offset is floored to a whole number, 2.75 to
    // 2.
    player->level = 54;  // shown as 55: a milestone
    player->levelFirstTime = 53;
    player->levelOffset = 2.75f;
    strength = 37;
    controller->PushPlayLevelEvent();
    const std::vector<std::string> expected = {
        "play_level level=55 strength_value=37 level_offset=2",
        "play_level_55",
        "play_level_first_time level=55 strength_value=37 level_offset=2",
    };
    EXPECT_EQ(sinks->events, expected);
    EXPECT_EQ(player->levelFirstTime, 54);

    // Replaying the same level: "play_level" (and its milestone) again, never "first_time".
    sinks->events.clear();
    // The stored first-time level now equals the current one, and that equality is what holds the
    // third event back.
    controller->PushPlayLevelEvent();
    EXPECT_EQ(sinks->events, (std::vector<std::string>{expected[0], expected[1]}));

    // Level 51 has no milestone; a negative offset floors downward; NaN reads as 0.
    sinks->events.clear();
    player->level = 50;
    // Flooring gives -1, where a plain cast to int would cut -0.5 to 0, so the case tells the two
    // apart.
    player->levelOffset = -0.5f;
    controller->PushPlayLevelEvent();
    EXPECT_EQ(sinks->events[0], "play_level level=51 strength_value=37 level_offset=-1");
    EXPECT_EQ(sinks->Count("play_level_51"), 0);
    // The stored first-time level was 54, so a current level of 50 is different from it and is
    // reported as well, even though it is lower.
    EXPECT_EQ(sinks->Count("play_level_first_time"), 1);
    // NaN must be caught before the conversion, since turning it into an integer is undefined in
    // C++. The play_level event comes last here because level 51 has no milestone and its
    // first-time event has already gone out.
    player->levelOffset = std::nanf("");
    controller->PushPlayLevelEvent();
    EXPECT_EQ(sinks->events.back(), "play_level level=51 strength_value=37 level_offset=0");
}

}  // namespace
