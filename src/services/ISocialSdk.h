#pragma once
// The social SDK as the start-up module and the app-event sink see it.
#include <functional>
#include <string>

namespace Root {

class ISocialSdk {
public:
    virtual ~ISocialSdk() = default;
    virtual bool IsInitialized() = 0;
    // Starts the SDK; `onInitComplete` runs once on the main thread when the start-up has ended,
    // whether or not it succeeded (IsInitialized tells).
    virtual void Init(std::function<void()> onInitComplete) = 0;
    // Reports that the app was activated (opened).
    virtual void ActivateApp() = 0;
    // The app id the SDK was configured with (may be empty).
    virtual std::string AppId() = 0;
};

}  // namespace Root
