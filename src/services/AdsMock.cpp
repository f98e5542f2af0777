/*
 * Answers ad requests without an ad network: a result is picked at once and posted to the
 * main-thread queue.
 */
#include "services/AdsMock.h"

#include "engine/MainThreadQueue.h"
#include "engine/Screen.h"

namespace Root {
namespace {
void Post(IAdsService::ResultCallback callback, const AdsEventArgs& result) {
    if (!callback) return;
    engine::MainThreadQueue::Post([callback = std::move(callback), result] { callback(result); });
}
}  // namespace

void AdsMock::Load(AdsEnum, ResultCallback loadCallback) {
    Post(std::move(loadCallback), m_IsTestLoaded ? AdsEventArgs::DONE : AdsEventArgs::FAIL);
}

float AdsMock::GetBannerHeight() {
    float dpi = engine::Screen::dpi();
    // Written as a negation so that NaN falls back too, along with zero and negative values.
    if (!(dpi > 0.0f)) dpi = engine::Screen::kDefaultDpi;
    // At 320 dpi this gives 100, at 160 dpi 50.
    return dpi / 160.0f * 50.0f;
}

void AdsMock::Show(AdsEnum, ResultCallback showCallback) { Post(std::move(showCallback), AdsEventArgs::DONE_NO_SKIP); }

}  // namespace Root
