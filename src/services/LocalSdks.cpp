/*
 * Posts both start-up answers to the main-thread queue instead of calling back directly from the
 * request.
 */
#include "services/LocalSdks.h"

#include <memory>

#include "engine/MainThreadQueue.h"

namespace Root {

void LocalSocialSdk::Init(std::function<void()> onInitComplete) {
    // The queued closure uses `this`, so it first checks this token, which expires with the
    // object's m_Alive.
    std::weak_ptr<bool> alive = m_Alive;
    engine::MainThreadQueue::Post([this, alive, done = std::move(onInitComplete)] {
        if (alive.expired()) return;
        m_Initialized = true;
        if (done) done();
    });
}

void LocalAnalyticsSdk::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    if (!done) return;
    engine::MainThreadQueue::Post([done = std::move(done)] { done(DependencyStatus::Available); });
}

}  // namespace Root
