/*
 * Builds the game's service modules in two stages and routes ad, analytics and storage requests to
 * them. The binding stage makes the stores and the time and location modules, and runs on first
 * use of an accessor or at the awake phase; the second stage, run once from the awake phase, adds
 * the SDK set-ups, ads, analytics sinks and A/B tests. Modules get their raw pointers and
 * references from objects built earlier, so the order of construction matters. Set-up callbacks
 * come back through a handle to the hub and may raise service events, which OnEventRaise turns
 * into cached-event pushes and the load of remote settings.
 */
#include "services/ServicesController.h"

#include <limits>

#include "core/Controllers.h"
#include "core/GameEvents.h"
#include "core/Pool.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/NumberText.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/WebRequest.h"
#include "services/AdsMock.h"
#include "services/AnalyticEventMock.h"
#include "services/JsonDocumentModule.h"
#include "services/LeaderBoardMock.h"
#include "services/LoginMock.h"
#include "services/PlayerPrefsModule.h"
#include "services/SecurePlayerPrefsModule.h"
#include "services/SecurePlayerPrefsUtilModule.h"
#include "services/SetUpAnalyticsSdkModule.h"
#include "services/SetUpSdkMock.h"
#include "services/SetUpSocialSdkModule.h"
#include "services/TimeModule.h"
#include "services/TimeServerModule.h"
#include "services/UserLocationIP.h"
#include "state/Game.h"
#include "state/NumberConvert.h"
#include "state/PlayerSecret.h"

namespace Quenzo {

ServicesController* ServicesController::s_Instance = nullptr;
// While true, a second hub gives way to the living one in LocateController; when false, the newest
// hub replaces the pointer and registers itself.
bool ServicesController::s_IsSingleton = true;

namespace {

// An empty callback is skipped, so callers need no check of their own; a set one runs through the
// runtime's guard with where as its label.
void Call(const std::function<void()>& f, const char* where) {
    if (f) engine::Runtime::Guard(where, f);
}

}  // namespace

ServicesController::ServicesController() : m_Config(std::make_shared<ServicesConfig>()) {}

ServicesController::~ServicesController() {
    // A duplicate hub is destroyed while the first lives on, so only the registered one may clear
    // the pointer.
    if (s_Instance == this) s_Instance = nullptr;
}

// The table is built on first use and returned by reference, so a caller can replace a factory.
// The hub reads the HTTP factory while binding and the others in InitServices; a replacement after
// that does not alter modules already built.
ServiceModules& ServicesController::Modules() {
    static ServiceModules modules = ServiceModules::Default();
    return modules;
}

void ServicesController::ResetForTests() {
    s_Instance = nullptr;
    s_IsSingleton = true;
    Modules() = ServiceModules::Default();
}

void ServicesController::SetConfig(std::shared_ptr<ServicesConfig> config) {
    // A null config becomes the defaults, which keeps m_Config non-null; the rest of the class
    // dereferences it without a check. Sinks, ad settings and A/B tests are read once in
    // InitServices, while IsNoAds is read anew at each ad request.
    m_Config = config ? std::move(config) : std::make_shared<ServicesConfig>();
}

bool ServicesController::IsEditor() const { return gameObject().runtime().isEditor; }

float ServicesController::RealTimeNow() const { return engine::Time::realtimeSinceStartup(); }

// Registration --------------------------------------------------------------------------------

void ServicesController::LocateController() {
    if (s_Instance && s_Instance != this && s_IsSingleton) {
        // A hub already lives (kept over a scene load): it takes this one's place in the scene.
        engine::Transform& living = s_Instance->transform();
        engine::Transform& mine = transform();
        engine::Transform* parent = mine.parent();
        // The place is read before the living hub moves, because inserting it under the same
        // parent could shift this object's index.
        const int index = mine.GetSiblingIndex();
        living.SetParent(parent, false);
        living.SetSiblingIndex(index);
        gameObject().SetActive(false);
        engine::GameObject::Destroy(&gameObject());
        // Returning here keeps the duplicate out of Controllers and leaves s_Instance on the
        // living hub.
        return;
    }
    s_Instance = this;
    Controllers::Add<ServicesController>(this);
}

void ServicesController::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
}

