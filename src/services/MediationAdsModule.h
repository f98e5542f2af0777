#pragma once
// The ad service over the ad mediation SDK: keeps per-format load and show state, retries failed
// loads and turns the SDK's notifications into one result per request.
//
// - Results reach callers through the main-thread action queue, never inside the call.
// - SDK notifications that arrive on another thread than the one that built the module (the main
//   thread) are posted to the main-thread action queue first; nothing of the module changes before
//   the queue is drained. Notifications on the main thread are handled at once.
// - Until the SDK reports itself initialised every request fails (FAIL) and nothing is loaded. An
//   initialised notification that comes inside Init is handled at the next queue drain.
// - A failed interstitial or rewarded load is retried automatically up to three times per format
//   (the fourth failure is final) until ResetLoadCount re-arms both counters. A successful load
//   does not re-arm them.
// - A rewarded show reports DONE_NO_SKIP when the reward is granted, FAIL when the ad cannot be
//   displayed, and DONE_SKIP when the ad is closed before its reward.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "services/AdsConfig.h"
#include "services/AdsStateData.h"
#include "services/IAdsMediationSdk.h"
#include "services/IAdsService.h"

namespace Root {

class MediationAdsModule : public IAdsService {
public:
    static constexpr const char* kModuleName = "MediationAdsModule";
    // Automatic reloads per format after failed loads.
    static constexpr int kMaxAutoReloads = 3;

    // `sdk` may be null (a build without the SDK): the module then never initialises.
    explicit MediationAdsModule(std::shared_ptr<IAdsMediationSdk> sdk);
    ~MediationAdsModule() override;
    MediationAdsModule(const MediationAdsModule&) = delete;
    MediationAdsModule& operator=(const MediationAdsModule&) = delete;

    // Takes the ids of the running platform (Android ids on Android, else iOS), trimmed, and starts
    // the SDK when the app id is not empty. `afterInitCallback(true)` follows the SDK's initialised
    // notification; it is called with false at once when the SDK cannot be started (no SDK or no
    // app id).
    void Init(const AdsConfig& adsConfig, bool isAcceptConsent, bool isAutoReload,
              std::function<void(bool)> afterInitCallback);

    std::string GetInfo(AdsEnum adsType) override;
    bool IsAcceptGDPR() override { return m_IsAcceptConsent; }
    void Load(AdsEnum adsType, ResultCallback loadCallback) override;
    void Show(AdsEnum adsType, ResultCallback showCallback) override;
    // No click callback is kept.
    void SetOnClick(AdsEnum, std::function<void()>) override {}
    bool IsLoaded(AdsEnum adsType) override;
    void Hide(AdsEnum adsType) override;
    double GetEcpm(AdsEnum) override { return 0.0; }
    // Screen dpi / 160 * (90 on a tablet, else 50).
    float GetBannerHeight() override;

    // Both load-retry counters back to 0.
    void ResetLoadCount();

    // Read access for tools and tests.
    bool IsInit() const { return m_IsInit; }
    bool IsAutoReload() const { return m_IsAutoReload; }
    int LoadFullAdCount() const { return m_LoadFullAdCount; }
    int LoadRewardCount() const { return m_LoadRewardCount; }
    const AdsStateData& FullAdsState() const { return m_FullAdsState; }
    const AdsStateData& RewardAdsState() const { return m_RewardAdsState; }
    const AdsPlatformConfig& PlatformConfig() const { return m_Config; }
    AdsBannerPosition BannerPosition() const { return m_BannerAdsPos; }
    IAdsMediationSdk* Sdk() const { return m_Sdk.get(); }

private:
    using Handler = std::function<void(MediationAdsModule&)>;
    // What the SDK's notifications call: runs a handler now when called on the module's thread,
    // else posts it to the main-thread action queue; either way only while the module lives.
    std::function<void(Handler)> Dispatcher() const;

    void OnSdkInitialized();
    void SubscribeFormats();

    void OnInterstitialLoaded();
    void OnInterstitialFailedToLoad(int errorCode);
    void OnInterstitialFailedToDisplay(int errorCode);
    void OnInterstitialHidden();
    void OnRewardedLoaded();
    void OnRewardedFailedToLoad(int errorCode);
    void OnRewardedFailedToDisplay(int errorCode);
    void OnRewardedHidden();
    void OnRewardedReceivedReward();

    std::shared_ptr<IAdsMediationSdk> m_Sdk;
    std::thread::id m_MainThread;
    std::shared_ptr<MediationAdsModule*> m_Self;

    AdsPlatformConfig m_Config;
    double m_Ecpm = 0.0;
    bool m_IsAutoReload = false;
    bool m_IsAcceptConsent = false;
    bool m_IsInit = false;
    int m_LoadFullAdCount = 0;
    int m_LoadRewardCount = 0;
    AdsStateData m_FullAdsState;
    AdsStateData m_RewardAdsState;
    AdsBannerPosition m_BannerAdsPos = AdsBannerPosition::BottomCenter;
    std::function<void(bool)> m_AfterInit;
    bool m_InInit = false;
};

}  // namespace Root
