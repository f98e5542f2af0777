#include "services/AdsMock.h"

#include "engine/MainThreadQueue.h"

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

void AdsMock::Show(AdsEnum, ResultCallback showCallback) { Post(std::move(showCallback), AdsEventArgs::DONE_NO_SKIP); }

}  // namespace Root