// Binding and start-up ------------------------------------------------------------------------

void ServicesController::Init() {
    if (!isInit) InitBindingInjection();
}

void ServicesController::InitBindingInjection() {
    // Set before anything is built, so an accessor called during binding does not start a second
    // binding.
    isInit = true;
    ServiceModules& modules = Modules();
    m_Http = modules.http ? modules.http() : nullptr;
    if (!m_Http) m_Http = std::make_shared<Root::HttpGetUnavailable>();
    // The stores, location and time server modules take a reference to this JSON service, so it
    // comes first. It is also declared before them in the class, and members are destroyed in
    // reverse order, so it outlives them.
    m_Json = std::make_unique<Root::JsonDocumentModule>();
    m_Time = std::make_unique<Root::TimeModule>();
    m_DataNormal = std::make_unique<Root::PlayerPrefsModule>(*m_Json);
    if (IsEditor())
        m_DataSecure = std::make_unique<Root::SecurePlayerPrefsUtilModule>(*m_Json);
    else
        m_DataSecure = std::make_unique<Root::SecurePlayerPrefsModule>(*m_Json);
    // The handle yields null once the hub is gone, so a late call of the lambda reports false
    // instead of touching a dead object.
    engine::Handle<ServicesController> self(this);
    m_Location = std::make_unique<Root::UserLocationIP>(*m_Json, m_Http, [self] {
        ServicesController* hub = self.Get();
        return hub && hub->IsEditor();
    });
    m_TimeServer = std::make_unique<Root::TimeServerModule>(*m_Json, m_Http);
}

void ServicesController::BehaviourAwake() {
    // The main-thread action queue needs no set-up: it exists for the whole process.
    Init();
    // Both counters continue from the stored totals, so the milestone events count across runs.
    // They are loaded before the ads exist, so no ad result can be overwritten by the load.
    fullAdCount = m_DataNormal->GetInt(FULL_AD_COUNT, 0);
    rewardCount = m_DataNormal->GetInt(REWARD_AD_COUNT, 0);
    InitServices();
    m_TimeServer->SetServerURL(Root::TimeServerModule::REQUEST_URL);
    // The first deadline must be set before the coroutine starts; left at 0, the wait would be
    // over at once.
    m_NextTickNs = engine::Time::State().unscaledNs + kOneSecondNs;
    StartCoroutine(CountOneSecond());
}

engine::Routine ServicesController::CountOneSecond() {
    for (;;) {
        co_await engine::WaitUntil{[this] { return engine::Time::State().unscaledNs >= m_NextTickNs; }};
        const int64_t now = engine::Time::State().unscaledNs;
        m_NextTickNs += kOneSecondNs;
        // Deadlines normally advance by exactly one second: due at 2.0 s and seen at 2.016 s, the
        // next is 3.0 s. If the frame comes at 3.5 s instead, 3.0 s is already past, so the next
        // deadline becomes 4.5 s and a single event is raised.
        if (m_NextTickNs <= now) m_NextTickNs = now + kOneSecondNs;
        Events::RaiseService(ServiceEvent::COUNT_ONE_SEC, this);
    }
}

