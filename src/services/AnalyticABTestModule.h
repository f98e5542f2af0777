#pragma once
// A/B variant assignment over the plain store. Each active test draws one variant per install, by
// the weights of its definition, and stores it; it never draws again, even when the definition
// changes later.
//
// Stored keys (plain store, saved with the store): `KeyName` -> the drawn variant index (or the
// forced value), "Ver" + `KeyName` -> the version code of the draw.
//
// A definition that fails validation (empty or duplicate key, empty or duplicate variant name,
// variant and weight lists of different lengths, no weights or weights that sum to 0, a forced
// value outside the variants) is logged, with a warning naming the test, and is not registered:
// the game goes on and GetValue answers the caller's default for it. A weight of 0 is only a
// warning: that variant is never drawn while another variant has weight.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "services/IAnalyticABTestService.h"
#include "services/IDataService.h"

namespace Quenzo {

class AnalyticABTestModule : public IAnalyticABTestService {
public:
    static constexpr const char* kVersionKeyPrefix = "Ver";

    explicit AnalyticABTestModule(Root::IDataService& data) : m_Data(&data) {}

    void SetUpTest(const ABTestConfig& config, int versionCode, bool isNewInstall,
                   std::function<void(const std::string&)> actionLog) override;
    bool IsActive(std::string_view keyNameAB) override;
    bool HasValue(std::string_view keyNameAB) override;
    int GetValue(std::string_view keyNameAB, int defaultValue) override;
    const ABTestConfig* GetConfig(std::string_view keyNameAB) override;

    // Logs every fault of `config` (against the tests registered so far); true when none.
    bool Validate(const ABTestConfig& config) const;
    static std::string VersionKey(std::string_view keyName) { return kVersionKeyPrefix + std::string(keyName); }

private:
    Root::IDataService* m_Data;
    std::map<std::string, ABTestConfig, std::less<>> m_Configs;
    bool m_IsNewInstall = false;
};

}  // namespace Quenzo
