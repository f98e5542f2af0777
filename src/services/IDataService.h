#pragma once
// One key-value interface for every persistent value of the game, over the engine's preference
// store. Implementations keep no cache: every call goes to the engine store, and nothing reaches
// disk until Save().
//
// Typed getters return the caller's default when the key is absent or unreadable. Records are
// stored as JSON text through the store's JSON service (SetObject / GetObject).
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "services/IJsonService.h"

namespace Root {

class IDataService {
public:
    virtual ~IDataService() = default;

    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetBool(std::string_view key, bool value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual int GetInt(std::string_view key, int defaultValue) = 0;
    virtual bool GetBool(std::string_view key, bool defaultValue) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) = 0;

    // Writes the engine store to disk; false when the write failed (the values stay in memory).
    virtual bool Save() = 0;
    // Loading from a remote source; the local stores have none and never call the callback.
    virtual void Load(std::function<void()> callback) = 0;
    virtual bool HasKey(std::string_view key) = 0;

    // The JSON service given to the constructor.
    virtual IJsonService& JsonService() = 0;

    // The engine-store text kept for `key`, exactly as stored (for the protected store: still
    // enciphered); std::nullopt when there is no such text entry. Used to keep an unreadable
    // record aside before it is overwritten.
    virtual std::optional<std::string> ReadStoredText(std::string_view key) = 0;
    // Writes `text` as the stored form of `key` (a text read by ReadStoredText round-trips).
    virtual void WriteStoredText(std::string_view key, std::string_view text) = 0;

    // The record as JSON text under `key`.
    template <class T>
    void SetObject(std::string_view key, const T& value) {
        SetString(key, JsonService().ToJson(value));
    }
    // The record under `key`; the caller's default when it is absent, empty, unreadable or the
    // JSON service rejects it.
    template <class T>
    T GetObject(std::string_view key, T defaultValue) {
        std::optional<T> value = TryGetObject<T>(key);
        return value ? std::move(*value) : std::move(defaultValue);
    }
    template <class T>
    std::optional<T> TryGetObject(std::string_view key) {
        std::string text = GetString(key, {});
        if (text.empty()) return std::nullopt;
        return JsonService().FromJson<T>(text);
    }
};

}  // namespace Root
