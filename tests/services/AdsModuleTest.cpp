// The ad mediation module driven by a scripted ad SDK: start-up, load retries, show results,
// notifications from other threads, and the hub's ad policy on top of the real module.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Screen.h"
#include "services/AdsMock.h"
#include "services/HubTestSupport.h"
#include "services/IAdsMediationSdk.h"
#include "services/MediationAdsModule.h"
#include "services/ServicesTestSupport.h"

namespace {

using Root::AdsEnum;
using Root::AdsEventArgs;
using Root::MediationAdsModule;

// A scripted ad mediation SDK: it records what the module asks of it; the test decides which ads
// are ready and fires the notifications (from any thread).
class FakeAdsSdk : public Root::IAdsMediationSdk {
public:
    // Swapping the listener takes the same lock as the copy in Fire, because a worker thread may
    // fire a notification while the module installs or replaces its listener. The lock covers only
    // the move into m_Listener.
    void SetListener(Root::AdsMediationSdkListener l) override {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Listener = std::move(l);
    }
    void SetSdkKey(const std::string& key) override { sdkKey = key; }
    // With initializeAtOnce set, the notification fires inside this call, so it reaches the module
    // while its own Init is still on the stack. Otherwise nothing happens until the test fires
    // onSdkInitialized itself.
    void InitializeSdk() override {
        ++initializeCalls;
        if (initializeAtOnce) Fire(&Root::AdsMediationSdkListener::onSdkInitialized);
    }
    void SetHasUserConsent(bool c) override { consent = c; }
    bool IsTablet() override { return tablet; }
    // The call is kept as one line of text, so a test can compare a whole sequence of SDK calls
    // with a plain vector of strings. A position other than TopCenter is written as "bottom".
    void CreateBanner(const std::string& id, Root::AdsBannerPosition p) override {
        calls.push_back("create banner " + id + (p == Root::AdsBannerPosition::TopCenter ? " top" : " bottom"));
    }
    void SetBannerBackgroundColor(const std::string& id, engine::Color c) override {
        calls.push_back("banner color " + id + (c == engine::Color::White() ? " white" : " other"));
    }
    void ShowBanner(const std::string& id) override { calls.push_back("show banner " + id); }
    void HideBanner(const std::string& id) override { calls.push_back("hide banner " + id); }
    // A load never completes by itself: the test decides when to fire the loaded or failed
    // notification. The separate counter lets the retry tests check the number of loads without
    // searching the call list.
    void LoadInterstitial(const std::string& id) override {
        ++interstitialLoads;
        calls.push_back("load interstitial " + id);
    }
    // The answer is only the flag the test set; the id is ignored. Firing a loaded notification
    // does not raise the flag, and a show does not lower it, so tests that depend on readiness
    // change it by hand.
    bool IsInterstitialReady(const std::string&) override { return interstitialReady; }
    void ShowInterstitial(const std::string& id) override { calls.push_back("show interstitial " + id); }
    void LoadRewardedAd(const std::string& id) override {
        ++rewardedLoads;
        calls.push_back("load rewarded " + id);
    }
    bool IsRewardedAdReady(const std::string&) override { return rewardedReady; }
    void ShowRewardedAd(const std::string& id) override { calls.push_back("show rewarded " + id); }

    // Calls one notification of the current listener, as the SDK would.
    void Fire(std::function<void()> Root::AdsMediationSdkListener::*member) {
        // The function is copied under the lock and called after the lock is released. The mutex
        // is not recursive, so a handler that came back to SetListener or Fire would deadlock if
        // it ran inside the locked block. An empty function, as before SetListener, is skipped.
        std::function<void()> f;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            f = m_Listener.*member;
        }
        if (f) f();
    }
    // The same copy-then-call order as the overload above, for the notifications that carry an
    // error code. The member pointer's type picks the overload, so a failure cannot be fired
    // without its code.
    void Fire(std::function<void(int)> Root::AdsMediationSdkListener::*member, int code) {
        std::function<void(int)> f;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            f = m_Listener.*member;
        }
        if (f) f(code);
    }

    std::string sdkKey;
    int initializeCalls = 0;
    bool initializeAtOnce = false;
    // Empty means the module has not passed on a consent value yet, which a plain bool could not
    // tell apart from a refusal.
    std::optional<bool> consent;
    bool tablet = false;
    bool interstitialReady = false;
    bool rewardedReady = false;
    int interstitialLoads = 0;
    int rewardedLoads = 0;
    std::vector<std::string> calls;

