/*
 * Turns ad requests into calls on a mediation SDK and turns the SDK's notifications into results
 * for the callers. Init stores the trimmed ids and starts the SDK; the format handlers are
 * attached only after it reports itself initialised, and until then Load and Show answer FAIL.
 * Notifications pass through Dispatcher, which brings them to the main thread and drops them once
 * the module is gone. Interstitial and rewarded ads each have a state object holding the pending
 * callbacks and loading flags, which the On... handlers update before they start a reload.
 */
#include "services/MediationAdsModule.h"

#include <utility>

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/NumberText.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "services/RunningPlatform.h"

namespace Root {
namespace {

bool IsBlankChar(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// A text of blanks only becomes empty, which the later `empty()` checks treat as a missing id. For
// " ab " the loops stop at begin = 1 and end = 3, giving "ab".
std::string Trim(const std::string& s) {
    size_t begin = 0;
    size_t end = s.size();
    while (begin < end && IsBlankChar(s[begin])) ++begin;
    while (end > begin && IsBlankChar(s[end - 1])) --end;
    return s.substr(begin, end - begin);
}

std::string Code(int errorCode) { return engine::NumberText::ToString(static_cast<int32_t>(errorCode)); }

}  // namespace

// The constructing thread is recorded as the main thread, so the module must be built there;
// Dispatcher compares against it later.
MediationAdsModule::MediationAdsModule(std::shared_ptr<IAdsMediationSdk> sdk)
    : m_Sdk(std::move(sdk)),
      m_MainThread(std::this_thread::get_id()),
      m_Self(std::make_shared<MediationAdsModule*>(this)) {}

MediationAdsModule::~MediationAdsModule() {
    // Notifications already under way find the module gone (m_Self expires with it).
    if (m_Sdk) m_Sdk->SetListener({});
}

// The returned function holds copies and a weak reference but never `this`, so the SDK may keep it
// longer than the module lives.
std::function<void(MediationAdsModule::Handler)> MediationAdsModule::Dispatcher() const {
    std::weak_ptr<MediationAdsModule*> self = m_Self;
    const std::thread::id mainThread = m_MainThread;
    return [self, mainThread](Handler handler) {
        // The module is looked up when the handler runs, not when it is posted, so a notification
        // still queued at destruction does nothing.
        auto run = [self, handler = std::move(handler)] {
            auto alive = self.lock();
            if (!alive) return;
            engine::Runtime::Guard("ad SDK notification", [&] { handler(**alive); });
        };
        // On the main thread the handler runs inside the SDK's own call, so code that calls the
        // SDK must expect its state to change before that call returns.
        if (std::this_thread::get_id() == mainThread)
            run();
        else
            engine::MainThreadQueue::Post(std::move(run));
    };
}

// Start-up ------------------------------------------------------------------------------------

void MediationAdsModule::Init(const AdsConfig& adsConfig, bool isAcceptConsent, bool isAutoReload,
                              std::function<void(bool)> afterInitCallback) {
    // Every platform other than Android, desktop included, takes the ios ids.
    const AdsPlatformConfig& platform = RunningPlatform::IsAndroid() ? adsConfig.android : adsConfig.ios;
    m_Config.appID = Trim(platform.appID);
    m_Config.interstitialID = Trim(platform.interstitialID);
    m_Config.bannerID = Trim(platform.bannerID);
    m_Config.rewardID = Trim(platform.rewardID);
    m_IsAcceptConsent = isAcceptConsent;
    m_IsAutoReload = isAutoReload;
    m_AfterInit = std::move(afterInitCallback);

    if (!m_Sdk || m_Config.appID.empty()) {
        engine::Log::Error(!m_Sdk ? "Ads: no ad mediation SDK in this build; ads stay unavailable"
                                  : "Ads: the app id is empty; the ad mediation SDK is not started");
        if (m_AfterInit) {
            // The callback is moved to a local and the member cleared before the call, so it runs
            // once and may set a new m_AfterInit by calling Init again. The explicit nullptr is
            // needed because a moved-from std::function has an unspecified value.
            std::function<void(bool)> done = std::move(m_AfterInit);
            m_AfterInit = nullptr;
            engine::Runtime::Guard("ads after init", [&] { done(false); });
        }
        return;
    }

    auto dispatch = Dispatcher();
    // Only the start-up event is attached at this point; SubscribeFormats later installs the full
    // listener.
    AdsMediationSdkListener listener;
    listener.onSdkInitialized = [dispatch] { dispatch([](MediationAdsModule& m) { m.OnSdkInitialized(); }); };
    // The flag spans just the SDK calls, letting OnSdkInitialized recognise a report made from
    // inside them. The listener is set before InitializeSdk so that such an early report has a
    // receiver.
    m_InInit = true;
    m_Sdk->SetListener(std::move(listener));
    m_Sdk->SetSdkKey(m_Config.appID);
    m_Sdk->InitializeSdk();
    m_InInit = false;
}

void MediationAdsModule::OnSdkInitialized() {
    if (m_IsInit) return;  // a repeated notification changes nothing
    if (m_InInit) {
        // Reported from inside Init (an SDK that was already running): handled from the queue, so
        // that the caller holds the module before it hears that ads are ready.
        std::weak_ptr<MediationAdsModule*> self = m_Self;
        engine::MainThreadQueue::Post([self] {
            if (auto alive = self.lock()) (*alive)->OnSdkInitialized();
        });
        return;
    }
    // Set before the callback below, so that the callback can call Load or Show at once without
    // getting FAIL.
    m_IsInit = true;
    m_Sdk->SetHasUserConsent(true);
    SubscribeFormats();
    if (m_AfterInit) {
        std::function<void(bool)> done = std::move(m_AfterInit);
        m_AfterInit = nullptr;
        done(true);
    }
}

void MediationAdsModule::SubscribeFormats() {
    auto d = Dispatcher();
    AdsMediationSdkListener l;
    // SetListener hands over a whole new listener, so the start-up handler is included again; the
    // m_IsInit check makes a repeat harmless.
    l.onSdkInitialized = [d] { d([](MediationAdsModule& m) { m.OnSdkInitialized(); }); };

    l.onBannerClicked = [d] { d([](MediationAdsModule&) { engine::Log::Info("BannerAd_OnAdClicked"); }); };
    l.onBannerLoaded = [d] { d([](MediationAdsModule&) { engine::Log::Info("BannerAd_OnAdLoaded"); }); };
    // The code is captured by value at both levels, because the inner handler may run from the
    // queue after this function has returned.
    l.onBannerFailedToLoad = [d](int code) {
        d([code](MediationAdsModule&) { engine::Log::Info("BannerAd_OnAdFailedToLoad:" + Code(code)); });
    };
    l.onBannerCollapsed = [d] { d([](MediationAdsModule&) { engine::Log::Info("BannerAd_OnAdCollapsed"); }); };
    l.onBannerExpanded = [d] { d([](MediationAdsModule&) { engine::Log::Info("BannerAd_OnAdExpanded"); }); };

    l.onInterstitialLoaded = [d] { d([](MediationAdsModule& m) { m.OnInterstitialLoaded(); }); };
    l.onInterstitialFailedToLoad = [d](int code) {
        d([code](MediationAdsModule& m) { m.OnInterstitialFailedToLoad(code); });
    };
    l.onInterstitialFailedToDisplay = [d](int code) {
        d([code](MediationAdsModule& m) { m.OnInterstitialFailedToDisplay(code); });
    };
    l.onInterstitialHidden = [d] { d([](MediationAdsModule& m) { m.OnInterstitialHidden(); }); };

    l.onRewardedLoaded = [d] { d([](MediationAdsModule& m) { m.OnRewardedLoaded(); }); };
    l.onRewardedFailedToLoad = [d](int code) { d([code](MediationAdsModule& m) { m.OnRewardedFailedToLoad(code); }); };
    l.onRewardedFailedToDisplay = [d](int code) {
        d([code](MediationAdsModule& m) { m.OnRewardedFailedToDisplay(code); });
    };
    l.onRewardedHidden = [d] { d([](MediationAdsModule& m) { m.OnRewardedHidden(); }); };
    l.onRewardedReceivedReward = [d] { d([](MediationAdsModule& m) { m.OnRewardedReceivedReward(); }); };
    m_Sdk->SetListener(std::move(l));
}

// Requests ------------------------------------------------------------------------------------

std::string MediationAdsModule::GetInfo(AdsEnum adsType) {
    switch (adsType) {
        case AdsEnum::BANNER_TOP:
        case AdsEnum::BANNER_BOTTOM: return m_Config.bannerID;
        case AdsEnum::INTERSTITIAL: return m_Config.interstitialID;
        case AdsEnum::REWARD: return m_Config.rewardID;
    }
    // Reached only by a value outside the cases above.
    return kModuleName;
}

// Full-screen loads report later through the stored callback, unless an ad is ready already. A
// missing id or an uninitialised module is answered immediately and leaves the stored callback
// untouched.
void MediationAdsModule::Load(AdsEnum adsType, ResultCallback loadCallback) {
    if (!m_IsInit) {
        AdsStateData::SafeInvoke(loadCallback, AdsEventArgs::FAIL);
        return;
    }
    switch (adsType) {
        case AdsEnum::BANNER_TOP:
        case AdsEnum::BANNER_BOTTOM: {
            if (m_Config.bannerID.empty()) {
                AdsStateData::SafeInvoke(loadCallback, AdsEventArgs::FAIL_NO_ID);
                return;
            }
            m_BannerAdsPos = adsType == AdsEnum::BANNER_TOP ? AdsBannerPosition::TopCenter : AdsBannerPosition::BottomCenter;
            m_Sdk->CreateBanner(m_Config.bannerID, m_BannerAdsPos);
            // DONE means here that creation was requested; the SDK's own banner load result is
            // only logged.
            AdsStateData::SafeInvoke(loadCallback, AdsEventArgs::DONE);
            return;
        }
        case AdsEnum::INTERSTITIAL: {
            if (m_Config.interstitialID.empty()) {
                AdsStateData::SafeInvoke(loadCallback, AdsEventArgs::FAIL_NO_ID);
                return;
            }
            // Stored before the loading check, so a request made during a running load starts no
            // second one but still hears its result. There is one slot: the newest callback
            // replaces the previous one.
            m_FullAdsState.onLoad = loadCallback;
            if (m_FullAdsState.isLoading) return;
            if (m_Sdk->IsInterstitialReady(m_Config.interstitialID)) {
                m_FullAdsState.InvokeLoad(AdsEventArgs::DONE);
                return;
            }
            // The flags are set before the SDK call because its answer may arrive during that
            // call. Set afterwards, isLoading would overwrite the handler's false and block all
            // later loads.
            m_FullAdsState.isLoading = true;
            m_FullAdsState.isLoaded = false;
            m_FullAdsState.isWaitToShow = false;
            m_Sdk->LoadInterstitial(m_Config.interstitialID);
            return;
        }
        case AdsEnum::REWARD: {
            if (m_Config.rewardID.empty()) {
                AdsStateData::SafeInvoke(loadCallback, AdsEventArgs::FAIL_NO_ID);
                return;
            }
            // Same order as for interstitials: store the callback, join a running load, answer
            // from a ready ad, and only then ask the SDK.
            m_RewardAdsState.onLoad = loadCallback;
            if (m_RewardAdsState.isLoading) return;
            if (m_Sdk->IsRewardedAdReady(m_Config.rewardID)) {
                // Already loaded: this request hears it now rather than at some later load.
                m_RewardAdsState.InvokeLoad(AdsEventArgs::DONE);
                return;
            }
            m_RewardAdsState.isLoading = true;
            m_RewardAdsState.isLoaded = false;
            m_Sdk->LoadRewardedAd(m_Config.rewardID);
            return;
        }
    }
    AdsStateData::SafeInvoke(loadCallback, AdsEventArgs::FAIL);
}

void MediationAdsModule::Show(AdsEnum adsType, ResultCallback showCallback) {
    if (!m_IsInit) {
        AdsStateData::SafeInvoke(showCallback, AdsEventArgs::FAIL);
        return;
    }
    switch (adsType) {
        case AdsEnum::BANNER_TOP:
        case AdsEnum::BANNER_BOTTOM:
            // Without a banner id no banner was ever created: say so rather than report a shown one.
            if (m_Config.bannerID.empty()) {
                AdsStateData::SafeInvoke(showCallback, AdsEventArgs::FAIL_NO_ID);
                return;
            }
            m_Sdk->SetBannerBackgroundColor(m_Config.bannerID, engine::Color::White());
            m_Sdk->ShowBanner(m_Config.bannerID);
            AdsStateData::SafeInvoke(showCallback, AdsEventArgs::DONE);
            return;
        case AdsEnum::INTERSTITIAL:
            m_FullAdsState.isWaitToShow = true;
            if (!IsLoaded(AdsEnum::INTERSTITIAL)) {
                // An interstitial that is not ready gives plain FAIL, whereas a rewarded ad gives
                // FAIL_NOT_LOADED, so callers can tell the cases apart only for rewards.
                AdsStateData::SafeInvoke(showCallback, AdsEventArgs::FAIL);
                return;
            }
            // Stored before the SDK call, since a display failure may be reported while that call
            // is still running.
            m_FullAdsState.onShow = std::move(showCallback);
            m_Sdk->ShowInterstitial(m_Config.interstitialID);
            return;
        case AdsEnum::REWARD:
            if (!IsLoaded(AdsEnum::REWARD)) {
                AdsStateData::SafeInvoke(showCallback, AdsEventArgs::FAIL_NOT_LOADED);
                return;
            }
            m_RewardAdsState.onShow = std::move(showCallback);
            m_Sdk->ShowRewardedAd(m_Config.rewardID);
            return;
    }
    AdsStateData::SafeInvoke(showCallback, AdsEventArgs::FAIL);
}

// Full-screen formats are judged by asking the SDK, not by the isLoaded flags. Banners count as
// loaded once the module is initialised, even with an empty banner id.
bool MediationAdsModule::IsLoaded(AdsEnum adsType) {
    if (!m_IsInit) return false;
    switch (adsType) {
        case AdsEnum::BANNER_TOP:
        case AdsEnum::BANNER_BOTTOM: return true;
        case AdsEnum::INTERSTITIAL:
            return !m_Config.interstitialID.empty() && m_Sdk->IsInterstitialReady(m_Config.interstitialID);
        case AdsEnum::REWARD: return !m_Config.rewardID.empty() && m_Sdk->IsRewardedAdReady(m_Config.rewardID);
    }
    return false;
}

void MediationAdsModule::Hide(AdsEnum adsType) {
    // Full-screen formats are ignored here; they end through their hidden notifications.
    if (!m_IsInit || !IsBanner(adsType) || m_Config.bannerID.empty()) return;
    m_Sdk->HideBanner(m_Config.bannerID);
}

float MediationAdsModule::GetBannerHeight() {
    float dpi = engine::Screen::dpi();
    // Written as a negated comparison so that NaN is replaced by the default as well as zero and
    // negative values.
    if (!(dpi > 0.0f)) dpi = engine::Screen::kDefaultDpi;
    const bool tablet = m_Sdk && m_Sdk->IsTablet();
    // Converts a height of 50 or 90 units at 160 dpi into pixels. At 320 dpi a phone gets 320 /
    // 160 * 50 = 100 and a tablet 180.
    return dpi / 160.0f * (tablet ? 90.0f : 50.0f);
}

// The load handlers only raise these counters, so a used-up retry allowance stays used up, even
// after a successful load, until this is called.
void MediationAdsModule::ResetLoadCount() {
    m_LoadFullAdCount = 0;
    m_LoadRewardCount = 0;
}

// Interstitial notifications ------------------------------------------------------------------

void MediationAdsModule::OnInterstitialLoaded() {
    AdsStateData::DebugLog("InterstitialAd_OnAdLoaded");
    m_FullAdsState.isLoading = false;
    m_FullAdsState.isLoaded = true;
    m_FullAdsState.InvokeLoad(AdsEventArgs::DONE);
}

void MediationAdsModule::OnInterstitialFailedToLoad(int errorCode) {
    AdsStateData::DebugLog("InterstitialAd_OnAdFailedToLoad : " + Code(errorCode));
    // isLoading must be false before the reload below, or Load would return early and the retry
    // would never reach the SDK.
    m_FullAdsState.isLoading = false;
    m_FullAdsState.isLoaded = false;
    m_FullAdsState.InvokeLoad(AdsEventArgs::FAIL);
    // Retries after a failed load do not depend on m_IsAutoReload; only the counter limits them.
    // With a limit of 3, a request that keeps failing is tried four times in all. The requester
    // hears FAIL after the first attempt, as the retries carry no callback.
    if (m_LoadFullAdCount < kMaxAutoReloads) {
        ++m_LoadFullAdCount;
        AdsStateData::DebugLog("Reload full ad after failed to load:" +
                               engine::NumberText::ToString(static_cast<int32_t>(m_LoadFullAdCount)));
        Load(AdsEnum::INTERSTITIAL, nullptr);
    }
}

void MediationAdsModule::OnInterstitialFailedToDisplay(int errorCode) {
    AdsStateData::DebugLog("InterstitialAd_OnAdFailedToDisplay");
    m_FullAdsState.InvokeShow(AdsEventArgs::FAIL);
    m_FullAdsState.Reset();
    if (m_IsAutoReload) Load(AdsEnum::INTERSTITIAL, nullptr);
}

void MediationAdsModule::OnInterstitialHidden() {
    AdsStateData::DebugLog("InterstitialAd_OnAdClosed");
    // Reset comes before the callback, so a Load made inside that callback does not have its new
    // flags wiped.
    m_FullAdsState.Reset();
    m_FullAdsState.InvokeShow(AdsEventArgs::DONE);
    if (m_IsAutoReload) Load(AdsEnum::INTERSTITIAL, nullptr);
}

// Rewarded notifications ----------------------------------------------------------------------

void MediationAdsModule::OnRewardedLoaded() {
    AdsStateData::DebugLog("RewardedAdsView_OnAdLoaded");
    m_RewardAdsState.isLoaded = true;
    m_RewardAdsState.isLoading = false;
    m_RewardAdsState.InvokeLoad(AdsEventArgs::DONE);
}

void MediationAdsModule::OnRewardedFailedToLoad(int errorCode) {
    AdsStateData::DebugLog("RewardedAdsView_OnAdFailedToLoad : " + Code(errorCode));
    // The state is reset first, so the FAIL callback may start a new load itself; the retry below
    // then finds isLoading set and sends no second request.
    m_RewardAdsState.Reset();
    m_RewardAdsState.InvokeLoad(AdsEventArgs::FAIL);
    if (m_LoadRewardCount < kMaxAutoReloads) {
        ++m_LoadRewardCount;
        AdsStateData::DebugLog("Reload reward after failed to load:" +
                               engine::NumberText::ToString(static_cast<int32_t>(m_LoadRewardCount)));
        Load(AdsEnum::REWARD, nullptr);
    }
}

void MediationAdsModule::OnRewardedFailedToDisplay(int errorCode) {
    m_RewardAdsState.Reset();
    AdsStateData::DebugLog("RewardedAdsView_OnAdFailedToShow : " + Code(errorCode));
    m_RewardAdsState.InvokeShow(AdsEventArgs::FAIL);
}

// The reward is reported when it is granted, while the ad may still be open; OnRewardedHidden
// follows separately.
void MediationAdsModule::OnRewardedReceivedReward() { m_RewardAdsState.InvokeShow(AdsEventArgs::DONE_NO_SKIP); }

void MediationAdsModule::OnRewardedHidden() {
    AdsStateData::DebugLog("RewardedAdsView_OnAdClosed");
    m_RewardAdsState.Reset();
    // Closed before the reward: the request ends as skipped, so its caller is not left waiting.
    if (m_RewardAdsState.onShow) m_RewardAdsState.InvokeShow(AdsEventArgs::DONE_SKIP);
    // Reloading comes last, after the show result is delivered, and passes no callback because
    // nobody asked for this load.
    if (m_IsAutoReload) Load(AdsEnum::REWARD, nullptr);
}

}  // namespace Root
