/*
 * Simulates an ad network with timers and one shared ad panel. A load request marks its format as
 * loading and schedules FinishLoad, which either reports a failure or marks the ad ready; a show
 * uses up that ready ad and opens the panel, whose countdown and close events become
 * notifications. Each notification copies the listener function under the mutex and runs it on a
 * short-lived thread that is joined before the code goes on. Delayed work holds only weak
 * references, so the object has to be owned by a shared_ptr.
 */
#include "services/LocalAdNetwork.h"

#include <cmath>
#include <optional>
#include <utility>

#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/Runtime.h"
#include "engine/Settings.h"
#include "engine/ui/AdPanel.h"

namespace Root {
namespace {

// Reads one setting through `parse`; a value that does not read is logged with its key.
template <class T, class Parse>
void ReadSetting(const char* key, const char* expected, T& out, Parse parse) {
    // An absent setting returns silently and leaves `out` at the default it came in with; only
    // text that is present but unreadable is logged.
    std::optional<std::string> text = engine::Settings::Get(key);
    if (!text) return;
    if (std::optional<T> value = parse(*text))
        out = *value;
    else
        engine::Log::Warning(std::string("local ads: the setting \"") + key + "\" is not " + expected +
                             "; the default is used");
}

std::optional<float> Seconds(const std::string& text) {
    float value = 0.0f;
    // The finite check is needed besides the sign check, because positive infinity would pass `>=
    // 0`. Thus "0" is accepted, while "-1" gives nullopt and the default stays.
    if (engine::NumberText::TryParse(text, value) && std::isfinite(value) && value >= 0.0f) return value;
    return std::nullopt;
}

std::optional<bool> Switch(const std::string& text) {
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

std::optional<int> Count(const std::string& text) {
    int32_t value = 0;
    // -1 is the marker that FinishLoad recognises by `failedLoads < 0`. Typed negative numbers are
    // refused below, so only the word "all" can produce it.
    if (text == "all") return -1;
    if (engine::NumberText::TryParse(text, value) && value >= 0) return value;
    return std::nullopt;
}

}  // namespace

LocalAdNetworkOptions LocalAdNetworkOptions::FromSettings() {
    LocalAdNetworkOptions o;
    const char* seconds = "a number of seconds";
    ReadSetting(kLoadSecondsSetting, seconds, o.loadSeconds, Seconds);
    ReadSetting(kAdSecondsSetting, seconds, o.adSeconds, Seconds);
    ReadSetting(kClosableAfterSetting, seconds, o.closableAfterSeconds, Seconds);
    ReadSetting(kFailedLoadsSetting, "a count or \"all\"", o.failedLoads, Count);
    ReadSetting(kNoFillSetting, "true or false", o.noFill, Switch);
    ReadSetting(kFailShowSetting, "true or false", o.failShow, Switch);
    return o;
}

LocalAdNetwork::LocalAdNetwork(LocalAdNetworkOptions options) : m_Options(options) {}

LocalAdNetwork::~LocalAdNetwork() {
    // The panel is reached through a handle and may outlive this object, so its handlers are
    // detached here.
    if (engine::AdPanel* panel = m_Panel.Get()) {
        panel->onCountdownEnd = nullptr;
        panel->onClose = nullptr;
    }
}

void LocalAdNetwork::SetListener(AdsMediationSdkListener listener) {
    std::lock_guard<std::mutex> lock(m_ListenerMutex);
    m_Listener = std::move(listener);
}

std::thread::id LocalAdNetwork::LastNotificationThread() const {
    std::lock_guard<std::mutex> lock(m_ListenerMutex);
    return m_LastThread;
}

engine::AdPanel* LocalAdNetwork::Panel() const { return m_Panel.Get(); }

engine::AdPanel* LocalAdNetwork::EnsurePanel() {
    // The handle gives null once there is no live panel, so a later call creates a new one.
    // Callers must still handle null, which is the answer when no runtime exists.
    if (engine::AdPanel* panel = m_Panel.Get()) return panel;
    if (!engine::Runtime::Current()) return nullptr;
    m_Panel = engine::AdPanel::Create();
    return m_Panel.Get();
}

void LocalAdNetwork::After(float seconds, std::function<void(LocalAdNetwork&)> action) {
    engine::AdPanel* panel = EnsurePanel();
    if (!panel) {
        engine::Log::Error("local ads: no runtime; the ad network cannot run");
        return;
    }
    // The delayed call must not keep the network alive, so it holds a weak reference and does
    // nothing once the network is gone. An instance not owned by a shared_ptr has an empty weak
    // reference, and its actions would never run.
    std::weak_ptr<LocalAdNetwork> self = weak_from_this();
    panel->Invoke(seconds, [self, action = std::move(action)] {
        if (auto alive = self.lock()) action(*alive);
    }, true);
}

// Notifications --------------------------------------------------------------------------------

void LocalAdNetwork::RunOnWorker(const std::function<void()>& call) {
    // Capturing `call` by reference is valid only because the thread is joined before this
    // function returns.
    std::thread worker([this, &call] {
        {
            // The lock covers just the thread id and is released before the listener runs. A
            // listener that calls SetListener or LastNotificationThread would otherwise deadlock
            // on this non-recursive mutex.
            std::lock_guard<std::mutex> lock(m_ListenerMutex);
            m_LastThread = std::this_thread::get_id();
        }
        engine::Runtime::Guard("ad network notification", call);
    });
    worker.join();
    ++m_Notifications;
}

void LocalAdNetwork::Notify(std::function<void()> AdsMediationSdkListener::*member) {
    std::function<void()> f;
    {
        // The function is copied under the lock and called after it is released, so replacing the
        // listener during the call cannot destroy the function being run.
        std::lock_guard<std::mutex> lock(m_ListenerMutex);
        f = m_Listener.*member;
    }
    if (f) RunOnWorker(f);
}

void LocalAdNetwork::Notify(std::function<void(int)> AdsMediationSdkListener::*member, int code) {
    std::function<void(int)> f;
    {
        std::lock_guard<std::mutex> lock(m_ListenerMutex);
        f = m_Listener.*member;
    }
    if (f) RunOnWorker([&f, code] { f(code); });
}

// Start-up -----------------------------------------------------------------------------------------

void LocalAdNetwork::InitializeSdk() {
    After(0.0f, [](LocalAdNetwork& n) {
        n.m_Initialised = true;
        n.Notify(&AdsMediationSdkListener::onSdkInitialized);
    });
}

// Banners --------------------------------------------------------------------------------------------

void LocalAdNetwork::CreateBanner(const std::string& adUnitId, AdsBannerPosition position) {
    m_Banner.id = adUnitId;
    m_Banner.position = position;
    m_Banner.created = true;
    // Unlike full-screen loads, this uses no timer: the listener has been called by the time
    // CreateBanner returns.
    Notify(&AdsMediationSdkListener::onBannerLoaded);
}

void LocalAdNetwork::SetBannerBackgroundColor(const std::string&, engine::Color color) { m_Banner.color = color; }

void LocalAdNetwork::ShowBanner(const std::string&) { m_Banner.shown = m_Banner.created; }

void LocalAdNetwork::HideBanner(const std::string&) { m_Banner.shown = false; }

// Full-screen ads ----------------------------------------------------------------------------------

void LocalAdNetwork::LoadInterstitial(const std::string&) { Load(Kind::Interstitial); }

void LocalAdNetwork::LoadRewardedAd(const std::string&) { Load(Kind::Rewarded); }

void LocalAdNetwork::Load(Kind kind) {
    Format& f = FormatOf(kind);
    // One ad per format is loading or ready at a time. A repeated request is dropped without a
    // notification and does not count in `loads`, so it uses up none of the configured failures.
    if (f.loading || f.ready) return;
    f.loading = true;
    ++f.loads;
    After(m_Options.loadSeconds, [kind](LocalAdNetwork& n) { n.FinishLoad(kind); });
}

void LocalAdNetwork::FinishLoad(Kind kind) {
    Format& f = FormatOf(kind);
    f.loading = false;
    const bool interstitial = kind == Kind::Interstitial;
    // `loads` already includes the current request. With failedLoads = 2, requests 1 and 2 fail (1
    // <= 2, 2 <= 2) and request 3 succeeds; with -1 each one fails.
    const bool failed = m_Options.failedLoads < 0 || f.loads <= m_Options.failedLoads;
    if (m_Options.noFill || failed) {
        // When both failure settings apply, no-fill decides the code.
        const int code = m_Options.noFill ? kErrorNoFill : kErrorNetwork;
        Notify(interstitial ? &AdsMediationSdkListener::onInterstitialFailedToLoad
                            : &AdsMediationSdkListener::onRewardedFailedToLoad,
               code);
        return;
    }
    f.ready = true;
    Notify(interstitial ? &AdsMediationSdkListener::onInterstitialLoaded : &AdsMediationSdkListener::onRewardedLoaded);
}

void LocalAdNetwork::ShowInterstitial(const std::string&) { Show(Kind::Interstitial); }

void LocalAdNetwork::ShowRewardedAd(const std::string&) { Show(Kind::Rewarded); }

void LocalAdNetwork::Show(Kind kind) {
    Format& f = FormatOf(kind);
    const bool interstitial = kind == Kind::Interstitial;
    auto failed = interstitial ? &AdsMediationSdkListener::onInterstitialFailedToDisplay
                               : &AdsMediationSdkListener::onRewardedFailedToDisplay;
    engine::AdPanel* panel = EnsurePanel();
    // Both formats share the panel, so an open interstitial also blocks a rewarded ad. The refused
    // ad keeps its ready flag and can be shown later.
    if (!f.ready || !panel || panel->IsOpen()) {
        Notify(failed, kErrorNotReady);
        return;
    }
    // Cleared before the failShow branch, so a show that fails to display uses up the ad too and a
    // new load is needed.
    f.ready = false;  // an ad is shown once
    if (m_Options.failShow) {
        Notify(failed, kErrorDisplay);
        return;
    }
    std::weak_ptr<LocalAdNetwork> self = weak_from_this();
    // Both handlers are replaced on every show, before Open, so none from an earlier ad of the
    // other format remains. With the default times the reward is due at 5 seconds and closing is
    // possible from 2, so a close at 3 seconds sends only onRewardedHidden.
    panel->onCountdownEnd = [self, interstitial] {
        if (auto n = self.lock(); n && !interstitial) n->Notify(&AdsMediationSdkListener::onRewardedReceivedReward);
    };
    panel->onClose = [self, interstitial] {
        if (auto n = self.lock())
            n->Notify(interstitial ? &AdsMediationSdkListener::onInterstitialHidden
                                   : &AdsMediationSdkListener::onRewardedHidden);
    };
    panel->Open(m_Options.adSeconds, m_Options.closableAfterSeconds);
}

}  // namespace Root
