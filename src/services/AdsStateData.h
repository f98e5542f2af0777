#pragma once
// Load and show state of one full-screen ad format (interstitial or rewarded) of the mediation
// module, with the callbacks of the request that waits for a result.
#include <functional>
#include <string_view>

#include "services/IAdsService.h"

namespace Root {

struct AdsStateData {
    IAdsService::ResultCallback onLoad;
    IAdsService::ResultCallback onShow;
    std::function<void()> onClick;
    bool isLoading = false;
    bool isLoaded = false;
    bool isWaitToShow = false;

    // Clears the three flags (the callbacks stay).
    void Reset();

    // Delivers `result` to `callback` later, on the main thread: the call is posted to the
    // main-thread action queue, never run inside this call. An empty callback is skipped.
    static void SafeInvoke(const IAdsService::ResultCallback& callback, const AdsEventArgs& result);
    // SafeInvoke on onLoad / onShow, which are cleared: each request hears its result once.
    void InvokeLoad(const AdsEventArgs& result);
    void InvokeShow(const AdsEventArgs& result);

    static void DebugLog(std::string_view message);
};

}  // namespace Root
