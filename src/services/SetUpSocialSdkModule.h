#pragma once
// Start-up of the social SDK. The result is always posted to the main-thread action queue, so the
// callback never runs inside Init. A call while starting or after a successful start only logs.
#include <memory>

#include "services/ISetUpSdkService.h"
#include "services/ISocialSdk.h"

namespace Root {

class SetUpSocialSdkModule : public ISetUpSdkService {
public:
    explicit SetUpSocialSdkModule(std::shared_ptr<ISocialSdk> sdk);
    SetUpSocialSdkModule(const SetUpSocialSdkModule&) = delete;
    SetUpSocialSdkModule& operator=(const SetUpSocialSdkModule&) = delete;

    void Init(std::function<void(bool)> callback) override;
    SdkState GetState() override { return m_State; }
    bool IsReady() override;
    ISocialSdk* Sdk() const { return m_Sdk.get(); }

private:
    void OnInitComplete(const std::function<void(bool)>& callback);

    std::shared_ptr<ISocialSdk> m_Sdk;
    SdkState m_State = SdkState::NotInit;
    std::shared_ptr<SetUpSocialSdkModule*> m_Self;
};

}  // namespace Root