private:
    // Guards m_Listener only. The counters, flags and call list are plain fields, so the tests
    // join a worker before they look at them.
    std::mutex m_Mutex;
    Root::AdsMediationSdkListener m_Listener;
};

using L = Root::AdsMediationSdkListener;

// The ids carry stray spaces, a tab and a newline so that trimming shows: "  app-key \n" must
// reach the SDK as "app-key". Android gets a copy of the iOS ids, which makes the expected values
// the same whichever platform's set the module picks.
Root::AdsConfig TestConfig() {
    Root::AdsConfig c;
    c.ios = {"  app-key \n", " inter-id", "banner-id ", "\treward-id"};
    c.android = c.ios;
    return c;
}

// Every result a callback received, in order.
struct Results {
    std::vector<AdsEventArgs> list;
    // The returned callback holds a pointer to this object, so the Results must outlive the queued
    // calls that may still use it. Several requests can share one Results; their answers then line
    // up in order of arrival.
    Root::IAdsService::ResultCallback Callback() {
        return [this](const AdsEventArgs& r) { list.push_back(r); };
    }
};

// The message takes part in the comparison because the flags alone do not tell all failures apart:
// FAIL has an empty message, while a rewarded show with nothing loaded answers "Empty ads ID".
bool Same(const AdsEventArgs& a, const AdsEventArgs& b) {
    return a.isSuccess == b.isSuccess && a.isSkip == b.isSkip && a.message == b.message;
}

class AdsModuleTest : public ::testing::Test {
protected:
    // The test keeps its own share of the SDK, so it can go on firing notifications and reading
    // the records after the module has taken the other share, and even after the module is gone.
    void SetUp() override {
        Quenzo::ResetProcessStateForTests();
        engine::Log::SetConsoleEnabled(false);
        sdk = std::make_shared<FakeAdsSdk>();
        module = std::make_unique<MediationAdsModule>(sdk);
    }
    // The module goes first, while the process state it was built on still stands. The screen is
    // reset too, because the dpi set by the banner height test would otherwise carry over into
    // later tests.
    void TearDown() override {
        module.reset();
        Quenzo::ResetProcessStateForTests();
        engine::Screen::ResetForTests();
        engine::Log::SetConsoleEnabled(true);
    }
    // Starts the module and delivers the SDK's initialised notification.
    void Start(bool autoReload = true) {
        // Fired on the test's own thread after Init has returned, the notification is applied at
        // once, so the module is initialised when Start returns and no drain is needed.
        module->Init(TestConfig(), true, autoReload, [this](bool ok) { afterInit.push_back(ok); });
        sdk->Fire(&L::onSdkInitialized);
    }
    // Runs everything queued, including what the queued actions post.
    void DrainAll() {
        // One drain is not enough: a queued notification handler posts its result as a new action,
        // which runs only in the next drain. The loop stops at the first drain that runs nothing,
        // and the limit of 10 keeps actions that repost themselves from hanging the test.
        for (int i = 0; i < 10 && engine::MainThreadQueue::Drain() > 0; ++i) {
        }
    }

    std::shared_ptr<FakeAdsSdk> sdk;
    std::unique_ptr<MediationAdsModule> module;
    std::vector<bool> afterInit;
    Results results;
};

