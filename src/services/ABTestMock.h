#pragma once
// Placeholder A/B service: registers definitions but never draws. GetValue gives the caller's
// default for an unknown key, else the forced value or the definition's default.
#include <map>

#include "services/IAnalyticABTestService.h"
#include "services/IDataService.h"

namespace Quenzo {

class ABTestMock : public IAnalyticABTestService {
public:
    explicit ABTestMock(Root::IDataService& data) : m_Data(&data) {}

    void SetUpTest(const ABTestConfig& config, int, bool, std::function<void(const std::string&)>) override {
        m_Configs[config.KeyName] = config;
    }
    bool IsActive(std::string_view key) override {
        const ABTestConfig* c = GetConfig(key);
        return c && c->IsActive;
    }
    bool HasValue(std::string_view key) override { return m_Data->HasKey(key); }
    int GetValue(std::string_view key, int defaultValue) override {
        const ABTestConfig* c = GetConfig(key);
        if (!c) return defaultValue;
        return c->IsForceValue ? c->ForceValue : c->DefaultValue;
    }
    const ABTestConfig* GetConfig(std::string_view key) override {
        auto it = m_Configs.find(std::string(key));
        return it == m_Configs.end() ? nullptr : &it->second;
    }

private:
    Root::IDataService* m_Data;
    std::map<std::string, ABTestConfig> m_Configs;
};

}  // namespace Quenzo
