// The hub outside the editor over the desktop build's own ads: the mediation module on the local
// ad network, whose ads open the placeholder panel. Everything runs on the manual clock; the
// close button is pressed through the UI event system, as a player would.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "engine/Input.h"
#include "engine/MainThreadQueue.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "engine/ui/AdPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "services/HubTestSupport.h"
#include "services/LocalAdNetwork.h"
#include "services/MediationAdsModule.h"

namespace {

using Root::AdsEnum;
using Root::AdsEventArgs;
using Root::LocalAdNetwork;
using Root::LocalAdNetworkOptions;

// Each test steps the manual clock by frames. SetUp fixes the ad timings, Start builds the hub and
// fills the two pointers, and only then can Panel and PressClose be used.
class LocalAdsTest : public services_test::HubFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, because the lines below replace one of the modules it
        // leaves in place.
        HubFixture::SetUp();
        engine::Input::ResetForTests();
        engine::Screen::SetResolution(1080, 1920);
        // The build's own ad modules, not the fixture's fake.
        Quenzo::ServicesController::Modules().mediationAds = Quenzo::ServiceModules::Default().mediationAds;
        // Times are in seconds and passed as text. An ad takes 1 s to load, counts down from 5,
        // and can be closed after 2, so a test can close it either before or after the countdown
        // ends.
        engine::Settings::SetOverride(LocalAdNetworkOptions::kLoadSecondsSetting, "1");
        engine::Settings::SetOverride(LocalAdNetworkOptions::kAdSecondsSetting, "5");
        engine::Settings::SetOverride(LocalAdNetworkOptions::kClosableAfterSetting, "2");
    }
    // Besides the call at the end of a test, the table-driven tests call this between rows, so it
    // has to leave nothing behind for the next SetUp.
    void TearDown() override {
        HubFixture::TearDown();
        // Input, screen and settings are static engine state. Without these resets an override
        // such as the no-fill setting would carry over into the next test or row.
        engine::Input::ResetForTests();
        engine::Screen::ResetForTests();
        engine::Settings::ResetForTests();
    }

    // Builds the scene (hub with the local ids, an event system) and lets the ads load.
    void Start() {
        auto config = std::make_shared<Quenzo::ServicesConfig>();
        Root::AdsPlatformConfig ids{"local-ads-app", "local-interstitial", "local-banner", "local-rewarded"};
        // Both platforms get the same ids, so the result does not depend on which of the two the
        // hub picks.
        config->MediationAdsConfig.android = ids;
        config->MediationAdsConfig.ios = ids;
        Build(false, config);
        // The press made in PressClose reaches the close button through this component.
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        // The cast yields null unless the hub really runs the mediation module, so it also proves
        // that the replacement in SetUp took effect.
        mediation = dynamic_cast<Root::MediationAdsModule*>(hub->Ads());
        ASSERT_NE(mediation, nullptr);
        network = dynamic_cast<LocalAdNetwork*>(mediation->Sdk());
        ASSERT_NE(network, nullptr);
        // This covers the 1 s load time and leaves half a second for the answers to travel through
        // the main-thread queue.
        Seconds(1.5f);
    }
    // Counts a sixtieth of a second for each frame, so 1.5 means about 90 frames. Float rounding
    // can add one, so tests keep a margin instead of checking on the exact second.
    void Seconds(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) Frame();
    }
    // Dereferences the network pointer, so it is valid only after Start has run.
    engine::AdPanel& Panel() { return *network->Panel(); }
    // Clicks the middle of the close button. The button must already be showing, so callers first
    // step past the 2 s closing delay.
    void PressClose() {
        ASSERT_TRUE(Panel().IsCloseButtonShown());
        const engine::Vector2 at = engine::RectTransform::Of(Panel().CloseButton()->gameObject()).worldRect().center();
        engine::Input::Script().Press(at.x, at.y);
        // Press and release each get a frame of their own, so the event system sees the button go
        // down and then up.
        Frame();
        engine::Input::Script().Release();
        Frame();
        // One more frame lets results waiting in the main-thread queue arrive, because the tests
        // check their callbacks right after this returns.
        Frame();
    }
    // Counts exact matches in the fixture's log, so a repeated event shows up as 2.
    int InitAdDone() const { return static_cast<int>(std::count(log.begin(), log.end(), "Service.INIT_AD_DONE")); }

    // Both pointers are borrowed from the hub. After TearDown and SetUp inside a loop they are
    // stale until Start sets them again.
    Root::MediationAdsModule* mediation = nullptr;
    LocalAdNetwork* network = nullptr;
};