TEST_F(AdsModuleTest, StartsWithTrimmedIdsAndGivesConsentOnlyOnceInitialised) {
    module->Init(TestConfig(), true, true, [this](bool ok) { afterInit.push_back(ok); });
    EXPECT_EQ(sdk->sdkKey, "app-key");
    EXPECT_EQ(sdk->initializeCalls, 1);
    EXPECT_FALSE(module->IsInit());
    EXPECT_TRUE(afterInit.empty());
    EXPECT_FALSE(sdk->consent.has_value());

    // Not initialised yet: every request fails and nothing is loaded.
    module->Load(AdsEnum::INTERSTITIAL, results.Callback());
    module->Show(AdsEnum::REWARD, results.Callback());
    EXPECT_FALSE(module->IsLoaded(AdsEnum::BANNER_BOTTOM));
    EXPECT_TRUE(results.list.empty()) << "results never arrive inside the call";
    DrainAll();
    // Both requests are answered, in the order they were made, although the module never reached
    // the SDK for either of them.
    ASSERT_EQ(results.list.size(), 2u);
    EXPECT_TRUE(Same(results.list[0], AdsEventArgs::FAIL));
    EXPECT_TRUE(Same(results.list[1], AdsEventArgs::FAIL));
    EXPECT_EQ(sdk->interstitialLoads, 0);

    sdk->Fire(&L::onSdkInitialized);
    EXPECT_TRUE(module->IsInit());
    EXPECT_EQ(afterInit, std::vector<bool>{true});
    EXPECT_EQ(sdk->consent, std::optional<bool>(true));
    EXPECT_EQ(module->GetInfo(AdsEnum::INTERSTITIAL), "inter-id");
    EXPECT_EQ(module->GetInfo(AdsEnum::BANNER_TOP), "banner-id");
    EXPECT_EQ(module->GetInfo(AdsEnum::REWARD), "reward-id");
    // The value -1 matches no ad format, and for such a value GetInfo gives the module's name
    // instead of an ad unit id.
    EXPECT_EQ(module->GetInfo(static_cast<AdsEnum>(-1)), MediationAdsModule::kModuleName);
    EXPECT_TRUE(module->IsAcceptGDPR());

    // A repeated notification changes nothing.
    sdk->Fire(&L::onSdkInitialized);
    EXPECT_EQ(afterInit.size(), 1u);
}

TEST_F(AdsModuleTest, WithoutAppIdOrSdkTheModuleNeverStartsAndSaysSo) {
    engine::LogCapture capture;
    Root::AdsConfig config = TestConfig();
    // Three spaces trim to nothing, so a blank id counts as no id at all. Both platforms are
    // blanked so that the outcome does not depend on where the test runs.
    config.ios.appID = config.android.appID = "   ";
    module->Init(config, true, true, [this](bool ok) { afterInit.push_back(ok); });
    EXPECT_EQ(sdk->initializeCalls, 0);
    // The refusal is reported inside Init itself, with no drain in between, unlike the results of
    // Load and Show, which go through the queue.
    EXPECT_EQ(afterInit, std::vector<bool>{false});
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "app id is empty"));

    // A null SDK is an accepted argument: Init answers false, IsLoaded says no, and a Load still
    // gets its FAIL through the queue, so callers need no special case.
    MediationAdsModule noSdk(nullptr);
    std::vector<bool> noSdkInit;
    noSdk.Init(TestConfig(), true, true, [&](bool ok) { noSdkInit.push_back(ok); });
    EXPECT_EQ(noSdkInit, std::vector<bool>{false});
    noSdk.Load(AdsEnum::REWARD, results.Callback());
    EXPECT_FALSE(noSdk.IsLoaded(AdsEnum::REWARD));
    DrainAll();
    ASSERT_EQ(results.list.size(), 1u);
    EXPECT_TRUE(Same(results.list[0], AdsEventArgs::FAIL));
}

TEST_F(AdsModuleTest, InitialisedInsideInitIsHeardAfterInitReturns) {
    // The SDK reports back before Init has returned. The module must put that off to the queue, or
    // the caller would hear the callback in the middle of its own Init call; hence nothing is
    // initialised until the drain.
    sdk->initializeAtOnce = true;
    module->Init(TestConfig(), true, true, [this](bool ok) { afterInit.push_back(ok); });
    EXPECT_TRUE(afterInit.empty());
    EXPECT_FALSE(module->IsInit());
    DrainAll();
    EXPECT_TRUE(module->IsInit());
    EXPECT_EQ(afterInit, std::vector<bool>{true});
}

// One full-screen format and its scripted load failure.
struct ReloadCase {
    const char* name;
    AdsEnum type;
    // Member pointers let one loop body drive both formats: which notification to fire, which SDK
    // counter to read and which module counter to ask. They are applied as (*sdk).*member because
    // shared_ptr offers no ->* operator.
    std::function<void(int)> L::*failToLoad;
    int FakeAdsSdk::*loads;
    int (MediationAdsModule::*count)() const;
    const char* reloadLog;
};

