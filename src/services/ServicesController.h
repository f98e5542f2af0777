#pragma once
// The service hub: the one object through which the game reaches the key-value stores, analytics,
// ads, the A/B assignment, the time modules, the JSON service and the placeholder services. It
// builds and owns every module for the whole run, carries the ad policy (when an interstitial may
// show, what a rewarded request grants without an ad, the ad counters) and queues the services'
// start-up notifications until its start phase.
//
// Life: constructed -> bound (stores, JSON, time, location, server time available) -> awake (all
// modules built, the one-second tick running, start-up events queued) -> started (queued events
// raised in arrival order; later ones raised at once).
//
// Timing: the one-second tick counts real (unscaled) time in integer nanoseconds from the awake
// phase: ticks do not drift with the frame length; after a stall longer than a second the missed
// ticks are dropped, not replayed. Ad times use the real time since start-up. The reset of the
// rewarded-ad fallback count runs on game time (a time scale of 0 holds it back).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/EventInterfaces.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "services/IAdsService.h"
#include "services/IAnalyticABTestService.h"
#include "services/IAnalyticEvent.h"
#include "services/IDataService.h"
#include "services/IJsonService.h"
#include "services/ILeaderBoardService.h"
#include "services/ILoginService.h"
#include "services/ISetUpSdkService.h"
#include "services/ITimeServer.h"
#include "services/ITimeService.h"
#include "services/IUserLocation.h"
#include "services/ScoreModule.h"
#include "services/ServiceModules.h"
#include "services/ServicesConfig.h"

