#pragma once
// The cipher layer under the protected store, over the engine's default preference store.
//
// Stored form of one entry (an engine-store string):
//   engine key   = MakeHash(key + saltForKey)                 32 lower-case hex digits
//   engine value = Base64(AES-256-CBC-PKCS7(UTF-8(value + MakeHash(value))))
// MakeHash is the lower-case hexadecimal MD5 of the UTF-8 bytes. The cipher key, the IV and the
// key-hash salt are derived once per process (PBKDF2-HMAC-SHA1, 1000 iterations, one fixed 8-byte
// salt) from two pass phrases; all three come from settings and are never logged:
//   "store_pass_phrase"      first pass phrase: 32 key bytes, then the next 16 bytes for the IV
//   "store_key_pass_phrase"  second pass phrase: 16 bytes whose Base64 is the key-hash salt
//   "store_salt"             the 8-byte PBKDF2 salt as 16 hexadecimal digits
// Changing any of them makes earlier entries unreadable.
//
// A stored value that is missing, empty, not Base64, does not decipher, deciphers to fewer than 32
// characters or fails its digest reads as absent (the empty string): no exception, no log line.
// Main thread; the derivation itself is guarded so that the first use from any thread is safe.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Root {

class SecurityPlayerPrefs {
public:
    static constexpr int keySize = 256;
    static constexpr int blockSize = 128;
    static constexpr int _hashLen = 32;
    static constexpr int kIterations = 1000;

    static constexpr std::string_view kPassPhraseSetting = "store_pass_phrase";
    static constexpr std::string_view kKeyPassPhraseSetting = "store_key_pass_phrase";
    static constexpr std::string_view kSaltSetting = "store_salt";
    static constexpr std::string_view kDefaultPassPhrase = "d41c07e95b3a8f26c0e7d93b5a18f264";
    static constexpr std::string_view kDefaultKeyPassPhrase = "9f3b6e0c2d8a4715e6b0c9d3a7f2e148";
    static constexpr std::string_view kDefaultSalt = "5a3c91e07b4d28f6";

    static void SetInt(std::string_view key, int value);
    static void SetLong(std::string_view key, int64_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static int GetInt(std::string_view key, int defaultValue = 0);
    static int64_t GetLong(std::string_view key, int64_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // Clears the whole engine store (plain entries too).
    static void DeleteAll();
    static bool Save();

    static std::string MakeHash(std::string_view text);
    // The engine key under which `key` is kept.
    static std::string EngineKey(std::string_view key);
    static void SetSecurityValue(std::string_view key, std::string_view value);
    // The value, or the empty string when absent or unreadable.
    static std::string GetSecurityValue(std::string_view key);

    // The stored form of a value and its reading, without the store (tests, tools).
    static std::string Encipher(std::string_view value);
    static std::optional<std::string> Decipher(std::string_view stored);

    // The engine text under the hashed key, as stored; std::nullopt when there is none.
    static std::optional<std::string> GetStoredText(std::string_view key);
    static void SetStoredText(std::string_view key, std::string_view stored);

    // The reading of a protected entry by its engine key, shared by both protected stores: the
    // stored text (std::nullopt when the engine store holds no text there), its deciphered value
    // (empty when absent or unreadable), and that value as each type (the default when it is empty
    // or does not parse).
    static std::optional<std::string> StoredTextAt(const std::string& engineKey);
    static std::string ValueAt(const std::string& engineKey);
    static int IntAt(const std::string& engineKey, int defaultValue);
    static int64_t LongAt(const std::string& engineKey, int64_t defaultValue);
    static float FloatAt(const std::string& engineKey, float defaultValue);
    static std::string StringAt(const std::string& engineKey, std::string_view defaultValue);

    // Runs the key derivation now (it otherwise runs at first use). Returns false when the
    // derivation failed; the store then reads every entry as absent and writes nothing.
    static bool Initialize();
    static bool IsInitialized();
    // Test-only: forgets the derived values so that the next use derives them again from the
    // current settings.
    static void ResetForTests();
};

}  // namespace Root