TEST_F(AdsModuleTest, ThreeAutomaticReloadsPerFormatThenFinalUntilResetLoadCount) {
    const ReloadCase cases[] = {
        {"interstitial", AdsEnum::INTERSTITIAL, &L::onInterstitialFailedToLoad, &FakeAdsSdk::interstitialLoads,
         &MediationAdsModule::LoadFullAdCount, "Reload full ad after failed to load:"},
        {"rewarded", AdsEnum::REWARD, &L::onRewardedFailedToLoad, &FakeAdsSdk::rewardedLoads,
         &MediationAdsModule::LoadRewardCount, "Reload reward after failed to load:"},
    };
    for (const ReloadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new SDK and module for each format start the load and retry counters from zero, so the
        // expected numbers below hold for both passes.
        sdk = std::make_shared<FakeAdsSdk>();
        module = std::make_unique<MediationAdsModule>(sdk);
        Start();
        engine::LogCapture capture;
        Results first;
        module->Load(c.type, first.Callback());
        EXPECT_EQ((*sdk).*c.loads, 1);

        // Failures 1..3 each ask for one more load; the fourth is final.
        for (int failure = 1; failure <= 4; ++failure) {
            sdk->Fire(c.failToLoad, 2);
            // The first load plus three reloads make four: failures 1, 2 and 3 bring the loads to
            // 2, 3 and 4, and failure 4 leaves them at 4. The module's own counter goes 1, 2, 3
            // and then stays at 3.
            const int expectedLoads = failure <= 3 ? failure + 1 : 4;
            EXPECT_EQ((*sdk).*c.loads, expectedLoads) << "after failure " << failure;
            EXPECT_EQ(((*module).*c.count)(), failure <= 3 ? failure : 3);
        }
        // The log line ends in the counter, so finding "3" but not "4" shows that the fourth
        // failure did not start another reload.
        EXPECT_TRUE(capture.Contains(std::string(c.reloadLog) + "3"));
        EXPECT_FALSE(capture.Contains(std::string(c.reloadLog) + "4"));
        DrainAll();
        // The callback is used up by the first failure. The three automatic reloads run without a
        // caller, so four failures still give one result.
        ASSERT_EQ(first.list.size(), 1u) << "the caller hears the first failure once";
        EXPECT_TRUE(Same(first.list[0], AdsEventArgs::FAIL));

        // A success does not re-arm the counter; ResetLoadCount does.
        module->Load(c.type, nullptr);
        // A spent counter blocks only the automatic reloads. An explicit Load still goes to the
        // SDK, taking the total from 4 to 5, but its failure is not retried. After the reset, the
        // next Load makes 6 and its failure adds the seventh.
        EXPECT_EQ((*sdk).*c.loads, 5);
        sdk->Fire(c.failToLoad, 2);
        EXPECT_EQ((*sdk).*c.loads, 5) << "still final";
        module->ResetLoadCount();
        EXPECT_EQ(module->LoadFullAdCount(), 0);
        EXPECT_EQ(module->LoadRewardCount(), 0);
        module->Load(c.type, nullptr);
        EXPECT_EQ((*sdk).*c.loads, 6);
        sdk->Fire(c.failToLoad, 2);
        EXPECT_EQ((*sdk).*c.loads, 7) << "re-armed: the failure reloads again";
        EXPECT_EQ(((*module).*c.count)(), 1);
    }
}

TEST_F(AdsModuleTest, CountersOfTheTwoFormatsAreSeparate) {
    Start();
    module->Load(AdsEnum::INTERSTITIAL, nullptr);
    // Four failures use up the interstitial's three reloads. The rewarded counter must still be at
    // 0, so its first failure is retried: one explicit load plus one reload gives 2.
    for (int i = 0; i < 4; ++i) sdk->Fire(&L::onInterstitialFailedToLoad, 1);
    EXPECT_EQ(module->LoadFullAdCount(), 3);
    EXPECT_EQ(module->LoadRewardCount(), 0);
    module->Load(AdsEnum::REWARD, nullptr);
    sdk->Fire(&L::onRewardedFailedToLoad, 1);
    EXPECT_EQ(sdk->rewardedLoads, 2);
}