void ServicesController::InitServices() {
    if (isInitAllServices) return;
    // Set first, so a nested call cannot build the modules a second time.
    isInitAllServices = true;
    Init();
    ServiceModules& modules = Modules();
    const ServicesConfig& config = *m_Config;
    const bool editor = IsEditor();
    engine::Handle<ServicesController> self(this);

    // 1. New-install marker.
    m_IsNewInstall = m_DataNormal->GetBool(SERVICE_FIRST_TIME, true);
    // The stored marker turns false at once, but the member stays true for the rest of this run;
    // IsNewUser and the A/B set-up below rely on that.
    if (m_IsNewInstall) m_DataNormal->SetBool(SERVICE_FIRST_TIME, false);

    // 2. Social SDK.
    m_SetUpSocialSdk = std::make_unique<Root::SetUpSdkMock>();
    m_SocialSdk = modules.socialSdk ? modules.socialSdk() : nullptr;
    m_SetUpSocialSdk = std::make_unique<Root::SetUpSocialSdkModule>(m_SocialSdk);
    // The event is raised whether set-up reports success or not. It goes through RaiseInitEvent
    // because a set-up that answers immediately would otherwise reach OnEventRaise before the
    // analytics sinks exist.
    m_SetUpSocialSdk->Init([self](bool) {
        if (ServicesController* hub = self.Get()) hub->RaiseInitEvent(ServiceEvent::SOCIAL_SDK_LOADED);
    });

    // 3. Analytics SDK.
    m_SetUpAnalyticsSdk = std::make_unique<Root::SetUpSdkMock>();
    m_AnalyticsSdk = modules.analyticsSdk ? modules.analyticsSdk() : nullptr;
    m_SetUpAnalyticsSdk = std::make_unique<Root::SetUpAnalyticsSdkModule>(m_AnalyticsSdk);
    m_SetUpAnalyticsSdk->Init([self](bool) {
        if (ServicesController* hub = self.Get()) hub->RaiseInitEvent(ServiceEvent::ANALYTICS_SDK_LOADED);
    });

    // 4. Ads placeholder until the ad set-up below.
    m_Ads = std::make_unique<Root::AdsMock>(false);

    // 5. Placeholder services.
    m_Login = std::make_unique<Root::LoginMock>();
    m_LeaderBoard = std::make_unique<Root::LeaderBoardMock>();
    // Takes references to the secure store and the leaderboard, so both must exist by now.
    m_Score = std::make_unique<Root::ScoreModule>(*m_DataSecure, *m_LeaderBoard);

    // 6. A/B assignment.
    if (modules.abTest) m_ABTest = modules.abTest(*m_DataNormal);

    // 7. Analytics sinks.
    m_ListAnalytics.clear();
    // In the editor or with the test switch on, the mock is the only sink and no attribution
    // object is made, so AttributionAnalytic() stays null.
    if (config.IsTestNoAnalytic || editor) {
        m_ListAnalytics.push_back(std::make_unique<AnalyticEventMock>());
    } else {
        if (modules.analyticSinks) {
            // The context carries raw pointers to the two set-up modules; both have to be in their
            // final form before the sinks are made.
            AnalyticSinkContext context{m_SetUpSocialSdk.get(), m_SetUpAnalyticsSdk.get(), m_SocialSdk, m_AnalyticsSdk};
            // Null results are dropped here, since every later loop over the sinks dereferences
            // them unchecked.
            for (auto& sink : modules.analyticSinks(context))
                if (sink) m_ListAnalytics.push_back(std::move(sink));
        }
        // Kept apart from the sink list, so PushEvent and SetUserProperty do not reach it.
        if (modules.attribution) m_AttributionAnalytic = modules.attribution(config.attributionConfig);
    }

    // 8. Remote settings come from the plain store.
    m_DataRemote = m_DataNormal.get();

    // 9. Ads.
    InitAdsAfterGDPR(false, false);

    // 10. Sinks.
    for (auto& sink : m_ListAnalytics) sink->Init();

    // 11. A/B tests.
    if (m_ABTest) {
        for (const ABTestConfig& test : config.abTestConfigs) {
            // The callback may run after this loop has ended, so it holds its own copy of the key
            // rather than a reference into the config.
            const std::string key = test.KeyName;
            // The sinks are initialised before this point, so a variant reported from inside
            // SetUpTest can be pushed straight away. For a test with KeyName "shop" and variant
            // "B", the event is shop with version=B, and the user property AB_Version becomes B.
            m_ABTest->SetUpTest(test, config.bundleVersion, m_IsNewInstall, [self, key](const std::string& variant) {
                ServicesController* hub = self.Get();
                if (!hub) return;
                engine::Log::Info("AB Test event:" + variant);
                hub->PushEvent(key, 1.0f, MakeAnalyticParams({{"version", variant}}));
                hub->SetUserProperty("AB_Version", variant);
            });
        }
    }
}

