#pragma once
// A/B variant assignment: one variant per install and test, drawn by weight and stored.
#include <functional>
#include <string>
#include <string_view>

#include "services/ABTestConfig.h"

namespace Quenzo {

class IAnalyticABTestService {
public:
    virtual ~IAnalyticABTestService() = default;
    // Validates and registers the test and, when due, draws and stores its variant; `actionLog`
    // receives the drawn variant's name.
    virtual void SetUpTest(const ABTestConfig& config, int versionCode, bool isNewInstall,
                           std::function<void(const std::string&)> actionLog) = 0;
    virtual bool IsActive(std::string_view keyNameAB) = 0;
    virtual bool HasValue(std::string_view keyNameAB) = 0;
    virtual int GetValue(std::string_view keyNameAB, int defaultValue) = 0;
    // The registered definition, or null.
    virtual const ABTestConfig* GetConfig(std::string_view keyNameAB) = 0;
};

}  // namespace Quenzo