TEST_F(LocalAdsTest, WithoutAnAppIdTheNetworkIsNeverStarted) {
    Build(false, nullptr);
    // Three times the load time, so the absence of ads cannot be put down to a short wait.
    Seconds(3.0f);
    EXPECT_EQ(InitAdDone(), 0);
    EXPECT_FALSE(hub->IsRewardLoaded());
}

TEST_F(LocalAdsTest, InitAdDoneArrivesOnceAndTheAdsLoadOnRealTime) {
    engine::Time::SetTimeScale(0.0f);  // game time stands still; ads do not
    Start();
    // One event in total, although an interstitial and a rewarded ad both loaded.
    EXPECT_EQ(InitAdDone(), 1);
    EXPECT_EQ(network->SdkKey(), "local-ads-app");
    EXPECT_TRUE(network->HasConsent());
    EXPECT_TRUE(network->IsBannerCreated());
    EXPECT_EQ(network->InterstitialLoads(), 1);
    EXPECT_EQ(network->RewardedLoads(), 1);
    EXPECT_TRUE(hub->IsRewardLoaded());
    EXPECT_TRUE(hub->Ads()->IsLoaded(AdsEnum::INTERSTITIAL));
    EXPECT_FALSE(Panel().IsOpen());
}

TEST_F(LocalAdsTest, InterstitialShowsThePanelAndCountsOnceWhenClosed) {
    Start();
    int closed = 0, canShow = 0, cantShow = 0;
    // The callbacks are, in order: closed, can show, cannot show. Closed also runs when no ad
    // could be shown, as AdsThatCannotShowCountNothing checks.
    hub->ShowFullAds([&] { ++closed; }, [&] { ++canShow; }, [&] { ++cantShow; });
    Frame();
    ASSERT_TRUE(Panel().IsOpen());
    EXPECT_EQ(Panel().LabelText(), "Ad 5");
    EXPECT_FALSE(Panel().IsCloseButtonShown());
    // About 2.9 s of the 5 remain and the label reads 3, so the countdown rounds up. The wait also
    // passes the 2 s closing delay that PressClose depends on.
    Seconds(2.1f);
    EXPECT_EQ(Panel().LabelText(), "Ad 3");
    EXPECT_EQ(closed, 0) << "nothing is reported while the ad shows";
    PressClose();
    EXPECT_FALSE(Panel().IsOpen());
    EXPECT_EQ(canShow, 1);
    EXPECT_EQ(cantShow, 0);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(hub->FullAdCount(), 1);
    EXPECT_EQ(sinks->Count("show_full_ad"), 1);
    // The time is negative until a full-screen ad has counted, so zero or more means it was
    // recorded.
    EXPECT_GE(hub->LastFullAdsTime(), 0.0f);
    // Long enough for the 1 s reload. The first load came from Start, which makes two, and the
    // reload itself must not raise the ad count.
    Seconds(1.5f);
    EXPECT_EQ(network->InterstitialLoads(), 2) << "the module reloads after a close";
    EXPECT_EQ(hub->FullAdCount(), 1);
}