TEST_F(AdsModuleTest, ASecondInterstitialLoadWhileLoadingReplacesTheCallback) {
    Start();
    Results first, second;
    module->Load(AdsEnum::INTERSTITIAL, first.Callback());
    // While a load is running, a further request only swaps the waiting callback. The first caller
    // is never answered, and the single SDK load answers the second one.
    module->Load(AdsEnum::INTERSTITIAL, second.Callback());
    EXPECT_EQ(sdk->interstitialLoads, 1) << "no second SDK load while one runs";
    EXPECT_TRUE(module->FullAdsState().isLoading);
    sdk->interstitialReady = true;
    sdk->Fire(&L::onInterstitialLoaded);
    EXPECT_TRUE(module->FullAdsState().isLoaded);
    EXPECT_FALSE(module->FullAdsState().isLoading);
    DrainAll();
    EXPECT_TRUE(first.list.empty());
    ASSERT_EQ(second.list.size(), 1u);
    EXPECT_TRUE(Same(second.list[0], AdsEventArgs::DONE));
}

TEST_F(AdsModuleTest, LoadOfAnAdThatIsReadyAnswersDoneOnce) {
    Start();
    // The ads are ready before any request, so Load finds that out from the SDK, starts no load
    // and posts DONE. The callback is not kept afterwards, which is why the loaded notifications
    // fired later reach nobody.
    sdk->interstitialReady = true;
    sdk->rewardedReady = true;
    Results inter, reward;
    module->Load(AdsEnum::INTERSTITIAL, inter.Callback());
    module->Load(AdsEnum::REWARD, reward.Callback());
    EXPECT_EQ(sdk->interstitialLoads, 0);
    EXPECT_EQ(sdk->rewardedLoads, 0);
    DrainAll();
    ASSERT_EQ(inter.list.size(), 1u);
    ASSERT_EQ(reward.list.size(), 1u) << "a rewarded request for a ready ad is not left waiting";
    EXPECT_TRUE(Same(reward.list[0], AdsEventArgs::DONE));
    // A later load notification does not call them again.
    sdk->Fire(&L::onInterstitialLoaded);
    sdk->Fire(&L::onRewardedLoaded);
    DrainAll();
    EXPECT_EQ(inter.list.size(), 1u);
    EXPECT_EQ(reward.list.size(), 1u);
}

TEST_F(AdsModuleTest, ShowWithNothingReadyFailsPerFormat) {
    Start();
    Results reward, inter;
    module->Show(AdsEnum::REWARD, reward.Callback());
    module->Show(AdsEnum::INTERSTITIAL, inter.Callback());
    // The interstitial request leaves isWaitToShow set although its caller is answered with FAIL.
    // The two formats also fail differently: the rewarded one has its own message, the
    // interstitial one an empty message.
    EXPECT_TRUE(module->FullAdsState().isWaitToShow);
    DrainAll();
    ASSERT_EQ(reward.list.size(), 1u);
    ASSERT_EQ(inter.list.size(), 1u);
    EXPECT_EQ(reward.list[0].message, "Empty ads ID");  // FAIL_NOT_LOADED, never FAIL
    EXPECT_FALSE(reward.list[0].isSuccess);
    EXPECT_TRUE(Same(inter.list[0], AdsEventArgs::FAIL));
    EXPECT_EQ(inter.list[0].message, "");
}

// A rewarded show and what the SDK then reports.
struct RewardedCase {
    const char* name;
    // Fired from first to last after the show; the order matters, since a reward counts only when
    // it comes before the close.
    std::vector<std::function<void(FakeAdsSdk&)>> notifications;
    AdsEventArgs expected;
    int reloads;  // SDK loads asked for after the show
};

