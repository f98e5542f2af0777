// The developer-module root object and the services configuration asset.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "services/ModuleController.h"
#include "services/ServicesConfig.h"
#include "services/ServicesTestSupport.h"

using QuenzoModules::ModuleController;

namespace {

// Has no behaviour. The finder looks it up by type, so the type is all that matters.
class Console : public engine::Component {};

class ModuleControllerTest : public services_test::SceneStoreFixture {};

TEST_F(ModuleControllerTest, KeepsOneInstanceFindsItsModulesAndSetsTheLogFilter) {
    // Set before the controller is created, so they are there when it looks for its modules. The
    // null second finder is why googleSheetToCsv stays null.
    ModuleController::SetModuleFinders(
        [](engine::GameObject& root) -> engine::Component* { return root.GetComponentInChildren<Console>(true); },
        nullptr);
    // The whole hierarchy is built between BeginLoad and EndLoad, as one scene load, and the
    // controller is checked only after that.
    runtime->BeginLoad();
    auto* root = engine::GameObject::Create("Modules");
    auto* consoleObject = engine::GameObject::Create("Console", root);
    auto* console = consoleObject->AddComponent<Console>();
    // The console is switched off, so it is found only because the finder passes true to include
    // inactive children.
    consoleObject->SetActive(false);
    root->AddComponent<ModuleController>();
    runtime->EndLoad();
    ASSERT_NE(ModuleController::instance, nullptr);
    EXPECT_EQ(ModuleController::CheatCodeAs<Console>(), console);
    EXPECT_EQ(ModuleController::googleSheetToCsv, nullptr);
    EXPECT_EQ(runtime->targetFrameRate, 60);
    EXPECT_EQ(engine::Log::MinimumLevel(), engine::LogLevel::Warning) << "no debug-log switch: warnings and errors only";

    // A second root must give way: it is inactive at once and gone after the next frame, while the
    // static lookup still returns the first root's console.
    auto* second = engine::GameObject::Create("Modules (2)");
    second->AddComponent<ModuleController>();
    EXPECT_FALSE(second->activeSelf());
    Frame();
    EXPECT_EQ(runtime->Find("Modules (2)"), nullptr);
    EXPECT_EQ(ModuleController::CheatCodeAs<Console>(), console);
}

// Either condition is enough alone. The first half turns the switch on, the second turns it off
// and sets the editor flag instead.
TEST_F(ModuleControllerTest, DebugLogSwitchOrTheEditorShowEverything) {
    engine::PreferenceStore::Default().SetInt(ModuleController::LOG_ENABLED_KEY, 1);
    engine::GameObject::Create("Modules")->AddComponent<ModuleController>();
    EXPECT_EQ(engine::Log::MinimumLevel(), engine::LogLevel::Info);
    // Clears the static instance. Otherwise the second controller would count as a duplicate of
    // the first, as in the test above.
    ModuleController::ResetForTests();
    engine::PreferenceStore::Default().SetInt(ModuleController::LOG_ENABLED_KEY, 0);
    runtime->isEditor = true;
    engine::GameObject::Create("Modules B")->AddComponent<ModuleController>();
    EXPECT_EQ(engine::Log::MinimumLevel(), engine::LogLevel::Info);
}

class ServicesConfigTest : public services_test::StoreFixture {};

// Writes a filled configuration to JSON and reads it back, then feeds in files with one bad value
// each and checks that the error gives the full path to it.
TEST_F(ServicesConfigTest, ReadsTheAssetAndNamesTheFieldOfABadValue) {
    Quenzo::ServicesConfig c;
    c.bundleVersion = 7;
    c.IsNoAds = true;
    Quenzo::ABTestConfig t;
    t.KeyName = "ab_price";
    t.ListEventsAB = {"A", "B"};
    t.ListRandomRatio = {1, 3};
    c.abTestConfigs = {t};
    // The ids go into different ad blocks and different platforms, so a reader that mixes up
    // blocks or platforms loses at least one of them.
    c.MediationAdsConfig.android.rewardID = "r-1";
    c.ExtraAdsConfig2.ios.bannerID = "b-2";
    c.extraPlatformConfig.iosID = "ios-9";
    // The values are matched by position: the first 100 is read back as ConditionValue and the
    // final 5 as SkipCost, so reordering the struct's fields would break this line.
    c.dailyMissionConfigs = {Root::DailyMissionConfig{"kill_100", 100, true, 50, 5}};
    const auto round = Quenzo::ServicesConfig::FromJson(c.ToJson());
    EXPECT_EQ(round.bundleVersion, 7);
    EXPECT_TRUE(round.IsNoAds);
    ASSERT_EQ(round.abTestConfigs.size(), 1u);
    EXPECT_EQ(round.abTestConfigs[0].ListRandomRatio, (std::vector<int>{1, 3}));
    EXPECT_EQ(round.MediationAdsConfig.android.rewardID, "r-1");
    EXPECT_EQ(round.ExtraAdsConfig2.ios.bannerID, "b-2");
    EXPECT_EQ(round.extraPlatformConfig.iosID, "ios-9");
    ASSERT_EQ(round.dailyMissionConfigs.size(), 1u);
    EXPECT_EQ(round.dailyMissionConfigs[0].ConditionValue, 100);
    EXPECT_EQ(round.dailyMissionConfigs[0].SkipCost, 5);
    // An empty object is valid, and fields that are absent keep their defaults.
    EXPECT_EQ(Quenzo::ServicesConfig::FromJson(nlohmann::ordered_json::object()).GDPR_KEY, "Gdpr");

    struct Case {
        const char* json;
        // The path from the root to the bad value, with zero-based list indexes.
        const char* field;
    };
    // Types are not converted: "7" is no number, 1 is no boolean, and a list is no configuration.
    // In the second row the empty first entry is accepted, so the error names entry 1 and, within
    // it, element 1.
    for (const Case& bad : {Case{R"({"bundleVersion": "7"})", "ServicesConfig.bundleVersion"},
                            Case{R"({"abTestConfigs": [{}, {"ListRandomRatio": [1, "x"]}]})",
                                 "ServicesConfig.abTestConfigs[1].ListRandomRatio[1]"},
                            Case{R"({"MediationAdsConfig": {"ios": {"appID": 5}}})", "ServicesConfig.MediationAdsConfig.ios.appID"},
                            Case{R"({"IsNoAds": 1})", "ServicesConfig.IsNoAds"},
                            Case{R"({"dailyMissionConfigs": [{"RewardEarn": "50"}]})",
                                 "ServicesConfig.dailyMissionConfigs[0].RewardEarn"},
                            Case{R"([])", "ServicesConfig"}}) {
        const std::filesystem::path file = data.Path() / "ServicesConfig.json";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // LoadFile opens the file.
        std::ofstream(file) << bad.json;
        std::string error;
        // Failure comes back as false plus a message, which also names the file, so a caller can
        // log it as it is.
        EXPECT_FALSE(Quenzo::ServicesConfig::LoadFile(file, error)) << bad.json;
        EXPECT_NE(error.find("ServicesConfig.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(bad.field), std::string::npos) << error;
    }
    std::string error;
    // A file that does not exist is reported the same way, not taken as an empty configuration.
    EXPECT_FALSE(Quenzo::ServicesConfig::LoadFile(data.Path() / "missing.json", error));
    EXPECT_NE(error.find("missing.json"), std::string::npos);
}

}  // namespace