TEST_F(LocalAdsTest, RewardedAdGrantsAtTheEndOfItsCountdownOrSkipsWhenClosedEarly) {
    struct Case {
        const char* name;
        float watchSeconds;  // before the close button is pressed
        bool granted;
    };
    // 5.5 s lies past the 5 s countdown. 2.5 s lies between the 2 s closing delay and the end, so
    // the ad can be closed but has not been earned.
    for (const Case& c : {Case{"watched to the end", 5.5f, true}, Case{"closed early", 2.5f, false}}) {
        SCOPED_TRACE(c.name);
        // Gives each row a new hub with counters at zero. Calling TearDown first keeps the calls
        // paired with the ones the test framework makes around the test.
        TearDown();
        SetUp();
        Start();
        std::vector<AdsEventArgs> results;
        int granted = 0, skipped = 0;
        ASSERT_TRUE(hub->IsRewardLoaded());
        // The module's own result list and the hub's grant on top, for two separate requests.
        mediation->Show(AdsEnum::REWARD, [&](const AdsEventArgs& r) { results.push_back(r); });
        Seconds(c.watchSeconds);
        PressClose();
        ASSERT_EQ(results.size(), 1u);
        // An ad closed early is still a success, because it was shown. Only isSkip tells the two
        // rows apart, so a caller that grants rewards must check both.
        EXPECT_EQ(results[0].isSuccess, true);
        EXPECT_EQ(results[0].isSkip, !c.granted);

        Seconds(1.5f);  // reloaded
        ASSERT_TRUE(hub->IsRewardLoaded());
        hub->ShowRewardAds([&] { ++granted; }, [&] { ++skipped; });
        Seconds(c.watchSeconds);
        PressClose();
        Seconds(1.0f);
        EXPECT_EQ(granted, c.granted ? 1 : 0);
        EXPECT_EQ(skipped, c.granted ? 0 : 1);
        // Two ads were shown, but the first went straight to the module and bypassed the hub's
        // counter, so the count is 1 and not 2.
        EXPECT_EQ(hub->RewardCount(), 1) << "a shown rewarded ad counts, skipped or not";
        EXPECT_EQ(sinks->Count("show_reward_ad"), 1);
    }
}