// Both arguments are ignored. The editor gets a mock whose loaded state comes from the config;
// elsewhere, a missing factory or a null result leaves the placeholder from InitServices in place,
// so m_Ads stays non-null.
void ServicesController::InitAdsAfterGDPR(bool, bool) {
    if (IsEditor()) {
        m_Ads = std::make_unique<Root::AdsMock>(m_Config->IsEditorAdsLoaded);
        return;
    }
    ServiceModules& modules = Modules();
    if (!modules.mediationAds) return;
    engine::Handle<ServicesController> self(this);
    std::unique_ptr<Root::IAdsService> ads = modules.mediationAds(m_Config->MediationAdsConfig, [self](bool result) {
        ServicesController* hub = self.Get();
        // After a failed initialisation nothing is preloaded and INIT_AD_DONE is not raised.
        if (!hub || !result || !hub->m_Ads) return;
        hub->m_Ads->Load(Root::AdsEnum::BANNER_BOTTOM, nullptr);
        hub->m_Ads->Load(Root::AdsEnum::INTERSTITIAL, nullptr);
        hub->m_Ads->Load(Root::AdsEnum::REWARD, nullptr);
        Events::RaiseService(ServiceEvent::INIT_AD_DONE, hub);
    });
    if (!ads) return;
    m_Ads = std::move(ads);
    engine::Log::Info("Ads:" + m_Ads->GetInfo(static_cast<Root::AdsEnum>(-1)));
    m_Ads->SetOnClick(Root::AdsEnum::BANNER_BOTTOM, [self] {
        if (ServicesController* hub = self.Get()) hub->PushEvent("click_banner_ads");
    });
}

void ServicesController::RaiseInitEvent(std::string_view name) {
    if (m_IsInitializing) {
        // The queue stores its own string, because the caller's view need not live until the start
        // phase.
        m_InitEvents.emplace_back(name);
        return;
    }
    Events::RaiseService(name, this);
}

void ServicesController::BehaviourStart() {
    // Cleared before the replay, so an event reported from inside a handler is raised at once,
    // ahead of those still waiting, and the list does not grow during the loop.
    m_IsInitializing = false;
    // Read this once; the list is kept as it is.
    for (size_t i = 0; i < m_InitEvents.size(); ++i) {
        const std::string name = m_InitEvents[i];
        Events::RaiseService(name, this);
    }
}

void ServicesController::BehaviourUpdate(float) { engine::MainThreadQueue::Drain(); }

void ServicesController::OnEventRaise(std::string_view gameEvent, const EventParam&) {
    if (gameEvent.empty()) return;
    if (gameEvent == ServiceEvent::LOAD_SCENE) {
        // Leaving its parent keeps the hub from going down with the old scene's hierarchy;
        // LocateController later puts it where the new scene's own hub stood.
        if (s_IsSingleton) transform().SetParent(nullptr, true);
    } else if (gameEvent == ServiceEvent::SOCIAL_SDK_LOADED) {
        for (auto& sink : m_ListAnalytics) sink->PushCachedEvents();
    } else if (gameEvent == ServiceEvent::ANALYTICS_SDK_LOADED) {
        for (auto& sink : m_ListAnalytics) sink->PushCachedEvents();
        engine::Handle<ServicesController> self(this);
        // Remote settings are loaded only once analytics set-up has reported back. DataRemote is
        // the plain store here, and its completion is announced through RaiseInitEvent.
        DataRemote()->Load([self] {
            if (ServicesController* hub = self.Get()) hub->RaiseInitEvent(ServiceEvent::REMOTE_CONFIG_LOADED);
        });
    }
}

