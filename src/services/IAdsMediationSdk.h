#pragma once
// The ad mediation SDK as MediationAdsModule uses it: one SDK key, a start-up with an
// "initialised" notification, a consent flag, and three formats (banner, interstitial, rewarded)
// addressed by ad-unit id, each with its own notifications.
//
// Threading: calls into the SDK are made on the main thread. Notifications may arrive on any
// thread, at any time after the call that caused them (or inside it); the listener functions the
// module installs are safe to call from any thread.
#include <functional>
#include <string>

#include "engine/Math.h"

namespace Root {

enum class AdsBannerPosition { TopCenter = 0, BottomCenter = 1 };

// Every notification of the SDK. An empty function is not called.
struct AdsMediationSdkListener {
    std::function<void()> onSdkInitialized;

    std::function<void()> onBannerClicked;
    std::function<void()> onBannerLoaded;
    std::function<void(int errorCode)> onBannerFailedToLoad;
    std::function<void()> onBannerCollapsed;
    std::function<void()> onBannerExpanded;

    std::function<void()> onInterstitialLoaded;
    std::function<void(int errorCode)> onInterstitialFailedToLoad;
    std::function<void(int errorCode)> onInterstitialFailedToDisplay;
    std::function<void()> onInterstitialHidden;

    std::function<void()> onRewardedLoaded;
    std::function<void(int errorCode)> onRewardedFailedToLoad;
    std::function<void(int errorCode)> onRewardedFailedToDisplay;
    std::function<void()> onRewardedHidden;
    std::function<void()> onRewardedReceivedReward;
};

class IAdsMediationSdk {
public:
    virtual ~IAdsMediationSdk() = default;

    // Replaces every subscription at once (an empty listener unsubscribes everything).
    virtual void SetListener(AdsMediationSdkListener listener) = 0;

    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    // Starts the SDK; onSdkInitialized follows when it is ready.
    virtual void InitializeSdk() = 0;
    virtual void SetHasUserConsent(bool hasConsent) = 0;
    // As the SDK reports the device.
    virtual bool IsTablet() = 0;

    virtual void CreateBanner(const std::string& adUnitId, AdsBannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId) = 0;
};

}  // namespace Root
