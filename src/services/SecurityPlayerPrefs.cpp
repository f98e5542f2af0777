/*
 * Protects preference values by enciphering them together with a digest and storing them under
 * hashed keys. The typed setters make text and meet in SetSecurityValue; the typed getters build
 * the engine key, and ValueAt fetches and deciphers the entry before ParsedOr or StringAt applies
 * the default. Both directions take their secrets from Keys, which derives them once and shares
 * them through one mutex-guarded state. A failed derivation is remembered too, so it is logged
 * once and later calls quietly read defaults or write nothing.
 */
#include "services/SecurityPlayerPrefs.h"

#include <mutex>

#include "engine/Crypto.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/PreferenceStore.h"
#include "engine/Settings.h"

namespace Root {
namespace {

// The sizes in bits become 32 key bytes and 16 IV bytes. saltForKey is Base64 text, 24 characters
// for 16 bytes, because it is appended to the key text before hashing.
struct DerivedKeys {
    std::array<uint8_t, SecurityPlayerPrefs::keySize / 8> key{};
    std::array<uint8_t, SecurityPlayerPrefs::blockSize / 8> iv{};
    std::string saltForKey;
};

struct CipherState {
    std::mutex mutex;
    // Kept apart from keys so that a failed attempt, true with no keys, differs from one not yet
    // made and is not repeated at each access.
    bool attempted = false;
    std::optional<DerivedKeys> keys;
};

// A local static is built on the first call, so this also works when another static object uses
// the store during start-up.
CipherState& State() {
    static CipherState s;
    return s;
}

// The value of one hexadecimal digit in either case, or -1 for another character: 'b' gives 11.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The 8-byte salt from 16 hexadecimal digits; std::nullopt for any other text.
std::optional<std::array<uint8_t, 8>> ParseSalt(std::string_view text) {
    if (text.size() != 16) return std::nullopt;
    std::array<uint8_t, 8> out{};
    for (size_t i = 0; i < out.size(); ++i) {
        int hi = HexValue(text[2 * i]);
        int lo = HexValue(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // The first digit of a pair is the high half: "7f" gives 7 * 16 + 15 = 127.
        out[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return out;
}

// An empty setting counts as not set. The warning names the setting but not its value.
std::string PassPhrase(std::string_view setting, std::string_view fallback) {
    std::string value = engine::Settings::GetString(setting, fallback);
    if (value.empty()) {
        engine::Log::Warning("secure store: setting \"" + std::string(setting) + "\" is empty; the built-in default is used");
        return std::string(fallback);
    }
    return value;
}

// Runs with the state's mutex held by Keys, so nothing called from here may call Keys or
// IsInitialized: the mutex is not recursive.
std::optional<DerivedKeys> Derive() {
    const std::string saltText =
        engine::Settings::GetString(SecurityPlayerPrefs::kSaltSetting, SecurityPlayerPrefs::kDefaultSalt);
    std::optional<std::array<uint8_t, 8>> salt = ParseSalt(saltText);
    if (!salt) {
        engine::Log::Warning("secure store: setting \"" + std::string(SecurityPlayerPrefs::kSaltSetting) +
                             "\" is not 16 hexadecimal digits; the built-in default is used");
        // The result is used below without another check, so kDefaultSalt must stay 16 hexadecimal
        // digits.
        salt = ParseSalt(SecurityPlayerPrefs::kDefaultSalt);
    }
    const std::string first = PassPhrase(SecurityPlayerPrefs::kPassPhraseSetting, SecurityPlayerPrefs::kDefaultPassPhrase);
    const std::string second =
        PassPhrase(SecurityPlayerPrefs::kKeyPassPhraseSetting, SecurityPlayerPrefs::kDefaultKeyPassPhrase);

    DerivedKeys keys;
    // One generator stream: the key, then the IV.
    engine::Crypto::Bytes stream = engine::Crypto::Pbkdf2HmacSha1(first, *salt, SecurityPlayerPrefs::kIterations,
                                                                  keys.key.size() + keys.iv.size());
    engine::Crypto::Bytes hashSalt =
        engine::Crypto::Pbkdf2HmacSha1(second, *salt, SecurityPlayerPrefs::kIterations, 16);
    // The copies below rely on these exact lengths: 48 bytes fill the key with the first 32 and
    // the IV with the last 16.
    if (stream.size() != keys.key.size() + keys.iv.size() || hashSalt.size() != 16) {
        engine::Log::Error("secure store: key derivation failed; protected values can be neither read nor written");
        return std::nullopt;
    }
    std::copy(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(keys.key.size()), keys.key.begin());
    std::copy(stream.begin() + static_cast<std::ptrdiff_t>(keys.key.size()), stream.end(), keys.iv.begin());
    keys.saltForKey = engine::Crypto::Base64Encode(hashSalt);
    return keys;
}

// The derived values, derived on first use. Null when the derivation failed.
const DerivedKeys* Keys() {
    CipherState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.attempted) {
        s.attempted = true;
        s.keys = Derive();
    }
    // The pointer leads into the static state and outlives the lock. It stays valid until
    // ResetForTests clears the keys, so it must not be held across that call.
    return s.keys ? &*s.keys : nullptr;
}

engine::PreferenceStore& Store() { return engine::PreferenceStore::Default(); }

// The number a deciphered value spells, or the default when it is empty or spells none.
template <class T>
T ParsedOr(const std::string& text, T defaultValue) {
    T value{};
    if (text.empty() || !engine::NumberText::TryParse(text, value)) return defaultValue;
    return value;
}

}  // namespace

bool SecurityPlayerPrefs::Initialize() { return Keys() != nullptr; }

// Only looks at the state and does not start a derivation. The answer is false both before the
// first use and after a failure.
bool SecurityPlayerPrefs::IsInitialized() {
    CipherState& s = State();
    std::lock_guard lock(s.mutex);
    return s.attempted && s.keys.has_value();
}

void SecurityPlayerPrefs::ResetForTests() {
    CipherState& s = State();
    std::lock_guard lock(s.mutex);
    s.attempted = false;
    s.keys.reset();
}

std::string SecurityPlayerPrefs::MakeHash(std::string_view text) { return engine::Crypto::Md5Hex(text); }

std::string SecurityPlayerPrefs::EngineKey(std::string_view key) {
    const DerivedKeys* keys = Keys();
    std::string salted(key);
    // Without keys the hash is unsalted and names a different entry. Writers therefore check Keys
    // first, and value readers end up with nothing because Decipher needs the keys as well.
    if (keys) salted += keys->saltForKey;
    return MakeHash(salted);
}

// The digest has a fixed length and sits at the end, so no separator is needed. The value "1"
// gives 33 bytes, padded to 48 and written as 64 Base64 characters. Even an empty value gives a
// non-empty result, which leaves the empty string free to signal failure.
std::string SecurityPlayerPrefs::Encipher(std::string_view value) {
    const DerivedKeys* keys = Keys();
    if (!keys) return {};
    std::string plain(value);
    plain += MakeHash(value);
    engine::Crypto::Bytes cipher = engine::Crypto::AesCbcEncrypt(keys->key, keys->iv, engine::Crypto::AsBytes(plain));
    if (cipher.empty()) return {};
    return engine::Crypto::Base64Encode(cipher);
}

std::optional<std::string> SecurityPlayerPrefs::Decipher(std::string_view stored) {
    if (stored.empty()) return std::nullopt;
    const DerivedKeys* keys = Keys();
    if (!keys) return std::nullopt;
    std::optional<engine::Crypto::Bytes> cipher = engine::Crypto::Base64Decode(stored);
    if (!cipher || cipher->empty()) return std::nullopt;
    std::optional<engine::Crypto::Bytes> plain = engine::Crypto::AesCbcDecrypt(keys->key, keys->iv, *cipher);
    // This check must precede the subtractions below, which would wrap around on a shorter text.
    // Exactly 32 bytes is valid and means an empty value.
    if (!plain || plain->size() < static_cast<size_t>(_hashLen)) return std::nullopt;
    std::string text = engine::Crypto::ToText(*plain);
    std::string_view digest = std::string_view(text).substr(text.size() - static_cast<size_t>(_hashLen));
    std::string_view value = std::string_view(text).substr(0, text.size() - static_cast<size_t>(_hashLen));
    // Recomputing the digest catches text that decrypts under these keys but was altered or
    // damaged.
    if (MakeHash(value) != digest) return std::nullopt;
    return std::string(value);
}

void SecurityPlayerPrefs::SetSecurityValue(std::string_view key, std::string_view value) {
    // Derivation failure was already logged once, so leaving here avoids a second message for each
    // write.
    if (!Keys()) return;
    std::string stored = Encipher(value);
    if (stored.empty()) {
        engine::Log::Error("secure store: a value could not be enciphered; it was not written");
        return;
    }
    Store().SetString(EngineKey(key), stored);
}

std::string SecurityPlayerPrefs::GetSecurityValue(std::string_view key) {
    return ValueAt(EngineKey(key));
}

std::optional<std::string> SecurityPlayerPrefs::GetStoredText(std::string_view key) {
    if (!Keys()) return std::nullopt;
    return StoredTextAt(EngineKey(key));
}

std::optional<std::string> SecurityPlayerPrefs::StoredTextAt(const std::string& engineKey) {
    engine::PreferenceStore& store = Store();
    // A number stored under the same engine key counts as absent instead of being read as text.
    if (store.TypeOf(engineKey) != engine::PreferenceStore::ValueType::String) return std::nullopt;
    return store.GetString(engineKey, {});
}

// Folds missing, unreadable and truly empty values into the empty string. A stored empty string
// therefore makes StringAt return its default and HasKey return false.
std::string SecurityPlayerPrefs::ValueAt(const std::string& engineKey) {
    std::optional<std::string> stored = StoredTextAt(engineKey);
    if (!stored) return {};
    std::optional<std::string> value = Decipher(*stored);
    return value ? std::move(*value) : std::string();
}

int SecurityPlayerPrefs::IntAt(const std::string& engineKey, int defaultValue) {
    return ParsedOr<int32_t>(ValueAt(engineKey), defaultValue);
}

int64_t SecurityPlayerPrefs::LongAt(const std::string& engineKey, int64_t defaultValue) {
    return ParsedOr<int64_t>(ValueAt(engineKey), defaultValue);
}

float SecurityPlayerPrefs::FloatAt(const std::string& engineKey, float defaultValue) {
    return ParsedOr<float>(ValueAt(engineKey), defaultValue);
}

std::string SecurityPlayerPrefs::StringAt(const std::string& engineKey, std::string_view defaultValue) {
    std::string text = ValueAt(engineKey);
    return text.empty() ? std::string(defaultValue) : text;
}

// Counterpart of GetStoredText: the text is not enciphered here, so anything other than a result
// of Encipher under the same keys will later read as absent.
void SecurityPlayerPrefs::SetStoredText(std::string_view key, std::string_view stored) {
    if (!Keys()) return;
    Store().SetString(EngineKey(key), stored);
}

void SecurityPlayerPrefs::SetInt(std::string_view key, int value) {
    SetSecurityValue(key, engine::NumberText::ToString(static_cast<int32_t>(value)));
}

void SecurityPlayerPrefs::SetLong(std::string_view key, int64_t value) {
    SetSecurityValue(key, engine::NumberText::ToString(value));
}

void SecurityPlayerPrefs::SetFloat(std::string_view key, float value) {
    SetSecurityValue(key, engine::NumberText::ToString(value));
}

void SecurityPlayerPrefs::SetString(std::string_view key, std::string_view value) { SetSecurityValue(key, value); }

int SecurityPlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return IntAt(EngineKey(key), defaultValue);
}

int64_t SecurityPlayerPrefs::GetLong(std::string_view key, int64_t defaultValue) {
    return LongAt(EngineKey(key), defaultValue);
}

float SecurityPlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return FloatAt(EngineKey(key), defaultValue);
}

std::string SecurityPlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return StringAt(EngineKey(key), defaultValue);
}

bool SecurityPlayerPrefs::HasKey(std::string_view key) { return !GetSecurityValue(key).empty(); }

void SecurityPlayerPrefs::DeleteKey(std::string_view key) {
    // Without the salt the entry's name cannot be formed, so nothing is deleted. DeleteAll needs
    // no names and works without keys.
    if (Keys()) Store().DeleteKey(EngineKey(key));
}

void SecurityPlayerPrefs::DeleteAll() { Store().DeleteAll(); }

bool SecurityPlayerPrefs::Save() { return Store().Save(); }

}  // namespace Root