void ServicesController::OnApplicationPause(bool paused) {
    // Only going into pause saves, not the return from it. Before binding, the store pointers are
    // still null, hence the second check.
    if (!paused || !isInit) return;
    m_DataNormal->Save();
    m_DataSecure->Save();
}

void ServicesController::OnApplicationQuit() {
    if (!isInit) return;
    m_DataNormal->Save();
    m_DataSecure->Save();
}

// Accessors -------------------------------------------------------------------------------------

Root::IDataService* ServicesController::DataNormal() {
    Init();
    return m_DataNormal.get();
}
Root::IDataService* ServicesController::DataSecure() {
    Init();
    return m_DataSecure.get();
}
Root::IDataService* ServicesController::DataRemote() {
    Init();
    // m_DataRemote is set only in InitServices; until then the plain store answers, so the result
    // is not null.
    return m_DataRemote ? m_DataRemote : m_DataNormal.get();
}
Root::IJsonService* ServicesController::Json() {
    Init();
    return m_Json.get();
}
Root::ITimeService* ServicesController::Time() {
    Init();
    return m_Time.get();
}
Root::ITimeServer* ServicesController::TimeServer() {
    Init();
    return m_TimeServer.get();
}
Root::IAdsService* ServicesController::Ads() {
    Init();
    // InitServices replaces the placeholder with the editor mock or the mediation module, so a
    // pointer taken during start-up must not be kept past it.
    return m_Ads.get();
}
Root::ILeaderBoardService* ServicesController::LeaderBoard() {
    Init();
    return m_LeaderBoard.get();
}
Root::ScoreModule* ServicesController::Score() {
    Init();
    return m_Score.get();
}
Root::IUserLocation* ServicesController::Location() {
    Init();
    return m_Location.get();
}
IAnalyticABTestService* ServicesController::ABTest() {
    Init();
    return m_ABTest.get();
}
Root::ILoginService* ServicesController::Login() {
    Init();
    return m_Login.get();
}

// Analytics -------------------------------------------------------------------------------------

void ServicesController::PushEvent(std::string_view eventName, float value, AnalyticParamsPtr param) {
    // Before InitServices the list is empty and the event is dropped, not queued. All sinks
    // receive the same params object.
    for (size_t i = 0; i < m_ListAnalytics.size(); ++i) m_ListAnalytics[i]->PushEvent(eventName, value, param);
}

void ServicesController::SetUserProperty(std::string_view name, std::string_view property) {
    for (size_t i = 0; i < m_ListAnalytics.size(); ++i) m_ListAnalytics[i]->SetUserProperty(name, property);
}

// Ads -------------------------------------------------------------------------------------------

void ServicesController::ShowFullAds(std::function<void()> closeCallback, std::function<void()> canShowCallback,
                                     std::function<void()> cantShowCallback) {
    // With ads switched off, or in the editor, only the close callback runs, so the game's flow
    // continues; neither canShow nor cantShow is called.
    if (m_Config->IsNoAds || IsEditor()) {
        Call(closeCallback, "ShowFullAds close");
        return;
    }
    // The ads module is null until InitServices has run; that is treated as a failed show,
    // followed by close.
    if (!m_Ads) {
        Call(cantShowCallback, "ShowFullAds cant show");
        Call(closeCallback, "ShowFullAds close");
        return;
    }
    engine::Handle<ServicesController> self(this);
    m_Ads->Show(Root::AdsEnum::INTERSTITIAL, [self, closeCallback, canShowCallback,
                                              cantShowCallback](const Root::AdsEventArgs& result) {
        ServicesController* hub = self.Get();
        // If the hub is gone when the result arrives, none of the three callbacks runs.
        if (!hub) return;
        if (result.isSuccess) {
            // The time and count are updated before the caller's callbacks, so code in them
            // already sees the new values. Close comes last on both outcomes.
            hub->OnFullAdResult(result);
            Call(canShowCallback, "ShowFullAds can show");
        } else {
            Call(cantShowCallback, "ShowFullAds cant show");
        }
        Call(closeCallback, "ShowFullAds close");
    });
}