TEST_F(AdsModuleTest, RewardedShowEndsWithOneResult) {
    // The reward alone does not end a show; the close does, and it reports whether a reward came
    // first. Hidden on its own gives DONE_SKIP, and a reward after it finds the show already over.
    // A display failure ends the show with FAIL and asks for no reload.
    auto reward = [](FakeAdsSdk& s) { s.Fire(&L::onRewardedReceivedReward); };
    auto hidden = [](FakeAdsSdk& s) { s.Fire(&L::onRewardedHidden); };
    auto failed = [](FakeAdsSdk& s) { s.Fire(&L::onRewardedFailedToDisplay, 7); };
    const RewardedCase cases[] = {
        {"reward then close", {reward, hidden}, AdsEventArgs::DONE_NO_SKIP, 1},
        {"closed before the reward", {hidden}, AdsEventArgs::DONE_SKIP, 1},
        {"closed, a late reward is ignored", {hidden, reward}, AdsEventArgs::DONE_SKIP, 1},
        {"cannot be displayed", {failed}, AdsEventArgs::FAIL, 0},
    };
    for (const RewardedCase& c : cases) {
        SCOPED_TRACE(c.name);
        sdk = std::make_shared<FakeAdsSdk>();
        module = std::make_unique<MediationAdsModule>(sdk);
        Start();
        sdk->rewardedReady = true;
        Results shown;
        module->Show(AdsEnum::REWARD, shown.Callback());
        EXPECT_EQ(sdk->calls.back(), "show rewarded reward-id");
        // The shown ad is used up. Load answers a ready ad without asking the SDK, so a flag left
        // up could hide the reload that the close is expected to start.
        sdk->rewardedReady = false;
        for (const auto& n : c.notifications) n(*sdk);
        DrainAll();
        ASSERT_EQ(shown.list.size(), 1u);
        EXPECT_TRUE(Same(shown.list[0], c.expected));
        EXPECT_EQ(sdk->rewardedLoads, c.reloads);
        EXPECT_FALSE(module->RewardAdsState().isLoaded);
    }
}

TEST_F(AdsModuleTest, InterstitialCloseOrDisplayFailureReportsAndReloads) {
    for (bool autoReload : {true, false}) {
        SCOPED_TRACE(autoReload ? "auto reload" : "no auto reload");
        sdk = std::make_shared<FakeAdsSdk>();
        module = std::make_unique<MediationAdsModule>(sdk);
        Start(autoReload);
        sdk->interstitialReady = true;
        Results closed, failed;
        module->Show(AdsEnum::INTERSTITIAL, closed.Callback());
        sdk->interstitialReady = false;
        sdk->Fire(&L::onInterstitialHidden);
        // The count is read between the two shows, so it measures the close alone: one load with
        // automatic reload on, none with it off.
        EXPECT_EQ(sdk->interstitialLoads, autoReload ? 1 : 0);
        sdk->interstitialReady = true;
        module->Show(AdsEnum::INTERSTITIAL, failed.Callback());
        sdk->Fire(&L::onInterstitialFailedToDisplay, 3);
        EXPECT_FALSE(module->FullAdsState().isWaitToShow);
        DrainAll();
        ASSERT_EQ(closed.list.size(), 1u);
        EXPECT_TRUE(Same(closed.list[0], AdsEventArgs::DONE));
        ASSERT_EQ(failed.list.size(), 1u);
        EXPECT_TRUE(Same(failed.list[0], AdsEventArgs::FAIL));
    }
}

TEST_F(AdsModuleTest, BannersAreCreatedShownAndHiddenThroughTheSdk) {
    Start();
    // A banner counts as loaded once the module is initialised, even though none has been created
    // yet; before initialisation the answer is false.
    EXPECT_TRUE(module->IsLoaded(AdsEnum::BANNER_BOTTOM));
    module->Load(AdsEnum::BANNER_TOP, results.Callback());
    EXPECT_EQ(module->BannerPosition(), Root::AdsBannerPosition::TopCenter);
    module->Load(AdsEnum::BANNER_BOTTOM, results.Callback());
    module->Show(AdsEnum::BANNER_BOTTOM, results.Callback());
    module->Hide(AdsEnum::BANNER_BOTTOM);
    module->Hide(AdsEnum::INTERSTITIAL);  // not a banner: nothing
    // Both positions use the same ad unit id, so loading the other position creates the banner
    // again under that id. The list is compared whole, which also proves that hiding an
    // interstitial sends nothing to the SDK.
    const std::vector<std::string> expected = {"create banner banner-id top", "create banner banner-id bottom",
                                               "banner color banner-id white", "show banner banner-id",
                                               "hide banner banner-id"};
    EXPECT_EQ(sdk->calls, expected);
    DrainAll();
    // Two loads and one show are answered; Hide takes no callback and adds nothing.
    ASSERT_EQ(results.list.size(), 3u);
    for (const auto& r : results.list) EXPECT_TRUE(Same(r, AdsEventArgs::DONE));

    // Banner failures are only logged.
    engine::LogCapture capture;
    sdk->Fire(&L::onBannerFailedToLoad, 5);
    EXPECT_TRUE(capture.Contains("BannerAd_OnAdFailedToLoad:5"));
}