TEST_F(LocalAdsTest, AdsThatCannotShowCountNothing) {
    struct Case {
        const char* name;
        const char* setting;
        const char* value;
    };
    for (const Case& c : {Case{"no fill", LocalAdNetworkOptions::kNoFillSetting, "true"},
                          Case{"loads fail", LocalAdNetworkOptions::kFailedLoadsSetting, "all"},
                          Case{"shows fail", LocalAdNetworkOptions::kFailShowSetting, "true"}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Set after SetUp, which follows a reset of all settings, and before Start, so the
        // override is in force when the network is built.
        engine::Settings::SetOverride(c.setting, c.value);
        Start();
        // With the wait in Start the ads have had 6.5 s against a load time of 1 s, so a missing
        // ad is a refusal and not a slow load.
        Seconds(5.0f);
        std::vector<AdsEventArgs> results;
        // Asks the module directly as well, to show that a refusal is reported through its
        // callback and not dropped silently.
        mediation->Show(AdsEnum::INTERSTITIAL, [&](const AdsEventArgs& r) { results.push_back(r); });
        int closed = 0, canShow = 0, cantShow = 0, granted = 0, skipped = 0;
        hub->ShowFullAds([&] { ++closed; }, [&] { ++canShow; }, [&] { ++cantShow; });
        hub->ShowRewardAds([&] { ++granted; }, [&] { ++skipped; });
        Seconds(1.0f);
        EXPECT_FALSE(Panel().IsOpen());
        ASSERT_EQ(results.size(), 1u);
        EXPECT_FALSE(results[0].isSuccess);
        EXPECT_EQ(cantShow, 1);
        EXPECT_EQ(canShow, 0);
        // Closed runs once even though nothing was shown, so game code that continues from it is
        // not left waiting.
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(granted, 0);
        EXPECT_EQ(skipped, 1);
        EXPECT_EQ(hub->FullAdCount(), 0);
        EXPECT_EQ(hub->RewardCount(), 0);
        EXPECT_EQ(sinks->Count("show_full_ad"), 0);
        EXPECT_LT(hub->LastFullAdsTime(), 0.0f);
    }
}

TEST_F(LocalAdsTest, FailedLoadsAreRetriedThreeTimesPerFormat) {
    struct Case {
        const char* failedLoads;
        int loads;  // per format, after a long wait
        bool loaded;
        int loadsAfterReset;  // further loads once the retries are re-armed (when not loaded)
    };
    // A format gets one load and up to three retries. With 2 failures the third load succeeds,
    // with 3 the last retry does. With 4 all four loads are used up, and one more after the reset
    // succeeds. With "all" the reset brings four more failures, eight loads in total.
    for (const Case& c : {Case{"2", 3, true, 0}, Case{"3", 4, true, 0}, Case{"4", 4, false, 1}, Case{"all", 4, false, 4}}) {
        SCOPED_TRACE(c.failedLoads);
        TearDown();
        SetUp();
        engine::Settings::SetOverride(LocalAdNetworkOptions::kFailedLoadsSetting, c.failedLoads);
        Start();
        Seconds(10.0f);
        EXPECT_EQ(network->InterstitialLoads(), c.loads);
        EXPECT_EQ(network->RewardedLoads(), c.loads);
        EXPECT_EQ(hub->IsRewardLoaded(), c.loaded);
        // The counter holds the retries, not the loads, and a success does not clear it: three
        // loads leave it at 2.
        EXPECT_EQ(mediation->LoadFullAdCount(), c.loads - 1);
        if (!c.loaded) {
            // ResetLoadCount re-arms the retries.
            mediation->ResetLoadCount();
            mediation->Load(AdsEnum::REWARD, nullptr);
            Seconds(10.0f);
            EXPECT_EQ(network->RewardedLoads(), c.loads + c.loadsAfterReset);
            // Fewer than four further loads means that one of them succeeded. Four means the new
            // retries ran out as well.
            EXPECT_EQ(hub->IsRewardLoaded(), c.loadsAfterReset < 4);
        }
    }
}

// Does not use Start, whose 1.5 s of frames would drain the queue and hide the moment between the
// network's answer and the module's reaction.
TEST_F(LocalAdsTest, NotificationsComeFromAnotherThreadAndActOnlyWhenTheMainThreadDrains) {
    auto config = std::make_shared<Quenzo::ServicesConfig>();
    config->MediationAdsConfig.ios = {"local-ads-app", "local-interstitial", "local-banner", "local-rewarded"};
    config->MediationAdsConfig.android = config->MediationAdsConfig.ios;
    Build(false, config);
    mediation = dynamic_cast<Root::MediationAdsModule*>(hub->Ads());
    network = dynamic_cast<LocalAdNetwork*>(mediation->Sdk());
    ASSERT_NE(network, nullptr);
    // Step until the interstitial's load is answered.
    int frames = 0;
    // Stops on the very frame the network reports ready. The limit of 200 frames is a little over
    // 3 s, so a load that is not answered fails the test instead of hanging it.
    while (!network->IsInterstitialReady("local-interstitial") && frames < 200) {
        Frame();
        ++frames;
    }
    ASSERT_TRUE(network->IsInterstitialReady("local-interstitial"));
    EXPECT_NE(network->LastNotificationThread(), std::this_thread::get_id());
    // A default id stands for no thread, so this shows that a notification was really sent. The
    // line above would also pass without one.
    EXPECT_NE(network->LastNotificationThread(), std::thread::id());
    EXPECT_FALSE(mediation->FullAdsState().isLoaded) << "the answer waits in the main-thread queue";
    EXPECT_GT(engine::MainThreadQueue::Pending(), 0u);
    // A single frame drains the queue, and only then does the module's own state change.
    Frame();
    EXPECT_TRUE(mediation->FullAdsState().isLoaded);
}

}  // namespace
