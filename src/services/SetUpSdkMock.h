#pragma once
// Placeholder start-up module: never ready; Init answers false at once.
#include "services/ISetUpSdkService.h"

namespace Root {

class SetUpSdkMock : public ISetUpSdkService {
public:
    void Init(std::function<void(bool)> callback) override {
        if (callback) callback(false);
    }
    SdkState GetState() override { return SdkState::FailInit; }
    bool IsReady() override { return false; }
};

}  // namespace Root
