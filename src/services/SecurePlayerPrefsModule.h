#pragma once
// The protected store: every value enciphered and guarded by a digest under a hashed key, through
// SecurityPlayerPrefs. Anything unreadable reads as absent; HasKey is true only for a readable,
// non-empty value. Load does nothing and never calls its callback.
#include "services/IDataService.h"

namespace Root {

class SecurePlayerPrefsModule : public IDataService {
public:
    explicit SecurePlayerPrefsModule(IJsonService& json) : jsonService(&json) {}

    void SetInt(std::string_view key, int value) override;
    void SetBool(std::string_view key, bool value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    int GetInt(std::string_view key, int defaultValue) override;
    bool GetBool(std::string_view key, bool defaultValue) override;
    float GetFloat(std::string_view key, float defaultValue) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) override;
    bool Save() override;
    void Load(std::function<void()> callback) override;
    bool HasKey(std::string_view key) override;
    IJsonService& JsonService() override { return *jsonService; }
    std::optional<std::string> ReadStoredText(std::string_view key) override;
    void WriteStoredText(std::string_view key, std::string_view text) override;

private:
    IJsonService* jsonService;
};

}  // namespace Root
