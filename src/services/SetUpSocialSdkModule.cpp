/*
 * Starts the social SDK and reports the result through the main-thread queue. Init either finds
 * the SDK already initialised or asks it to start, in which case OnInitComplete finishes the work.
 * The SDK's own IsInitialized decides success, and ActivateApp follows on both successful paths. A
 * failure returns the state to NotInit, so a later Init may try again.
 */
#include "services/SetUpSocialSdkModule.h"

#include <algorithm>
#include <cctype>

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"

namespace Root {
namespace {
// Copies the callback and result into the queued action, which therefore needs nothing from the
// module when it runs. An empty callback queues nothing.
void PostResult(const std::function<void(bool)>& callback, bool result) {
    if (!callback) return;
    engine::MainThreadQueue::Post([callback, result] { callback(result); });
}

// True for an empty string too, since all_of holds on an empty range. The unsigned char parameter
// matters: isspace is undefined for negative char values.
bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
}  // namespace

SetUpSocialSdkModule::SetUpSocialSdkModule(std::shared_ptr<ISocialSdk> sdk)
    : m_Sdk(std::move(sdk)), m_Self(std::make_shared<SetUpSocialSdkModule*>(this)) {}

// Asks the SDK rather than m_State, so it can be true before Init was ever called.
bool SetUpSocialSdkModule::IsReady() { return m_Sdk && m_Sdk->IsInitialized(); }

void SetUpSocialSdkModule::Init(std::function<void(bool)> callback) {
    if (m_State == SdkState::Initialized) {
        engine::Log::Info("Social SDK: Init called although it is initialised");
        return;
    }
    if (m_State == SdkState::Initializing) {
        engine::Log::Info("Social SDK: Init called while it is initialising");
        return;
    }
    if (!m_Sdk) {
        m_State = SdkState::NotInit;
        engine::Log::Error("Social SDK: no SDK in this build");
        PostResult(callback, false);
        return;
    }
    if (m_Sdk->IsInitialized()) {
        m_State = SdkState::Initialized;
        m_Sdk->ActivateApp();
        engine::Log::Info("Social SDK: start-up done");
        PostResult(callback, true);
        return;
    }
    m_State = SdkState::Initializing;
    std::weak_ptr<SetUpSocialSdkModule*> self = m_Self;
    m_Sdk->Init([self, callback] {
        if (auto alive = self.lock()) (*alive)->OnInitComplete(callback);
    });
}

void SetUpSocialSdkModule::OnInitComplete(const std::function<void(bool)>& callback) {
    const bool initialised = m_Sdk->IsInitialized();
    if (initialised) {
        m_State = SdkState::Initialized;
        m_Sdk->ActivateApp();
        engine::Log::Info("Social SDK: start-up done");
    } else {
        m_State = SdkState::NotInit;
        std::string appId = m_Sdk->AppId();
        engine::Log::Error("Social SDK: failed to initialise, app id " + (IsBlank(appId) ? std::string("null") : appId));
    }
    PostResult(callback, initialised);
}

}  // namespace Root