void ServicesController::OnFullAdResult(const Root::AdsEventArgs&) {
    PushEvent("show_full_ad");
    lastFullAdsTime = RealTimeNow();
    ++fullAdCount;
    // The test is for equality on a stored total, so the milestone goes out on the step from 49 to
    // 50 and not on later ads.
    if (fullAdCount == 50) PushEvent("inter_50");
    DataNormal()->SetInt(FULL_AD_COUNT, fullAdCount);
}

bool ServicesController::ShowFullAdsWithTime(float timeCondition, std::function<void()> closeCallback,
                                             std::function<void()> canShowCallback) {
    engine::Log::Info("Time condition: " + engine::NumberText::ToString(timeCondition));
    // A negative lastFullAdsTime means no ad has been shown in this run, so the first request
    // passes. With a condition of 60 and the last ad at 100 s, a call at 150 s only runs close and
    // returns false; one at 160 s goes through. True means the request was passed on, not that an
    // ad appeared.
    if (!m_Config->IsNoAds && (lastFullAdsTime < 0.0f || RealTimeNow() - lastFullAdsTime >= timeCondition)) {
        ShowFullAds(std::move(closeCallback), std::move(canShowCallback), nullptr);
        return true;
    }
    Call(closeCallback, "ShowFullAdsWithTime close");
    return false;
}

void ServicesController::ShowRewardAds(std::function<void()> closeCallback, std::function<void()> skipCallback) {
    // Without ads the reward is granted at once; in this method closeCallback is the grant and
    // skipCallback the refusal.
    if (IsEditor() || m_Config->IsNoAds) {
        Call(closeCallback, "ShowRewardAds grant");
        return;
    }
    engine::Log::Info("Show reward ads");
    if (m_Ads && m_Ads->IsLoaded(Root::AdsEnum::REWARD)) {
        m_FailShowRewardCount = 0;
        engine::Handle<ServicesController> self(this);
        m_Ads->Show(Root::AdsEnum::REWARD, [self, closeCallback, skipCallback](const Root::AdsEventArgs& result) {
            ServicesController* hub = self.Get();
            if (!hub) return;
            if (result.isSuccess) hub->OnRewardResult(result);
            // A successful but skipped ad still counts in OnRewardResult and restarts the
            // interstitial interval, yet the player gets the skip callback.
            if (result.isSuccess && !result.isSkip)
                Call(closeCallback, "ShowRewardAds grant");
            else
                Call(skipCallback, "ShowRewardAds skip");
        });
        return;
    }
    // With the fallback switched off, an unavailable ad is simply a skip and the failure count
    // stays as it is.
    if (!Pool::Get<Game>()->isInterFallbackForReward) {
        Call(skipCallback, "ShowRewardAds skip");
        return;
    }
    ++m_FailShowRewardCount;
    // Each failure restarts the reset timer; otherwise an older one could clear the count in the
    // middle of a series. Failures at 0, 3 and 6 s of game time reach three, but after one at 0 s
    // the count is cleared at 5 s, so another at 6 s counts as the first.
    if (m_ResetFailInvoke) CancelInvoke(m_ResetFailInvoke);
    m_ResetFailInvoke = Invoke(kFallbackResetSeconds, [this] {
        // Zero marks that no reset is pending, so the next failure has nothing to cancel.
        m_ResetFailInvoke = 0;
        ResetCountFailShowReward();
    });
    // The third failure in a series requests an interstitial without callbacks and grants the
    // reward immediately, whatever becomes of that request.
    if (m_FailShowRewardCount >= 3) {
        m_FailShowRewardCount = 0;
        ShowFullAds(nullptr, nullptr, nullptr);
        Call(closeCallback, "ShowRewardAds grant");
    } else {
        Call(skipCallback, "ShowRewardAds skip");
    }
}

