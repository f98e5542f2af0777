/*
 * Resets the request flags of an ad format and hands results to its waiting callbacks through the
 * main-thread queue.
 */
#include "services/AdsStateData.h"

#include <utility>

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Runtime.h"

namespace Root {

void AdsStateData::Reset() {
    isLoading = false;
    isLoaded = false;
    isWaitToShow = false;
}

void AdsStateData::SafeInvoke(const IAdsService::ResultCallback& callback, const AdsEventArgs& result) {
    if (!callback) return;
    // Captured by value, since the caller's callback and result may be gone when the queue runs.
    engine::MainThreadQueue::Post([callback, result] {
        engine::Runtime::Guard("ad result callback", [&] { callback(result); });
    });
}

void AdsStateData::InvokeLoad(const AdsEventArgs& result) {
    IAdsService::ResultCallback callback = std::move(onLoad);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly; a second
    // InvokeLoad then posts nothing.
    onLoad = nullptr;
    SafeInvoke(callback, result);
}

void AdsStateData::InvokeShow(const AdsEventArgs& result) {
    IAdsService::ResultCallback callback = std::move(onShow);
    onShow = nullptr;
    SafeInvoke(callback, result);
}

void AdsStateData::DebugLog(std::string_view message) { engine::Log::Info(message); }

}  // namespace Root
