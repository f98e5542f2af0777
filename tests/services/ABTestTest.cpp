// A/B variant assignment over the plain store: one draw per install, its stored keys, the
// weighted draw, forced values and the handling of broken definitions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/EventController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "services/AnalyticABTestModule.h"
#include "services/JsonDocumentModule.h"
#include "services/PlayerPrefsModule.h"
#include "services/HubTestSupport.h"
#include "services/ServicesTestSupport.h"

namespace {

using Quenzo::ABTestConfig;
using Quenzo::AnalyticABTestModule;

// Builds an active test in which weight i belongs to variant i. The other settings keep their
// defaults, and tests change them on the returned copy.
ABTestConfig MakeTest(std::string key, std::vector<std::string> variants, std::vector<int> weights) {
    ABTestConfig c;
    c.KeyName = std::move(key);
    c.IsActive = true;
    c.ListEventsAB = std::move(variants);
    c.ListRandomRatio = std::move(weights);
    return c;
}

// Gives each test a module over a real store. The reports list receives the variant name each time
// the module reports a draw, so its size shows how many draws were made since the last NewRun.
class ABTestTest : public services_test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        NewRun();
    }
    // A new process: stores reopened from disk, a new module, no registrations.
    void NewRun() {
        // The module is built on a reference to the store, so it has to go before the store does.
        // Both are gone when Restart runs and are then built again on the reopened data.
        module.reset();
        store.reset();
        Restart();
        store = std::make_unique<Root::PlayerPrefsModule>(json);
        module = std::make_unique<AnalyticABTestModule>(*store);
        reports.clear();
    }
    // The defaults describe a new install of version 7, the case in which a test draws whatever
    // its new-install limit says.
    void SetUpTest(const ABTestConfig& c, int version = 7, bool isNewInstall = true) {
        module->SetUpTest(c, version, isNewInstall, [this](const std::string& v) { reports.push_back(v); });
    }

    // Declared in order of use: members are destroyed from the last to the first, so the module
    // ends before the store, and the store before the document it works on.
    Root::JsonDocumentModule json;
    std::unique_ptr<Root::PlayerPrefsModule> store;
    std::unique_ptr<AnalyticABTestModule> module;
    std::vector<std::string> reports;
};

TEST_F(ABTestTest, NewInstallDrawsOnceStoresItsKeysAndKeepsTheVariantAcrossRestarts) {
    ABTestConfig c = MakeTest("ab_shop", {"old_shop", "new_shop", "no_shop"}, {1, 1, 1});
    SetUpTest(c, 7, true);
    ASSERT_EQ(reports.size(), 1u);
    ASSERT_TRUE(store->HasKey("ab_shop"));
    // The store keeps the index of the variant, not its name. The fallback of -1 lies outside the
    // valid range and would show a missing key.
    const int drawn = store->GetInt("ab_shop", -1);
    ASSERT_GE(drawn, 0);
    ASSERT_LT(drawn, 3);
    EXPECT_EQ(reports[0], c.ListEventsAB[static_cast<size_t>(drawn)]);
    // The version at the time of the draw is stored under the key with "Ver" in front.
    EXPECT_EQ(store->GetInt("Verab_shop", 0), 7);
    EXPECT_TRUE(module->HasValue("ab_shop"));
    EXPECT_TRUE(module->IsActive("ab_shop"));
    EXPECT_EQ(module->GetValue("ab_shop", -9), drawn);
    ASSERT_NE(module->GetConfig("ab_shop"), nullptr);
    EXPECT_EQ(module->GetConfig("ab_shop")->ListEventsAB, c.ListEventsAB);
    // Needed before NewRun, which reads the stores from disk again: without a save the draw would
    // not be there.
    ASSERT_TRUE(store->Save());

    // Later starts, even with other weights, a new version and a new-install flag: no new draw,
    // nothing reported, the variant and its version stay.
    for (int run = 0; run < 5; ++run) {
        NewRun();
        engine::Random::InitState(1000 + run);
        ABTestConfig changed = c;
        // Puts the whole weight on one variant, in turn: {1,0,0}, {0,1,0}, {0,0,1} and so on.
        // Whatever was drawn first, some runs would have to give a different variant if a new draw
        // took place.
        changed.ListRandomRatio = {run % 3 == 0 ? 1 : 0, run % 3 == 1 ? 1 : 0, run % 3 == 2 ? 1 : 0};
        SetUpTest(changed, 8 + run, true);
        EXPECT_TRUE(reports.empty());
        EXPECT_EQ(module->GetValue("ab_shop", -9), drawn);
        EXPECT_EQ(store->GetInt("Verab_shop", 0), 7);
    }
}