void ServicesController::OnRewardResult(const Root::AdsEventArgs&) {
    // A rewarded ad also restarts the interval that ShowFullAdsWithTime checks.
    lastFullAdsTime = RealTimeNow();
    const PlayerSecret* player = Pool::Get<PlayerSecret>();
    PushEvent("show_reward_ad", 1.0f,
              MakeAnalyticParams({{"level", static_cast<int32_t>(player->level + 1)},
                                  {"level_offset", NumberConvert::FloorToInt(player->levelOffset)}}));
    ++rewardCount;
    if (rewardCount == 15) PushEvent("reward_15");
    DataNormal()->SetInt(REWARD_AD_COUNT, rewardCount);
}

bool ServicesController::IsRewardLoaded() {
    // The editor answers from the public switch m_IsRewardLoaded instead of asking the ads module.
    if (IsEditor()) return m_IsRewardLoaded;
    return m_Ads && m_Ads->IsLoaded(Root::AdsEnum::REWARD);
}

// Affects only the bottom banner. The config's IsNoAds, which governs interstitials and rewards,
// is left unchanged.
void ServicesController::ActiveNoAds(bool isActive) {
    if (!m_Ads) return;
    if (isActive)
        m_Ads->Hide(Root::AdsEnum::BANNER_BOTTOM);
    else
        m_Ads->Show(Root::AdsEnum::BANNER_BOTTOM, nullptr);
}

float ServicesController::GetBannerHeight(float canvasScalerLocalScaleY) {
    const float banner = m_Ads ? m_Ads->GetBannerHeight() : 0.0f;
    engine::Log::Info("Banner height: " + engine::NumberText::ToString(banner) +
                      ", canvas scale: " + engine::NumberText::ToString(canvasScalerLocalScaleY));
    // A desktop window has no unsafe area at the bottom.
    const float safeAreaY = 0.0f;
    // The negated comparison also catches NaN. A banner of 150 at scale 1.5 gives 100 canvas
    // units; a zero, negative or non-finite scale returns 150 undivided.
    if (!(canvasScalerLocalScaleY > 0.0f) || !std::isfinite(canvasScalerLocalScaleY)) return safeAreaY + banner;
    return safeAreaY + banner / canvasScalerLocalScaleY;
}

bool ServicesController::IsConfigNoAds() {
    engine::Log::Info("config:" + m_Config->name);
    return m_Config->IsNoAds;
}

// Packs major and minor into one comparable number: "14.2.1" gives 14 * 1000 + 2 = 14002, the
// third part being cut off. "17" has no dot and gives 17000; a part that does not parse counts as
// 0.
int ServicesController::GetIntDeviceVerion(std::string_view version) {
    const size_t dot = version.find('.');
    int32_t major = 0;
    int32_t minor = 0;
    if (!engine::NumberText::TryParse(version.substr(0, dot), major)) major = 0;
    if (dot != std::string_view::npos) {
        std::string_view rest = version.substr(dot + 1);
        rest = rest.substr(0, rest.find('.'));
        if (!engine::NumberText::TryParse(rest, minor)) minor = 0;
    }
    // Computed in 64 bits, because a large major would overflow int: 3000000 gives 3000000000,
    // which is then clamped to the int maximum.
    const int64_t value = static_cast<int64_t>(major) * 1000 + minor;
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

void ServicesController::SendATTAnalytic(const std::string& eventName) {
    // Posted directly rather than through the sinks, so neither the editor nor IsTestNoAnalytic
    // holds it back.
    engine::WebRequest::PostForm(kAnalyticsEndpoint, {{"data[bundleId]", kBundleId}, {"data[eventName]", eventName}},
                                 nullptr);
}

}  // namespace Quenzo