TEST_F(AdsModuleTest, EmptyAdUnitIdsFailWithNoId) {
    Root::AdsConfig config = TestConfig();
    // The app id stays valid, so the module starts normally and only the ad units are blank. Each
    // request must then stop before the SDK is called, with a result of its own instead of the
    // general FAIL.
    config.ios.bannerID = config.ios.interstitialID = config.ios.rewardID = " ";
    config.android = config.ios;
    module->Init(config, true, true, nullptr);
    sdk->Fire(&L::onSdkInitialized);
    for (AdsEnum type : {AdsEnum::BANNER_BOTTOM, AdsEnum::INTERSTITIAL, AdsEnum::REWARD})
        module->Load(type, results.Callback());
    DrainAll();
    ASSERT_EQ(results.list.size(), 3u);
    for (const auto& r : results.list) EXPECT_TRUE(Same(r, AdsEventArgs::FAIL_NO_ID));
    EXPECT_TRUE(sdk->calls.empty());
}

TEST_F(AdsModuleTest, NotificationsFromAnotherThreadApplyOnlyWhenTheQueueDrains) {
    Start();
    Results loaded;
    module->Load(AdsEnum::INTERSTITIAL, loaded.Callback());
    // The join comes before the checks, so the notification has certainly been delivered. The one
    // pending action is the notification itself, waiting for the main thread.
    std::thread worker([&] { sdk->Fire(&L::onInterstitialLoaded); });
    worker.join();
    EXPECT_TRUE(module->FullAdsState().isLoading) << "nothing changes before the drain";
    EXPECT_FALSE(module->FullAdsState().isLoaded);
    EXPECT_EQ(engine::MainThreadQueue::Pending(), 1u);

    // Two drains are needed: the first runs the handler, which changes the state and posts the
    // caller's result, and the second delivers that result.
    engine::MainThreadQueue::Drain();
    EXPECT_FALSE(module->FullAdsState().isLoading);
    EXPECT_TRUE(module->FullAdsState().isLoaded);
    EXPECT_TRUE(loaded.list.empty()) << "the result itself is posted by the handler";
    engine::MainThreadQueue::Drain();
    ASSERT_EQ(loaded.list.size(), 1u);
    EXPECT_TRUE(Same(loaded.list[0], AdsEventArgs::DONE));

    // Failures from a worker retry on the main thread, at the drain.
    std::thread failing([&] { sdk->Fire(&L::onInterstitialFailedToLoad, 9); });
    failing.join();
    EXPECT_EQ(sdk->interstitialLoads, 1);
    EXPECT_EQ(module->LoadFullAdCount(), 0);
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(sdk->interstitialLoads, 2);
    EXPECT_EQ(module->LoadFullAdCount(), 1);
}

TEST_F(AdsModuleTest, ANotificationQueuedForAGoneModuleIsDropped) {
    Start();
    module->Load(AdsEnum::REWARD, results.Callback());
    std::thread worker([&] { sdk->Fire(&L::onRewardedLoaded); });
    worker.join();
    // The module is destroyed with its notification still in the queue. The queued action must
    // notice that and do nothing, so the waiting caller is not answered either.
    module.reset();
    EXPECT_NO_THROW(DrainAll());
    EXPECT_TRUE(results.list.empty());
}

TEST_F(AdsModuleTest, BannerHeightFollowsDpiAndTablet) {
    // The module is not started here, as the height needs only the dpi and the tablet flag. Height
    // grows in proportion to dpi: 320 gives 100 and 480 gives 150 on a phone, while a tablet at
    // 320 gives 180.
    engine::Screen::SetDpi(320.0f);
    EXPECT_FLOAT_EQ(module->GetBannerHeight(), 100.0f);
    sdk->tablet = true;
    EXPECT_FLOAT_EQ(module->GetBannerHeight(), 180.0f);

    // The placeholder follows the screen's dpi too, always at phone size.
    Root::AdsMock mock(true);
    EXPECT_FLOAT_EQ(mock.GetBannerHeight(), 100.0f);
    engine::Screen::SetDpi(480.0f);
    EXPECT_FLOAT_EQ(mock.GetBannerHeight(), 150.0f);
}