TEST_F(ABTestTest, ZeroWeightVariantIsNeverDrawnAndIsNamedInAWarning) {
    engine::LogCapture capture;
    for (int seed = 0; seed < 200; ++seed) {
        engine::Random::InitState(seed);
        // A new key for each seed, because a key that already has a stored variant would not draw
        // again.
        SetUpTest(MakeTest("ab_" + std::to_string(seed), {"a", "b"}, {0, 1}));
    }
    EXPECT_EQ(reports, std::vector<std::string>(200, "b"));
    // The warning names the key and the variant with weight 0, here "a" of ab_0. It is not an
    // error, and the test still runs.
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "AB ratio = 0: ab_0,a (warning)"));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
}

TEST_F(ABTestTest, WeightsTwoOneOneGiveTheFirstVariantAboutHalfTheTime) {
    int first = 0;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) {
        SetUpTest(MakeTest("w" + std::to_string(i), {"a", "b", "c"}, {2, 1, 1}));
        if (store->GetInt("w" + std::to_string(i), -1) == 0) ++first;
    }
    // The first variant has 2 of 4 parts of the weight. With 4000 draws the standard deviation is
    // about 0.008, so 0.04 leaves room for five of them.
    EXPECT_NEAR(static_cast<double>(first) / draws, 0.5, 0.04);
}

// One combination of settings that must not draw. The name appears in the trace of a failed check.
struct DefaultCase {
    const char* name;
    bool isActive;
    bool isOnlyNewInstall;
    bool isNewInstall;
};

TEST_F(ABTestTest, InactiveOrNotNewInstallStoresNothingAndReadsItsDefault) {
    const DefaultCase cases[] = {
        {"inactive, new install", false, false, true},
        {"inactive, only new installs", false, true, true},
        {"only new installs, started before", true, true, false},
    };
    for (const DefaultCase& dc : cases) {
        SCOPED_TRACE(dc.name);
        // All cases use the same key, so each needs a fresh module; a second registration of a key
        // is refused.
        NewRun();
        ABTestConfig c = MakeTest("ab_case", {"a", "b", "c"}, {1, 1, 1});
        c.IsActive = dc.isActive;
        c.IsOnlyNewInstall = dc.isOnlyNewInstall;
        c.DefaultValue = 4;  // read modulo the three variants
        SetUpTest(c, 7, dc.isNewInstall);
        EXPECT_TRUE(reports.empty());
        EXPECT_FALSE(store->HasKey("ab_case"));
        EXPECT_FALSE(store->HasKey("Verab_case"));
        EXPECT_EQ(module->IsActive("ab_case"), dc.isActive);
        // The default of 4 is read as 4 % 3 = 1. The caller's 9 is not used, since the test is
        // known even though it has no stored variant.
        EXPECT_EQ(module->GetValue("ab_case", 9), 1);
    }
    // An active test without the new-install limit draws on any start.
    NewRun();
    // The install is not new, yet the test draws, because the limit to new installs is off by
    // default.
    SetUpTest(MakeTest("ab_any", {"a"}, {1}), 7, false);
    EXPECT_EQ(reports, std::vector<std::string>{"a"});
    // A key that was never set up answers the caller's default.
    EXPECT_EQ(module->GetValue("unknown", 9), 9);
    EXPECT_FALSE(module->IsActive("unknown"));
    EXPECT_EQ(module->GetConfig("unknown"), nullptr);
}

TEST_F(ABTestTest, ForcedValueIsStoredReportedAndWinsOverTheStoredValue) {
    ABTestConfig c = MakeTest("ab_force", {"a", "b", "c"}, {1, 0, 0});
    // The weights would always give "a", so a report of "b" can come from the forced value alone.
    c.IsForceValue = true;
    c.ForceValue = 1;
    SetUpTest(c);
    EXPECT_EQ(reports, std::vector<std::string>{"b"});
    EXPECT_EQ(store->GetInt("ab_force", -1), 1);
    // Changes the stored value behind the module's back. The answer stays 1, so the forced value
    // is used when reading and not just when storing.
    store->SetInt("ab_force", 2);
    EXPECT_EQ(module->GetValue("ab_force", 0), 1);
}

