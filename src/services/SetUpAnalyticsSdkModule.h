#pragma once
// Start-up of the analytics SDK: its dependency check must answer "available". A failed start-up
// is final: later Init calls answer false at once.
#include <memory>

#include "services/IAnalyticsSdk.h"
#include "services/ISetUpSdkService.h"

namespace Root {

class SetUpAnalyticsSdkModule : public ISetUpSdkService {
public:
    explicit SetUpAnalyticsSdkModule(std::shared_ptr<IAnalyticsSdk> sdk);
    SetUpAnalyticsSdkModule(const SetUpAnalyticsSdkModule&) = delete;
    SetUpAnalyticsSdkModule& operator=(const SetUpAnalyticsSdkModule&) = delete;

    void Init(std::function<void(bool)> callback) override;
    SdkState GetState() override { return m_State; }
    bool IsReady() override { return m_State == SdkState::Initialized; }
    IAnalyticsSdk* Sdk() const { return m_Sdk.get(); }

private:
    std::shared_ptr<IAnalyticsSdk> m_Sdk;
    SdkState m_State = SdkState::NotInit;
    std::function<void(bool)> m_CallBack;
    std::shared_ptr<SetUpAnalyticsSdkModule*> m_Self;
};

}  // namespace Root