namespace Quenzo {

class ServicesController : public engine::Component,
                           public IController,
                           public IEventListener,
                           public IEventBehaviour,
                           public IEventAwake,
                           public IEventStart,
                           public IEventUpdate {
public:
    static constexpr const char* SERVICE_FIRST_TIME = "ServiceFirstTime";
    static constexpr const char* FULL_AD_COUNT = "FullAdCount";
    static constexpr const char* REWARD_AD_COUNT = "RewardCount";
    static constexpr const char* SERVER_URL_KEY = "ServerUrl";
    static constexpr const char* kAnalyticsEndpoint = "https://api.quenzo-games.example/sendAnalyticEvent.php";
    static constexpr const char* kBundleId = "com.quenzo.skirmish";
    static constexpr float kFallbackResetSeconds = 5.0f;
    static constexpr int64_t kOneSecondNs = 1'000'000'000;

    static ServicesController* s_Instance;
    static bool s_IsSingleton;

    ServicesController();
    ~ServicesController() override;

    // The configuration asset (the scene sets it before the awake phase; without one the
    // defaults of ServicesConfig apply).
    void SetConfig(std::shared_ptr<ServicesConfig> config);
    ServicesConfig& Config() { return *m_Config; }

    // IController / IEventBehaviour / host phases.
    void LocateController() override;
    void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;
    bool IsActive() override { return gameObject().activeSelf(); }
    void BehaviourAwake() override;
    void BehaviourStart() override;
    void BehaviourUpdate(float deltaTime) override;

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // Accessors; each runs the binding step first when it has not run. Ads, ABTest, Score,
    // LeaderBoard and Login are null until InitServices has run.
    Root::IDataService* DataNormal();
    Root::IDataService* DataSecure();
    Root::IDataService* DataRemote();
    Root::IJsonService* Json();
    Root::ITimeService* Time();
    Root::ITimeServer* TimeServer();
    Root::IAdsService* Ads();
    Root::ILeaderBoardService* LeaderBoard();
    Root::ScoreModule* Score();
    Root::IUserLocation* Location();
    IAnalyticABTestService* ABTest();
    Root::ILoginService* Login();
    void Init();

    // Analytics: every sink, in order, at once. `param` may be null.
    void PushEvent(std::string_view eventName, float value = 1.0f, AnalyticParamsPtr param = nullptr);
    void SetUserProperty(std::string_view name, std::string_view property);
    // Purchases are not reported in this game.
    void PushEventIAP(std::string_view productId, float price) {}

    // Ads. Every callback may be empty.
    void ShowFullAds(std::function<void()> closeCallback, std::function<void()> canShowCallback,
                     std::function<void()> cantShowCallback);
    bool ShowFullAdsWithTime(float timeCondition, std::function<void()> closeCallback,
                             std::function<void()> canShowCallback);
    void ShowRewardAds(std::function<void()> closeCallback, std::function<void()> skipCallback);
    bool IsRewardLoaded();
    void ActiveNoAds(bool isActive);
    // Safe area bottom (screen pixels) plus the banner height in canvas units.
    float GetBannerHeight(float canvasScalerLocalScaleY);
    bool IsConfigNoAds();
    void ResetCountFailShowReward() { m_FailShowRewardCount = 0; }

    bool IsNewUser() const { return m_IsNewInstall; }
    static int GetIntDeviceVerion(std::string_view version);
    void SendATTAnalytic(const std::string& eventName);

    template <class F>
    static void SafeInvoke(const F& action) {
        if (action) action();
    }
    template <class T, class F>
    static void DoActionIfNotNull(T* obj, const F& action) {
        if (obj && action) action();
    }

    // Read access for tools and tests.
    float LastFullAdsTime() const { return lastFullAdsTime; }
    int FullAdCount() const { return fullAdCount; }
    int RewardCount() const { return rewardCount; }
    int FailShowRewardCount() const { return m_FailShowRewardCount; }
    bool IsInitializing() const { return m_IsInitializing; }
    bool IsBound() const { return isInit; }
    bool IsInitAllServices() const { return isInitAllServices; }
    const std::vector<std::string>& InitEvents() const { return m_InitEvents; }
    Root::ISetUpSdkService* SocialSdkSetUp() const { return m_SetUpSocialSdk.get(); }
    Root::ISetUpSdkService* AnalyticsSdkSetUp() const { return m_SetUpAnalyticsSdk.get(); }
    const std::vector<std::unique_ptr<IAnalyticEvent>>& Analytics() const { return m_ListAnalytics; }
    IAnalyticEvent* AttributionAnalytic() const { return m_AttributionAnalytic.get(); }

    // Raises now, or queues while the hub is still initialising.
    void RaiseInitEvent(std::string_view name);

    // The factories of the outside modules (process-wide; see ServiceModules.h).
    static ServiceModules& Modules();
    // Test-only: no living instance, default factories.
    static void ResetForTests();

    bool m_IsRewardLoaded = false;

private:
    bool IsEditor() const;
    void InitBindingInjection();
    void InitServices();
    void InitAdsAfterGDPR(bool isAcceptGdpr, bool isAcceptConsent);
    engine::Routine CountOneSecond();
    float RealTimeNow() const;
    void OnFullAdResult(const Root::AdsEventArgs& result);
    void OnRewardResult(const Root::AdsEventArgs& result);

    std::shared_ptr<ServicesConfig> m_Config;
    bool isInit = false;
    bool isInitAllServices = false;
    float lastFullAdsTime = -1.0f;
    int fullAdCount = 0;
    int rewardCount = 0;
    bool m_IsNewInstall = true;
    bool m_IsInitializing = true;
    std::vector<std::string> m_InitEvents;
    int m_FailShowRewardCount = 0;
    uint64_t m_ResetFailInvoke = 0;
    int64_t m_NextTickNs = 0;

    std::shared_ptr<Root::ISocialSdk> m_SocialSdk;
    std::shared_ptr<Root::IAnalyticsSdk> m_AnalyticsSdk;
    std::shared_ptr<Root::IHttpGet> m_Http;
    std::unique_ptr<Root::IJsonService> m_Json;
    std::unique_ptr<Root::ITimeService> m_Time;
    std::unique_ptr<Root::IDataService> m_DataNormal;
    std::unique_ptr<Root::IDataService> m_DataSecure;
    Root::IDataService* m_DataRemote = nullptr;
    std::unique_ptr<Root::IUserLocation> m_Location;
    std::unique_ptr<Root::ITimeServer> m_TimeServer;
    std::unique_ptr<Root::ISetUpSdkService> m_SetUpSocialSdk;
    std::unique_ptr<Root::ISetUpSdkService> m_SetUpAnalyticsSdk;
    std::unique_ptr<Root::IAdsService> m_Ads;
    std::unique_ptr<Root::ILoginService> m_Login;
    std::unique_ptr<Root::ILeaderBoardService> m_LeaderBoard;
    std::unique_ptr<Root::ScoreModule> m_Score;
    std::unique_ptr<IAnalyticABTestService> m_ABTest;
    std::vector<std::unique_ptr<IAnalyticEvent>> m_ListAnalytics;
    std::unique_ptr<IAnalyticEvent> m_AttributionAnalytic;
};

}  // namespace Quenzo