TEST_F(ABTestTest, StoredValuesAreReadModuloTheVariantCountNegativesAsTheyAre) {
    SetUpTest(MakeTest("ab_read", {"a", "b", "c"}, {1, 1, 1}), 7, true);
    // With three variants 7 reads as 1 and 3 as 0, while 2 is in range already. A negative value
    // comes back unchanged, so callers can meet an index below zero.
    for (auto [stored, read] : std::vector<std::pair<int, int>>{{7, 1}, {3, 0}, {2, 2}, {-2, -2}}) {
        // The store is changed after the set-up, so this also shows that GetValue reads the store
        // on each call.
        store->SetInt("ab_read", stored);
        EXPECT_EQ(module->GetValue("ab_read", 0), read) << "stored " << stored;
    }
}

TEST_F(ABTestTest, OverrideFlagChangesNothing) {
    ABTestConfig c = MakeTest("ab_over", {"a", "b"}, {0, 1});
    c.IsOverride = true;
    // A version without a variant does not count as an earlier draw: the module still draws and
    // replaces 3 with the current 7.
    store->SetInt("Verab_over", 3);
    SetUpTest(c, 7);
    EXPECT_EQ(reports, std::vector<std::string>{"b"});
    EXPECT_EQ(store->GetInt("Verab_over", 0), 7);
}

// A definition that must be refused, with the error text expected in the log.
struct BrokenCase {
    const char* name;
    ABTestConfig config;
    const char* error;
};

TEST_F(ABTestTest, BrokenDefinitionsAreReportedAndSkippedWithoutStoppingTheGame) {
    // Valid apart from the forced value, so the error can have no other cause. The valid indexes
    // are 0 to 2; 3 and -1 are the nearest values outside.
    auto forced = [](int value) {
        ABTestConfig c = MakeTest("ab_bad", {"a", "b", "c"}, {1, 1, 1});
        c.IsForceValue = true;
        c.ForceValue = value;
        return c;
    };
    // A key made of a blank counts as empty. Weights of -1 and 1 are refused because of their sum,
    // 0, just like a list without weights.
    const BrokenCase cases[] = {
        {"empty key", MakeTest(" ", {"a"}, {1}), "AB Key name is empty"},
        {"empty variant name", MakeTest("ab_bad", {"a", ""}, {1, 1}), "AB event name is empty:ab_bad"},
        {"duplicate variant", MakeTest("ab_bad", {"a", "a"}, {1, 1}), "AB Duplicate event name:ab_bad"},
        {"sizes differ", MakeTest("ab_bad", {"a", "b"}, {1}), "AB Event array and ratio array are not same size:ab_bad"},
        {"no weights", MakeTest("ab_bad", {}, {}), "AB Sum ratio = 0:ab_bad"},
        {"weights sum to zero", MakeTest("ab_bad", {"a", "b"}, {0, 0}), "AB Sum ratio = 0:ab_bad"},
        {"negative weights sum to zero", MakeTest("ab_bad", {"a", "b"}, {-1, 1}), "AB Sum ratio = 0:ab_bad"},
        {"forced value past the variants", forced(3), "AB Force value is not a variant index:ab_bad,3"},
        {"negative forced value", forced(-1), "AB Force value is not a variant index:ab_bad,-1"},
    };
    for (const BrokenCase& bc : cases) {
        SCOPED_TRACE(bc.name);
        NewRun();
        engine::LogCapture capture;
        EXPECT_NO_FATAL_FAILURE(SetUpTest(bc.config));
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, bc.error)) << capture.All();
        // Each broken definition gives two messages: an error with the exact cause and a general
        // warning that the test is skipped.
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "AB test definition is invalid and is skipped"));
        EXPECT_TRUE(reports.empty());
        // Nothing of a refused test remains: no definition, no stored key, and a read gives the
        // caller's own default of 5.
        EXPECT_EQ(module->GetConfig(bc.config.KeyName), nullptr);
        EXPECT_FALSE(store->HasKey(bc.config.KeyName));
        EXPECT_EQ(module->GetValue(bc.config.KeyName, 5), 5);
    }

    // A duplicate key keeps the first definition and its draw.
    NewRun();
    engine::LogCapture capture;
    SetUpTest(MakeTest("ab_dup", {"a"}, {1}));
    SetUpTest(MakeTest("ab_dup", {"x", "y"}, {1, 1}));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "AB Duplicate key name"));
    // One report for two set-ups: the second definition is dropped before it draws.
    EXPECT_EQ(reports, std::vector<std::string>{"a"});
    EXPECT_EQ(module->GetConfig("ab_dup")->ListEventsAB, std::vector<std::string>{"a"});
}

