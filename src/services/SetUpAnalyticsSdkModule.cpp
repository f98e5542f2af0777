/*
 * Drives one SDK start-up through NotInit, Initializing and then Initialized or FailInit,
 * reporting the outcome through the callback given to Init. The module's state decides what a
 * repeated Init does. Unlike a queued result, an answer known at once is given inside Init itself.
 */
#include "services/SetUpAnalyticsSdkModule.h"

#include "engine/Log.h"

namespace Root {

// m_Self is a liveness token: it holds a plain pointer to this module and dies with it, so a
// weak_ptr to it tells a late SDK answer whether the module still exists.
SetUpAnalyticsSdkModule::SetUpAnalyticsSdkModule(std::shared_ptr<IAnalyticsSdk> sdk)
    : m_Sdk(std::move(sdk)), m_Self(std::make_shared<SetUpAnalyticsSdkModule*>(this)) {}

void SetUpAnalyticsSdkModule::Init(std::function<void(bool)> callback) {
    switch (m_State) {
        case SdkState::FailInit:
            engine::Log::Info("Analytics SDK: Init called after a failed start-up");
            if (callback) callback(false);
            return;
        case SdkState::Initialized:
            engine::Log::Info("Analytics SDK: Init called although it is initialised");
            if (callback) callback(true);
            return;
        case SdkState::Initializing:
            engine::Log::Info("Analytics SDK: Init called while it is initialising");
            return;
        case SdkState::NotInit:
            break;
    }
    m_CallBack = std::move(callback);
    if (!m_Sdk) {
        m_State = SdkState::FailInit;
        engine::Log::Error("Could not resolve all Analytics SDK dependencies: no SDK in this build");
        if (m_CallBack) m_CallBack(false);
        return;
    }
    // Set before the check starts, so an answer delivered inside CheckAndFixDependencies is not
    // overwritten by Initializing afterwards.
    m_State = SdkState::Initializing;
    std::weak_ptr<SetUpAnalyticsSdkModule*> self = m_Self;
    m_Sdk->CheckAndFixDependencies([self](DependencyStatus status) {
        auto alive = self.lock();
        if (!alive) return;
        SetUpAnalyticsSdkModule& module = **alive;
        const bool ok = status == DependencyStatus::Available;
        if (ok) {
            module.m_State = SdkState::Initialized;
        } else {
            module.m_State = SdkState::FailInit;
            engine::Log::Error("Could not resolve all Analytics SDK dependencies: " + DependencyStatusName(status));
        }
        // Runs after m_State is final, so a callback that asks IsReady sees the same result it was
        // given.
        if (module.m_CallBack) module.m_CallBack(ok);
    });
}

}  // namespace Root
