#pragma once
// The ad network of this build (desktop, headless): a local stand-in behind the ad mediation SDK's
// interface. Ads "load" after a short real-time delay; a shown interstitial or rewarded ad opens
// the placeholder ad panel (engine::AdPanel: "Ad" with a countdown on a top-most canvas, a close
// button once it may be closed). A rewarded ad grants when its countdown ends; closing it before
// only hides it. Banners keep their state only (created, shown, colour).
//
// Notifications arrive as a real SDK's do: on another thread. Each one is handed to a worker
// thread, which calls the listener while the main thread waits for it, so the order of
// notifications and frames is the same on every run. The listener is expected to carry the call
// over to the main thread (MediationAdsModule posts it to the main-thread action queue).
//
// Everything else (requests, timers, the panel) runs on the main thread. Timers run on real
// (unscaled) time as delayed calls of the panel, so they end with the scene.
//
// Settings (strings; see LocalAdNetworkOptions::FromSettings) make every path of the ad policy
// playable: loads that fail a number of times or always, loads without fill, shows that fail.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/Math.h"
#include "engine/Object.h"
#include "services/IAdsMediationSdk.h"

namespace engine {
class AdPanel;
}

namespace Root {

struct LocalAdNetworkOptions {
    static constexpr const char* kLoadSecondsSetting = "local_ads_load_seconds";
    static constexpr const char* kAdSecondsSetting = "local_ads_ad_seconds";
    static constexpr const char* kClosableAfterSetting = "local_ads_closable_after_seconds";
    static constexpr const char* kFailedLoadsSetting = "local_ads_failed_loads";
    static constexpr const char* kNoFillSetting = "local_ads_no_fill";
    static constexpr const char* kFailShowSetting = "local_ads_fail_show";

    float loadSeconds = 1.0f;           // real time from a load request to its answer
    float adSeconds = 5.0f;             // the countdown of a full-screen ad
    float closableAfterSeconds = 2.0f;  // when the close button appears
    int failedLoads = 0;                // loads per format that fail before loads succeed; -1: all
    bool noFill = false;                // every load answers "no fill"
    bool failShow = false;              // every show fails to display

    // From the settings: numbers as decimal text, switches as "true" / "false", "all" for
    // failedLoads. A value that does not read is logged with its key and the default is kept.
    static LocalAdNetworkOptions FromSettings();
};

class LocalAdNetwork : public IAdsMediationSdk, public std::enable_shared_from_this<LocalAdNetwork> {
public:
    static constexpr int kErrorNoFill = 204;
    static constexpr int kErrorNetwork = -1009;
    static constexpr int kErrorNotReady = -24;
    static constexpr int kErrorDisplay = -23;

    explicit LocalAdNetwork(LocalAdNetworkOptions options = {});
    ~LocalAdNetwork() override;

    void SetListener(AdsMediationSdkListener listener) override;
    void SetSdkKey(const std::string& sdkKey) override { m_SdkKey = sdkKey; }
    // Reports itself initialised at the next frame (it needs a runtime for its panel and timers).
    void InitializeSdk() override;
    void SetHasUserConsent(bool hasConsent) override { m_HasConsent = hasConsent; }
    bool IsTablet() override { return false; }

    void CreateBanner(const std::string& adUnitId, AdsBannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;

    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) override { return m_Interstitial.ready; }
    void ShowInterstitial(const std::string& adUnitId) override;

    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) override { return m_Rewarded.ready; }
    void ShowRewardedAd(const std::string& adUnitId) override;

    // Read access for tools and tests.
    const LocalAdNetworkOptions& Options() const { return m_Options; }
    const std::string& SdkKey() const { return m_SdkKey; }
    bool HasConsent() const { return m_HasConsent; }
    engine::AdPanel* Panel() const;
    bool IsBannerCreated() const { return m_Banner.created; }
    bool IsBannerShown() const { return m_Banner.shown; }
    AdsBannerPosition BannerPosition() const { return m_Banner.position; }
    int InterstitialLoads() const { return m_Interstitial.loads; }
    int RewardedLoads() const { return m_Rewarded.loads; }
    // Notifications delivered so far, and the thread the last one was delivered on.
    int NotificationCount() const { return m_Notifications; }
    std::thread::id LastNotificationThread() const;

private:
    struct Format {
        bool ready = false;
        bool loading = false;
        int loads = 0;  // load requests that reached the network
    };
    enum class Kind { Interstitial, Rewarded };

    engine::AdPanel* EnsurePanel();
    void Load(Kind kind);
    void FinishLoad(Kind kind);
    void Show(Kind kind);
    Format& FormatOf(Kind kind) { return kind == Kind::Interstitial ? m_Interstitial : m_Rewarded; }
    // Runs `action` after `seconds` of real time on the main thread, while this network lives.
    void After(float seconds, std::function<void(LocalAdNetwork&)> action);
    // Calls one listener function on a worker thread and waits for it.
    void Notify(std::function<void()> AdsMediationSdkListener::*member);
    void Notify(std::function<void(int)> AdsMediationSdkListener::*member, int code);
    void RunOnWorker(const std::function<void()>& call);

    LocalAdNetworkOptions m_Options;
    std::string m_SdkKey;
    bool m_HasConsent = false;
    bool m_Initialised = false;
    Format m_Interstitial;
    Format m_Rewarded;
    struct {
        std::string id;
        AdsBannerPosition position = AdsBannerPosition::BottomCenter;
        engine::Color color = engine::Color::White();
        bool created = false;
        bool shown = false;
    } m_Banner;
    engine::Handle<engine::AdPanel> m_Panel;

    mutable std::mutex m_ListenerMutex;
    AdsMediationSdkListener m_Listener;
    int m_Notifications = 0;
    std::thread::id m_LastThread;
};

}  // namespace Root
