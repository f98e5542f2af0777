#pragma once
// The protected store used inside the editor. Same operations and reading rules as
// SecurePlayerPrefsModule over a stored form of its own: engine key "ep_" + MD5 hex of the key
// (unsalted), engine value enciphered as by SecurityPlayerPrefs::Encipher. Its entries never reach
// a player's device. Load does nothing.
#include "services/IDataService.h"

namespace Root {

class SecurePlayerPrefsUtilModule : public IDataService {
public:
    explicit SecurePlayerPrefsUtilModule(IJsonService& json) : jsonService(&json) {}

    static std::string EngineKey(std::string_view key);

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
