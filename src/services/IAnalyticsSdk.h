#pragma once
// The analytics SDK as its start-up module sees it: a dependency check that must report
// "available" before the SDK may be used.
#include <functional>
#include <string>

namespace Root {

enum class DependencyStatus { Available = 0, UnavailableDisabled, UnavailableInvalid, UnavailableMissing,
                              UnavailablePermission, UnavailableUpdateRequired, UnavailableUpdating, UnavailableOther };

std::string DependencyStatusName(DependencyStatus status);

class IAnalyticsSdk {
public:
    virtual ~IAnalyticsSdk() = default;
    // Checks (and where it can, fixes) what the SDK needs; `done` runs once on the main thread.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
};

}  // namespace Root
