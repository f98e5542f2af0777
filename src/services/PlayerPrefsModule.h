#pragma once
// The plain store: keys and values kept in the engine's default preference store as they are.
// Bools are the ints 1 and 0; a bool read finds -1 (or nothing) as "absent". Records are JSON
// text. Load does nothing and never calls its callback.
#include "services/IDataService.h"

namespace Root {

class PlayerPrefsModule : public IDataService {
public:
    explicit PlayerPrefsModule(IJsonService& json) : jsonService(&json) {}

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
