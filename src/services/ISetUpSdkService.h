#pragma once
// Start-up of one outside SDK. Init answers through the callback (true when the SDK is ready),
// later, on the main thread.
#include <functional>

#include "services/SdkState.h"

namespace Root {

class ISetUpSdkService {
public:
    virtual ~ISetUpSdkService() = default;
    virtual void Init(std::function<void(bool)> callback) = 0;
    virtual SdkState GetState() = 0;
    virtual bool IsReady() = 0;
};

}  // namespace Root