TEST_F(ABTestTest, AThrowingReportDoesNotUndoTheDraw) {
    engine::LogCapture capture;
    module->SetUpTest(MakeTest("ab_throw", {"a"}, {1}), 7, true,
                      [](const std::string&) { throw std::runtime_error("report failed"); });
    // The variant is stored although the report failed. The exception stays inside the module and
    // reaches the log instead of the caller.
    EXPECT_EQ(store->GetInt("ab_throw", -1), 0);
    EXPECT_TRUE(capture.Contains("report failed"));
}

// The hub's start-ups: a test limited to new installs draws at the first start only, and the
// variant stays through later starts.
class HubABTest : public services_test::SceneStoreFixture {
protected:
    // Starts the hub as a scene would. The module factories are set before the component is
    // created, and the configuration before the load ends, so that the hub finds both when it
    // starts.
    void StartHub() {
        auto& m = Quenzo::ServicesController::Modules();
        m.abTest = [](Root::IDataService& data) { return std::make_unique<AnalyticABTestModule>(data); };
        // A new log for each start, so counts concern that start alone. The lambda holds its own
        // shared pointer and keeps the log alive even after sinks points to the next one.
        auto log = sinks = std::make_shared<services_test::SinkLog>();
        m.analyticSinks = [log](const Quenzo::AnalyticSinkContext&) {
            std::vector<std::unique_ptr<Quenzo::IAnalyticEvent>> v;
            v.push_back(std::make_unique<services_test::RecordingSink>(log));
            return v;
        };
        auto config = std::make_shared<Quenzo::ServicesConfig>();
        config->bundleVersion = 12;
        ABTestConfig c = MakeTest("ab_new_only", {"a", "b", "c"}, {1, 1, 1});
        // The limit makes later starts depend on the hub's own idea of a new user, which the test
        // checks next to the variant.
        c.IsOnlyNewInstall = true;
        config->abTestConfigs = {c};
        runtime->BeginLoad();
        engine::GameObject* host = engine::GameObject::Create("Host");
        host->AddComponent<Quenzo::EventController>();
        hub = engine::GameObject::Create("Services", host)->AddComponent<Quenzo::ServicesController>();
        hub->SetConfig(config);
        runtime->EndLoad();
        Frame();
    }
    // Quits (the hub saves), then starts a new process on the same data folder.
    void RestartProcess() {
        // Quitting is what saves the drawn variant, so it must come before the runtime is
        // destroyed and the process state reset.
        runtime->Quit();
        runtime.reset();
        services_test::ResetAll(DataFolder(), data.Path() / "assets");
        runtime = std::make_unique<engine::Runtime>();
    }
    // Belongs to the runtime's object tree. After RestartProcess it points to a destroyed
    // component until StartHub sets it again.
    Quenzo::ServicesController* hub = nullptr;
    std::shared_ptr<services_test::SinkLog> sinks;
};

TEST_F(HubABTest, FirstStartDrawsAndReportsLaterStartsKeepTheVariant) {
    StartHub();
    ASSERT_TRUE(hub->IsNewUser());
    ASSERT_EQ(sinks->Count("ab_new_only"), 1);
    const int drawn = hub->ABTest()->GetValue("ab_new_only", -1);
    ASSERT_GE(drawn, 0);
    const std::string variant = std::vector<std::string>{"a", "b", "c"}[static_cast<size_t>(drawn)];
    // The report is the first event of the start: its name is the test's key, and its version
    // parameter is the variant's name, not the index.
    EXPECT_EQ(sinks->events[0], "ab_new_only version=" + variant);
    EXPECT_EQ(sinks->properties, std::vector<std::string>{"AB_Version=" + variant});
    // The stored version is the bundleVersion of the configuration.
    EXPECT_EQ(hub->DataNormal()->GetInt("Verab_new_only", 0), 12);

    for (int run = 0; run < 3; ++run) {
        RestartProcess();
        // A different seed for each start, so a fresh draw could end in another variant. The same
        // variant must come from the store.
        engine::Random::InitState(77 + run);
        StartHub();
        EXPECT_FALSE(hub->IsNewUser());
        EXPECT_EQ(sinks->Count("ab_new_only"), 0);
        EXPECT_TRUE(sinks->properties.empty());
        EXPECT_EQ(hub->ABTest()->GetValue("ab_new_only", -1), drawn);
    }
}

}  // namespace
