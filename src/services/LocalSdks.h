#pragma once
// The SDK stand-ins of a build without the mobile SDKs (desktop, headless). Both start up
// successfully, answering through the main-thread action queue as the real SDKs do.
#include <memory>
#include <string>

#include "services/IAnalyticsSdk.h"
#include "services/ISocialSdk.h"

namespace Root {

class LocalSocialSdk : public ISocialSdk {
public:
    explicit LocalSocialSdk(std::string appId = "local") : m_AppId(std::move(appId)) {}
    bool IsInitialized() override { return m_Initialized; }
    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override { ++activations; }
    std::string AppId() override { return m_AppId; }

    int activations = 0;

private:
    std::string m_AppId;
    bool m_Initialized = false;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

class LocalAnalyticsSdk : public IAnalyticsSdk {
public:
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
};

}  // namespace Root