// The hub's ad policy over the real module and the scripted SDK.
class HubAdsTest : public services_test::HubFixture {
protected:
    // The factory must be in place before Build, which creates the hub's modules through it. The
    // SDK reports its start only after a first frame, and the second frame lets the hub act on
    // whatever that notification queued.
    void SetUp() override {
        HubFixture::SetUp();
        auto config = std::make_shared<Quenzo::ServicesConfig>();
        config->MediationAdsConfig = TestConfig();
        hubConfig = config;
        Quenzo::ServicesController::Modules().mediationAds = [this](const Root::AdsConfig& c,
                                                                    std::function<void(bool)> done) {
            auto m = std::make_unique<MediationAdsModule>(fakeSdk);
            m->Init(c, true, true, std::move(done));
            // The raw pointer is taken before ownership passes to the caller, so the tests can
            // compare it with what the hub uses.
            mediation = m.get();
            return m;
        };
        // Keep the other modules of the fixture; start the ad SDK.
        Build(false, hubConfig);
        Frame();
        fakeSdk->Fire(&L::onSdkInitialized);
        Frame();
    }

    std::shared_ptr<Quenzo::ServicesConfig> hubConfig;
    std::shared_ptr<FakeAdsSdk> fakeSdk = std::make_shared<FakeAdsSdk>();
    // Not owned: the module belongs to whoever received it from the factory, and the pointer must
    // not be used after that owner lets it go.
    MediationAdsModule* mediation = nullptr;
};

TEST_F(HubAdsTest, InitialisedSdkLoadsEveryFormatAndRaisesInitAdDone) {
    ASSERT_NE(mediation, nullptr);
    EXPECT_EQ(hub->Ads(), mediation);
    // The test itself requested no ads, so these loads and the bottom banner come from the hub's
    // reaction to the finished start-up.
    EXPECT_EQ(fakeSdk->interstitialLoads, 1);
    EXPECT_EQ(fakeSdk->rewardedLoads, 1);
    EXPECT_EQ(fakeSdk->calls.front(), "create banner banner-id bottom");
    EXPECT_EQ(std::count(log.begin(), log.end(), "Service.INIT_AD_DONE"), 1);
}

TEST_F(HubAdsTest, RewardedAdClosedEarlyTakesTheSkipPathButCounts) {
    fakeSdk->rewardedReady = true;
    int granted = 0, skipped = 0;
    hub->ShowRewardAds([&] { ++granted; }, [&] { ++skipped; });
    // Lowered before the close, so the reload that follows sees the shown ad as used up.
    fakeSdk->rewardedReady = false;
    fakeSdk->Fire(&L::onRewardedHidden);
    Frame();
    Frame();
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(skipped, 1);
    // The count covers ads that were shown, not rewards that were granted: a skipped ad still adds
    // one and still sends its "show_reward_ad" event.
    EXPECT_EQ(hub->RewardCount(), 1);
    EXPECT_EQ(sinks->Count("show_reward_ad"), 1);

    // The next one is watched to its reward: granted.
    fakeSdk->rewardedReady = true;
    hub->ShowRewardAds([&] { ++granted; }, [&] { ++skipped; });
    fakeSdk->Fire(&L::onRewardedReceivedReward);
    fakeSdk->Fire(&L::onRewardedHidden);
    Frame();
    Frame();
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(skipped, 1);
}

TEST_F(HubAdsTest, RewardedRequestWithoutAnAdSkipsAtOnce) {
    int granted = 0, skipped = 0;
    hub->ShowRewardAds([&] { ++granted; }, [&] { ++skipped; });
    // The skip callback runs inside the call. No frame passes here, unlike a result from the
    // module, which has to wait for the queue.
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(granted, 0);
}

TEST_F(HubAdsTest, InterstitialShownFromAWorkerThreadNotificationCounts) {
    fakeSdk->interstitialReady = true;
    int canShow = 0, closed = 0;
    // The first callback is for the close and the second for the ad being allowed to show. After
    // the worker's notification the close is still unheard: one frame handles the notification and
    // the next delivers the result it posted.
    hub->ShowFullAds([&] { ++closed; }, [&] { ++canShow; }, nullptr);
    std::thread worker([&] { fakeSdk->Fire(&L::onInterstitialHidden); });
    worker.join();
    EXPECT_EQ(closed, 0);
    Frame();
    Frame();
    EXPECT_EQ(canShow, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(hub->FullAdCount(), 1);
}

}  // namespace
