// The service hub: binding, start-up queue, the one-second tick, the ad policy on the manual
// clock, analytics fan-out and the saves on pause and quit.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Controllers.h"
#include "core/GameEvents.h"
#include "core/Pool.h"
#include "engine/PreferenceStore.h"
#include "engine/Time.h"
#include "services/AdsMock.h"
#include "services/AnalyticEventMock.h"
#include "services/HubTestSupport.h"
#include "services/SecurePlayerPrefsModule.h"
#include "services/SecurePlayerPrefsUtilModule.h"
#include "state/Game.h"
#include "state/PlayerSecret.h"

using Quenzo::ServicesController;
using services_test::HubFixture;

namespace {

// Gives v.size() when the text is absent. Callers must therefore compare the result with the size
// before they rely on an order between two entries.
size_t IndexOf(const std::vector<std::string>& v, const std::string& s) {
    return static_cast<size_t>(std::find(v.begin(), v.end(), s) - v.begin());
}

// Advances the manual clock so that the real time since start-up is exactly `seconds`.
void StepToRealTime(engine::Runtime& rt, double seconds) {
    // The step is the difference between two nanosecond counts taken from start-up, so rounding
    // does not add up over several calls.
    const int64_t target = engine::Time::SecondsToNanoseconds(seconds);
    const int64_t now = rt.time().realNs;
    // The clock is only moved forward here. A failed assertion leaves this helper, not the test
    // that called it.
    ASSERT_GE(target, now);
    rt.manualClock()->AdvanceNanoseconds(target - now);
    rt.Frame();
}

struct Counter {
    int n = 0;
    std::function<void()> Fn() {
        // The callback points at this counter, so the counter must stay in place and outlive any
        // queued use of the callback.
        return [this] { ++n; };
    }
};

// The first accessor call builds the stores and the basic modules. Ads, A/B test, score, login and
// leader board stay null on a hub that was bound this way, so code that runs this early has to
// check for them.
TEST_F(HubFixture, AccessorsBeforeTheAwakePhaseGiveWorkingStores) {
    // Outside a host, nothing wakes the hub: the accessors bind on first use.
    auto* lone = engine::GameObject::Create("Lone")->AddComponent<ServicesController>();
    EXPECT_FALSE(lone->IsBound());
    Root::IDataService* plain = lone->DataNormal();
    ASSERT_NE(plain, nullptr);
    plain->SetInt("x", 3);
    // The value was written through the normal store, so the remote accessor reads the same data
    // here.
    EXPECT_EQ(lone->DataRemote()->GetInt("x", 0), 3);
    lone->DataSecure()->SetString("s", "v");
    EXPECT_EQ(lone->DataSecure()->GetString("s", ""), "v");
    EXPECT_NE(dynamic_cast<Root::SecurePlayerPrefsModule*>(lone->DataSecure()), nullptr);
    EXPECT_NE(lone->Json(), nullptr);
    EXPECT_NE(lone->Time(), nullptr);
    EXPECT_NE(lone->Location(), nullptr);
    ASSERT_NE(lone->TimeServer(), nullptr);
    EXPECT_FALSE(lone->TimeServer()->IsHaveTimeNow());
    EXPECT_EQ(lone->Ads(), nullptr);
    EXPECT_EQ(lone->ABTest(), nullptr);
    EXPECT_EQ(lone->Score(), nullptr);
    EXPECT_EQ(lone->Login(), nullptr);
    EXPECT_EQ(lone->LeaderBoard(), nullptr);
}

// Notifications raised before the start phase are held back so that controllers have all woken
// before they hear them. The log records wake-ups and events in one list, which lets the test
// compare their positions.
TEST_F(HubFixture, StartUpNotificationsAreReleasedInArrivalOrderAfterEveryAwake) {
    Build();
    ASSERT_TRUE(social && analytics && ads);
    EXPECT_EQ(log, (std::vector<std::string>{"awake A", "awake B"}));
    EXPECT_TRUE(hub->IsInitializing());
    // Both SDKs answer before the start phase: analytics first, then social (through the queue).
    analytics->Finish(Root::DependencyStatus::Available);
    social->Finish(true);
    // The ad start-up is raised at once, not queued, and requests the three loads.
    adsAfterInit(true);
    EXPECT_EQ(log.back(), "Service.INIT_AD_DONE");
    EXPECT_EQ(ads->calls, (std::vector<std::string>{"load BANNER_BOTTOM", "load INTERSTITIAL", "load REWARD"}));
    // Both SDK results are still waiting at this point. Social needs the main-thread queue as
    // well, so its event is released behind the analytics one, although both answered before the
    // frame.
    Frame();
    const size_t analyticsAt = IndexOf(log, "Service.ANALYTICS_SDK_LOADED");
    const size_t socialAt = IndexOf(log, "Service.SOCIAL_SDK_LOADED");
    ASSERT_LT(socialAt, log.size()) << ::testing::PrintToString(log);
    EXPECT_LT(analyticsAt, socialAt);
    EXPECT_GT(analyticsAt, IndexOf(log, "awake B"));
    // No remote config was loaded in this scene, so its event must not be released along with the
    // two others.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Service.REMOTE_CONFIG_LOADED"), 0);
    EXPECT_FALSE(hub->IsInitializing());
    // Each loaded event made every sink replay its cache.
    EXPECT_EQ(sinks->cachedPushes, 2);
    EXPECT_EQ(sinks->inits, 1);
    // After the start phase events are raised at once.
    hub->RaiseInitEvent("Service.LATE");
    EXPECT_EQ(log.back(), "Service.LATE");
}

// A failure also requests no ads, so the three loads depend on the start-up result and not merely
// on the callback being called.
TEST_F(HubFixture, FailedAdStartUpRaisesNothing) {
    Build();
    adsAfterInit(false);
    Frame();
    EXPECT_EQ(std::count(log.begin(), log.end(), "Service.INIT_AD_DONE"), 0);
    EXPECT_TRUE(ads->calls.empty());
}

// The expected counts are whole seconds of real time: 3.5 s gives 3 ticks, and 16.5 s more makes
// 20.0 s and 20 ticks. The stall of 30 s adds one, and the half second after it adds none, which
// gives 21.
TEST_F(HubFixture, OneSecondTickFollowsRealTimeWithoutDrift) {
    Build();
    engine::Time::SetTimeScale(0.0f);
    runtime->StepFor(3.5f);
    EXPECT_EQ(recorderA->ticks, 3) << "a time scale of 0 does not hold the tick back";
    engine::Time::SetTimeScale(1.0f);
    // 60 frames of 1/60 s fall a little short of a second each time; the count must not drift.
    runtime->StepFor(16.5f);
    EXPECT_EQ(recorderA->ticks, 20);
    // A long stall gives one tick, not a burst of the missed ones.
    runtime->Step(30.0f);
    runtime->StepFor(0.5f);
    EXPECT_EQ(recorderA->ticks, 21);
}

// The first ad is shown at 1.0 s, and the times after it are measured from there: 60.9 s is 59.9 s
// later and is refused, 61.0 s is exactly 60 s later and is accepted.
TEST_F(HubFixture, InterstitialWithTimeConditionCountsRealSecondsSinceTheLastAd) {
    Build();
    StepToRealTime(*runtime, 1.0);
    Counter close, shown;
    // No ad yet: it shows.
    EXPECT_TRUE(hub->ShowFullAdsWithTime(60.0f, close.Fn(), shown.Fn()));
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(shown.n, 1);
    EXPECT_EQ(close.n, 1);
    EXPECT_EQ(hub->LastFullAdsTime(), 1.0f);
    // 59.9 s later: not yet; the close callback runs at once.
    engine::Time::SetTimeScale(0.0f);
    StepToRealTime(*runtime, 60.9);
    EXPECT_FALSE(hub->ShowFullAdsWithTime(60.0f, close.Fn(), shown.Fn()));
    EXPECT_EQ(close.n, 2);
    EXPECT_EQ(ads->Count("show INTERSTITIAL"), 1);
    // Exactly 60 s later: a difference equal to the condition counts.
    StepToRealTime(*runtime, 61.0);
    EXPECT_TRUE(hub->ShowFullAdsWithTime(60.0f, close.Fn(), shown.Fn()));
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(ads->Count("show INTERSTITIAL"), 2);
    EXPECT_EQ(shown.n, 2);
    // The event and the stored count follow the ads that were shown, so the refused request in the
    // middle adds to neither.
    EXPECT_EQ(sinks->Count("show_full_ad"), 2);
    EXPECT_EQ(hub->DataNormal()->GetInt(ServicesController::FULL_AD_COUNT, 0), 2);
}

// When the ad fails the caller still gets its close callback, after the one saying that the ad
// can't show, so a flow that waits for close goes on. The shown callback does not run.
TEST_F(HubFixture, InterstitialThatCannotShowCallsCantShowThenClose) {
    Build();
    ads->interstitialResult = Root::AdsEventArgs::FAIL;
    std::vector<std::string> calls;
    hub->ShowFullAds([&] { calls.push_back("close"); }, [&] { calls.push_back("shown"); },
                     [&] { calls.push_back("cant"); });
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(calls, (std::vector<std::string>{"cant", "close"}));
    EXPECT_EQ(hub->FullAdCount(), 0);
    // A negative time stands for no ad so far. The failed attempt leaves it as it was and so does
    // not start the waiting time for the next ad.
    EXPECT_LT(hub->LastFullAdsTime(), 0.0f);
}

TEST_F(HubFixture, FiftiethInterstitialIsReportedOnce) {
    // The stored count has to be there before Build, because the hub takes its starting value from
    // the store.
    engine::PreferenceStore::Default().SetInt(ServicesController::FULL_AD_COUNT, 49);
    Build();
    EXPECT_EQ(hub->FullAdCount(), 49);
    hub->ShowFullAds(nullptr, nullptr, nullptr);
    hub->ShowFullAds(nullptr, nullptr, nullptr);
    engine::MainThreadQueue::Drain();
    // The first ad takes the count from 49 to 50 and is reported; the second makes 51 and is not,
    // so the report is tied to the exact number and not to having passed it. Null callbacks are
    // accepted throughout.
    EXPECT_EQ(sinks->Count("inter_50"), 1);
    EXPECT_EQ(hub->FullAdCount(), 51);
}

// The five seconds run from the latest failed request, not from the first. The requests come at 0,
// 4.0 and 8.9 s, so the third still counts although it is almost nine seconds after the first.
TEST_F(HubFixture, RewardedFallbackGrantsOnTheThirdFailedRequestWithinFiveSeconds) {
    Build();
    ads->rewardLoaded = false;
    Quenzo::Pool::Get<Quenzo::Game>()->isInterFallbackForReward = true;
    Counter grant, skip;
    hub->ShowRewardAds(grant.Fn(), skip.Fn());
    runtime->StepFor(4.0f);
    hub->ShowRewardAds(grant.Fn(), skip.Fn());
    EXPECT_EQ(skip.n, 2);
    EXPECT_EQ(hub->FailShowRewardCount(), 2);
    runtime->StepFor(4.9f);
    hub->ShowRewardAds(grant.Fn(), skip.Fn());
    EXPECT_EQ(grant.n, 1) << "granted at once";
    EXPECT_EQ(skip.n, 2);
    // The grant comes with an interstitial shown in place of the missing rewarded ad, and the
    // count goes back to 0 for the next round.
    EXPECT_EQ(ads->Count("show INTERSTITIAL"), 1);
    EXPECT_EQ(hub->FailShowRewardCount(), 0);

    // More than 5 s between requests starts the count again at 1.
    hub->ShowRewardAds(grant.Fn(), skip.Fn());
    runtime->StepFor(5.1f);
    EXPECT_EQ(hub->FailShowRewardCount(), 0);
    hub->ShowRewardAds(grant.Fn(), skip.Fn());
    EXPECT_EQ(hub->FailShowRewardCount(), 1);
    // The reset runs on game time: a time scale of 0 holds it back.
    engine::Time::SetTimeScale(0.0f);
    runtime->StepFor(10.0f);
    EXPECT_EQ(hub->FailShowRewardCount(), 1);
    // Two skips came before the grant and two after it, the second of those from the request that
    // started the new count.
    EXPECT_EQ(skip.n, 4);

    // With the fallback off a request without an ad only skips.
    Quenzo::Pool::Get<Quenzo::Game>()->isInterFallbackForReward = false;
    hub->ShowRewardAds(grant.Fn(), skip.Fn());
    EXPECT_EQ(skip.n, 5);
    // The count stays at 1 instead of rising to 2, so requests made while the fallback is off do
    // not lead towards a later grant.
    EXPECT_EQ(hub->FailShowRewardCount(), 1);
}

// Showing an ad and earning the reward are separate: a skipped ad raises the count but grants
// nothing. The hub is kept from case to case, so the expected counts run on as 1, 2 and 2, with
// the failed ad adding nothing.
TEST_F(HubFixture, RewardedResultsCountSuccessesAndGrantOnlyUnskipped) {
    Build();
    auto* player = Quenzo::Pool::Get<Quenzo::PlayerSecret>();
    // The values are chosen to show how they are reported: level 4 goes out as 5, and the offset
    // of 2.7 loses its fraction and goes out as 2.
    player->level = 4;
    player->levelOffset = 2.7f;
    StepToRealTime(*runtime, 2.0);
    struct Case {
        Root::AdsEventArgs result;
        const char* expected;
        int rewardCount;
    };
    const Case cases[] = {
        {Root::AdsEventArgs::DONE_SKIP, "skip", 1},
        {Root::AdsEventArgs::DONE_NO_SKIP, "grant", 2},
        {Root::AdsEventArgs::FAIL_NOT_LOADED, "skip", 2},
    };
    for (const Case& c : cases) {
        std::string got;
        ads->rewardResult = c.result;
        hub->ShowRewardAds([&] { got = "grant"; }, [&] { got = "skip"; });
        engine::MainThreadQueue::Drain();
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(hub->RewardCount(), c.rewardCount);
    }
    EXPECT_EQ(sinks->Count("show_reward_ad level=5 level_offset=2"), 2);
    // A rewarded ad sets the same time that the interstitial condition reads, so it also puts off
    // the next timed interstitial.
    EXPECT_EQ(hub->LastFullAdsTime(), 2.0f);
    EXPECT_EQ(hub->DataNormal()->GetInt(ServicesController::REWARD_AD_COUNT, 0), 2);
}

// Starting from 14, the first ad makes 15 and is reported, and the second makes 16 and is not.
TEST_F(HubFixture, FifteenthRewardedAdIsReported) {
    engine::PreferenceStore::Default().SetInt(ServicesController::REWARD_AD_COUNT, 14);
    Build();
    hub->ShowRewardAds(nullptr, nullptr);
    hub->ShowRewardAds(nullptr, nullptr);
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(sinks->Count("reward_15"), 1);
}

TEST_F(HubFixture, NoAdsAndTheEditorGrantWithoutAnAd) {
    auto config = std::make_shared<Quenzo::ServicesConfig>();
    config->IsNoAds = true;
    Build(false, config);
    Counter close, grant, skip;
    // A waiting time of 0 would let an ad through, so the refusal here comes from the no-ads
    // setting alone. The close callback still runs, at once and without the queue.
    EXPECT_FALSE(hub->ShowFullAdsWithTime(0.0f, close.Fn(), nullptr));
    hub->ShowFullAds(close.Fn(), nullptr, nullptr);
    hub->ShowRewardAds(grant.Fn(), skip.Fn());
    EXPECT_EQ(close.n, 2);
    EXPECT_EQ(grant.n, 1);
    // The ad module is not asked for anything at all, so the grant above does not depend on a
    // loaded ad.
    EXPECT_TRUE(ads->calls.empty());
    EXPECT_TRUE(hub->IsConfigNoAds());
}

// The editor flag decides which modules are built: the ad and analytics placeholders and the
// utility version of the secure store replace the ones used elsewhere.
TEST_F(HubFixture, InsideTheEditorPlaceholdersStandIn) {
    auto config = std::make_shared<Quenzo::ServicesConfig>();
    config->IsEditorAdsLoaded = true;
    Build(true, config);
    EXPECT_EQ(ads, nullptr) << "the mediation module is not built inside the editor";
    auto* mock = dynamic_cast<Root::AdsMock*>(hub->Ads());
    ASSERT_NE(mock, nullptr);
    EXPECT_TRUE(mock->IsTestLoaded());
    EXPECT_NE(dynamic_cast<Root::SecurePlayerPrefsUtilModule*>(hub->DataSecure()), nullptr);
    ASSERT_EQ(hub->Analytics().size(), 1u);
    EXPECT_NE(dynamic_cast<Quenzo::AnalyticEventMock*>(hub->Analytics()[0].get()), nullptr);
    Counter grant;
    hub->ShowRewardAds(grant.Fn(), nullptr);
    EXPECT_EQ(grant.n, 1);
    // The ad placeholder counts as loaded, yet the hub says no: inside the editor the answer comes
    // from its own m_IsRewardLoaded field, which the next lines switch on.
    EXPECT_FALSE(hub->IsRewardLoaded());
    hub->m_IsRewardLoaded = true;
    EXPECT_TRUE(hub->IsRewardLoaded());
}

// Turning no-ads on hides the banner and turning it off shows the banner again, each with a single
// call to the ad module.
TEST_F(HubFixture, BannerSwitchAndHeight) {
    Build();
    hub->ActiveNoAds(true);
    hub->ActiveNoAds(false);
    EXPECT_EQ(ads->calls, (std::vector<std::string>{"hide BANNER_BOTTOM", "show BANNER_BOTTOM"}));
    // The argument is a divisor: the height of 100 becomes 50 at 2. A value of 0 is not divided
    // by, and the height comes back whole.
    EXPECT_FLOAT_EQ(hub->GetBannerHeight(2.0f), 50.0f);
    EXPECT_FLOAT_EQ(hub->GetBannerHeight(0.0f), 100.0f);
    ASSERT_TRUE(ads->bannerClick);
    ads->bannerClick();
    EXPECT_EQ(sinks->Count("click_banner_ads"), 1);
}

TEST_F(HubFixture, NewInstallMarkerAndABReports) {
    auto config = std::make_shared<Quenzo::ServicesConfig>();
    config->bundleVersion = 42;
    Quenzo::ABTestConfig test;
    test.KeyName = "ab_unit_price";
    config->abTestConfigs = {test};
    struct Seen {
        int version = 0;
        bool isNewInstall = false;
        int calls = 0;
    };
    // The hub owns the A/B module, so what the module saw is kept in a shared object that the test
    // can read without reaching into the hub.
    auto seen = std::make_shared<Seen>();
    class ReportingAB : public Quenzo::IAnalyticABTestService {
    public:
        explicit ReportingAB(std::shared_ptr<Seen> s) : seen(std::move(s)) {}
        void SetUpTest(const Quenzo::ABTestConfig&, int v, bool n, std::function<void(const std::string&)> log) override {
            seen->version = v;
            seen->isNewInstall = n;
            ++seen->calls;
            // Reports a group from inside SetUpTest, so the event and the user property must
            // already be with the sinks when Build returns.
            log("B");
        }
        bool IsActive(std::string_view) override { return true; }
        bool HasValue(std::string_view) override { return true; }
        int GetValue(std::string_view, int d) override { return d; }
        const Quenzo::ABTestConfig* GetConfig(std::string_view) override { return nullptr; }
        std::shared_ptr<Seen> seen;
    };
    // The factory has to be replaced before Build, because that is where the hub creates its
    // modules.
    ServicesController::Modules().abTest = [seen](Root::IDataService&) { return std::make_unique<ReportingAB>(seen); };
    Build(false, config);
    EXPECT_TRUE(hub->IsNewUser());
    EXPECT_EQ(seen->calls, 1);
    EXPECT_EQ(seen->version, 42);
    EXPECT_TRUE(seen->isNewInstall);
    EXPECT_EQ(sinks->Count("ab_unit_price version=B"), 1);
    EXPECT_EQ(sinks->properties, (std::vector<std::string>{"AB_Version=B"}));
    // The default passed in is true, so a false result shows that the marker was written. The next
    // start on the same store is then no longer a new install.
    EXPECT_FALSE(hub->DataNormal()->GetBool(ServicesController::SERVICE_FIRST_TIME, true));
}

// Each check opens a new store on the file, so it sees what was saved and not the values still
// held in memory.
TEST_F(HubFixture, PauseAndQuitSaveBothStores) {
    Build();
    hub->DataNormal()->SetInt("plain", 1);
    hub->DataSecure()->SetInt("secure", 2);
    runtime->Pause(false);
    EXPECT_FALSE(engine::PreferenceStore(PrefsFile()).HasKey("plain")) << "resuming does not save";
    runtime->Pause(true);
    {
        engine::PreferenceStore onDisk(PrefsFile());
        EXPECT_EQ(onDisk.GetInt("plain", 0), 1);
        // The secure store files its entries under a derived key, so the plain name "secure" has
        // to be turned into that key before it is looked up.
        EXPECT_TRUE(onDisk.HasKey(Root::SecurityPlayerPrefs::EngineKey("secure")));
    }
    hub->DataNormal()->SetInt("plain", 3);
    runtime->Quit();
    EXPECT_EQ(engine::PreferenceStore(PrefsFile()).GetInt("plain", 0), 3);
}

TEST_F(HubFixture, SecondHubHandsItsPlaceToTheLivingOne) {
    Build();
    // Showing an ad gives the first hub a count of 1. Together with the store pointer it proves at
    // the end that the same hub lives on with its state.
    hub->ShowFullAds(nullptr, nullptr, nullptr);
    engine::MainThreadQueue::Drain();
    Root::IDataService* store = hub->DataNormal();
    auto* otherParent = engine::GameObject::Create("NewSceneHost");
    // A sibling in front puts the second hub at index 1, so the check of the sibling index shows
    // that the living hub takes that exact place and not simply the first one.
    engine::GameObject::Create("First", otherParent);
    auto* secondObject = engine::GameObject::Create("Services", otherParent);
    auto* second = secondObject->AddComponent<ServicesController>();
    second->LocateController();
    EXPECT_EQ(ServicesController::s_Instance, hub);
    EXPECT_EQ(Controllers::Get<ServicesController>(), hub);
    // The second hub is switched off at once but is destroyed only with the next frame. Until then
    // the parent holds the sibling and both hubs; afterwards it has two children.
    EXPECT_FALSE(secondObject->activeSelf());
    EXPECT_EQ(hub->gameObject().parent(), otherParent);
    EXPECT_EQ(hub->transform().GetSiblingIndex(), 1);
    Frame();
    EXPECT_EQ(otherParent->transform().children().size(), 2u) << "the second hub is destroyed";
    EXPECT_EQ(hub->FullAdCount(), 1);
    EXPECT_EQ(hub->DataNormal(), store);
    // A scene load detaches the living hub to the scene root.
    Quenzo::Events::RaiseService(Quenzo::ServiceEvent::LOAD_SCENE, hub);
    EXPECT_EQ(hub->gameObject().parent(), nullptr);
}

TEST(ServicesControllerStatic, DeviceVersionText) {
    // The number is the major part times 1000 plus the minor part: "13.4.1" gives 13 * 1000 + 4 =
    // 13004, and the third part is ignored. A missing minor part counts as 0, and text that is not
    // a number gives 0.
    EXPECT_EQ(ServicesController::GetIntDeviceVerion("1.2"), 1002);
    EXPECT_EQ(ServicesController::GetIntDeviceVerion("13.4.1"), 13004);
    EXPECT_EQ(ServicesController::GetIntDeviceVerion("7"), 7000);
    EXPECT_EQ(ServicesController::GetIntDeviceVerion("x.y"), 0);
}

}  // namespace
