// The plain and the protected store: the stored form (pinned by known answers computed outside
// this code base), the reading rules, and what an unreadable entry reads as.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "engine/Crypto.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Settings.h"
#include "services/JsonDocumentModule.h"
#include "services/PlayerPrefsModule.h"
#include "services/SecurePlayerPrefsModule.h"
#include "services/SecurePlayerPrefsUtilModule.h"
#include "services/SecurityPlayerPrefs.h"
#include "services/ServicesTestSupport.h"

using Root::SecurityPlayerPrefs;

namespace {

// Sample record for the object reads and writes of the stores.
struct Profile {
    std::string name;
    int level = 0;
    // The ordered type keeps name before level, so the text is fixed. The tampering test relies on
    // this when it compares stored entries exactly.
    nlohmann::ordered_json ToJson() const { return {{"name", name}, {"level", level}}; }
    // Both at and get throw on a missing member or a wrong type, which is how a document such as
    // {"name": 5, "level": 1} is rejected.
    static Profile FromJson(const nlohmann::ordered_json& j) {
        Profile p;
        p.name = j.at("name").get<std::string>();
        p.level = j.at("level").get<int>();
        return p;
    }
};

class KeyValueStoreTest : public services_test::StoreFixture {
protected:
    engine::PreferenceStore& Engine() { return engine::PreferenceStore::Default(); }
    // Must stay declared before the two stores: members are initialised in order of declaration
    // and both initialisers use it.
    Root::JsonDocumentModule json;
    Root::PlayerPrefsModule plain{json};
    Root::SecurePlayerPrefsModule secure{json};
};

// Computed with Python's hashlib.pbkdf2_hmac and the openssl command line from the built-in
// pass phrases and salt.
constexpr const char* kSaltForKey = "dWs2OXY25TOfm4SJyT0uUQ==";
// Pairs what a caller passes with the exact entry expected in the engine store underneath.
struct KnownAnswer {
    const char* key;
    const char* value;
    const char* engineKey;
    const char* engineValue;
};
constexpr KnownAnswer kKnownAnswers[] = {
    {"coins", "120", "31d0067ffc92576c00393a681ab78fec",
     "0j6tU2tY7N5D68B3osicYfegK5dbv6Mx02E7P2ZoZCQYjVPW027G1pOUjXy/hcCS"},
    {"PlayerData", R"({"level":3})", "02561264c597cc03f0cd9e221edd6960",
     "KbfB64AQNJC2Igvmngq2jwir96NWnj12ixZdXL2pgOUn5sNW6KvRIAEjCjflfvC9"},
    {"name", "Zo\xc3\xab", "0b797c4059c1ef7746397ad2386fa418",
     "Tvpf48VgiVtoNidKnd1JzpkrxNPQ5wk+KbkiYhRgzNJerPVfGJ2W+OnxzSCluLTd"},
};

TEST_F(KeyValueStoreTest, StoredFormMatchesKnownAnswers) {
    // Opened before the first write, so whatever storing and reading log falls under the check at
    // the end.
    engine::LogCapture log;
    secure.SetInt("coins", 120);
    secure.SetString("PlayerData", R"({"level":3})");
    secure.SetString("name", "Zo\xc3\xab");
    for (const KnownAnswer& k : kKnownAnswers) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(SecurityPlayerPrefs::EngineKey(k.key), k.engineKey);
        // An exact match is possible because the key and IV are fixed: the same text enciphers to
        // the same bytes each time.
        EXPECT_EQ(Engine().GetString(k.engineKey, "missing"), k.engineValue);
        // Never under the caller's key: the plain store does not see it.
        EXPECT_FALSE(plain.HasKey(k.key));
        // Checks the way back on its own, starting from the pinned text and not from what this run
        // stored.
        EXPECT_EQ(SecurityPlayerPrefs::Decipher(k.engineValue), std::optional<std::string>(k.value));
    }
    // Three writes give three entries, so the store adds no helper entries of its own.
    EXPECT_EQ(Engine().Count(), 3u);
    EXPECT_EQ(secure.GetInt("coins", 0), 120);
    EXPECT_EQ(secure.GetString("name", ""), "Zo\xc3\xab");
    // The derived values and the pass phrases never reach the log.
    for (const char* secret : {kSaltForKey, SecurityPlayerPrefs::kDefaultPassPhrase.data(),
                               SecurityPlayerPrefs::kDefaultKeyPassPhrase.data(), SecurityPlayerPrefs::kDefaultSalt.data()})
        EXPECT_FALSE(log.Contains(secret)) << secret;
}

TEST_F(KeyValueStoreTest, KeysAreDerivedOncePerProcess) {
    // This write has to come first: it makes the process derive its keys, so the override below
    // arrives too late to affect the next read.
    secure.SetInt("coins", 7);
    // A later change of the setting does not change the keys of this process.
    engine::Settings::SetOverride(SecurityPlayerPrefs::kPassPhraseSetting, "00000000000000000000000000000000");
    EXPECT_EQ(secure.GetInt("coins", -1), 7);
    // A new process with another pass phrase cannot read the entry: it reads as absent.
    SecurityPlayerPrefs::ResetForTests();
    // The default differs from the stored 7, so an answer of -1 can only mean that the entry was
    // not readable.
    EXPECT_EQ(secure.GetInt("coins", -1), -1);
    EXPECT_FALSE(secure.HasKey("coins"));
}

TEST_F(KeyValueStoreTest, BadSaltSettingFallsBackToTheBuiltInSalt) {
    engine::LogCapture log;
    // Set before the first protected write, since the keys are derived once and a later override
    // would go unnoticed.
    engine::Settings::SetOverride(SecurityPlayerPrefs::kSaltSetting, "not-hex-secret!!");
    secure.SetInt("coins", 120);
    // Getting the same engine key and value as the known answer shows that the built-in salt was
    // used.
    EXPECT_EQ(Engine().GetString(kKnownAnswers[0].engineKey, ""), kKnownAnswers[0].engineValue);
    // The warning names the setting, while the check after it keeps the rejected value itself out
    // of the log.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "store_salt"));
    EXPECT_FALSE(log.Contains("not-hex-secret!!"));
}

TEST_F(KeyValueStoreTest, TypedValuesRoundTripThroughBothStores) {
    // Both stores share one engine store, yet the same key names do not collide, because the
    // protected one files its entries under derived keys.
    for (Root::IDataService* store : std::vector<Root::IDataService*>{&plain, &secure}) {
        store->SetInt("i", -42);
        store->SetFloat("f", 0.1f);
        store->SetString("s", "a \"quoted\" \xe2\x82\xac text");
        EXPECT_EQ(store->GetInt("i", 0), -42);
        // Compared exactly, without a tolerance, so a float text that loses digits would fail
        // here.
        EXPECT_EQ(store->GetFloat("f", 0), 0.1f);
        EXPECT_EQ(store->GetString("s", ""), "a \"quoted\" \xe2\x82\xac text");
        EXPECT_EQ(store->GetInt("missing", 9), 9);
        EXPECT_EQ(store->GetFloat("missing", 2.5f), 2.5f);
        EXPECT_EQ(store->GetString("missing", "dflt"), "dflt");
        EXPECT_TRUE(store->HasKey("i"));
        EXPECT_FALSE(store->HasKey("missing"));
    }
    // The protected store keeps every value as text: a float as its shortest invariant text.
    EXPECT_EQ(SecurityPlayerPrefs::GetSecurityValue("f"), "0.1");
    // Lies outside the 32-bit range, so a value cut to int on the way in or out would show.
    SecurityPlayerPrefs::SetLong("l", -9'000'000'000'123LL);
    EXPECT_EQ(SecurityPlayerPrefs::GetLong("l", 0), -9'000'000'000'123LL);
    // A stored text that is not a number gives the default.
    secure.SetString("word", "twelve");
    // The entry exists and deciphers well; only the number parsing fails, and that leads to the
    // default just as absence does.
    EXPECT_EQ(secure.GetInt("word", 5), 5);
    EXPECT_EQ(secure.GetFloat("word", 1.5f), 1.5f);
}

// A stored -1 means "use the caller's default", any other non-zero number reads as true, and 0
// reads as false.
TEST_F(KeyValueStoreTest, BoolReadsFollowTheMinusOneRule) {
    struct Case {
        const char* what;
        std::optional<int> stored;  // nullopt: absent
        bool defaultValue;
        bool expected;
    };
    // Where the stored number decides, it is paired with the opposite default: 5 with false must
    // give true and 0 with true must give false, so the answer cannot have come from the default.
    const Case cases[] = {
        {"absent, default true", std::nullopt, true, true},
        {"absent, default false", std::nullopt, false, false},
        {"5 reads true", 5, false, true},
        {"0 reads false", 0, true, false},
        {"-1 is the default", -1, true, true},
        {"-1 is the default (false)", -1, false, false},
    };
    for (Root::IDataService* store : std::vector<Root::IDataService*>{&plain, &secure}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            if (c.stored) store->SetInt("flag", *c.stored);
            EXPECT_EQ(store->GetBool("flag", c.defaultValue), c.expected);
            // Without this, a case that stores nothing would read the number left by the case
            // before it.
            Engine().DeleteAll();
        }
        store->SetBool("flag", true);
        EXPECT_TRUE(store->GetBool("flag", false));
        store->SetBool("flag", false);
        EXPECT_FALSE(store->GetBool("flag", true));
        // False is stored as 0 and not as -1, otherwise it would read back as the caller's
        // default.
        EXPECT_EQ(store->GetInt("flag", 7), 0);
    }
}

// Enciphers raw text exactly as given (no digest added) with the built-in key and IV, which
// were derived outside this code base from the default pass phrase and salt.
std::string EncipherRaw(const std::string& raw) {
    // Turns two hex digits into one byte, so "ff" gives 255. An odd last digit would be dropped.
    const auto hex = [](std::string_view h) {
        engine::Crypto::Bytes out;
        for (size_t i = 0; i + 1 < h.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(std::string(h.substr(i, 2)), nullptr, 16)));
        return out;
    };
    const auto key = hex("d99121803e86bdb7dde7eaa56666e9378014311ee7acb784d30a125e35f53d85");
    const auto iv = hex("b915d4e806194cde00e2c8787808dddc");
    return engine::Crypto::Base64Encode(engine::Crypto::AesCbcEncrypt(key, iv, engine::Crypto::AsBytes(raw)));
}

TEST_F(KeyValueStoreTest, TamperedEntriesReadAsTheCallersDefault) {
    const std::string value = R"({"name":"Ann","level":12})";
    secure.SetObject("PlayerData", Profile{"Ann", 12});
    const std::string engineKey = SecurityPlayerPrefs::EngineKey("PlayerData");
    const std::string good = Engine().GetString(engineKey, "");
    // Pins the layout before anything is altered: the value, directly followed by its digest,
    // enciphered as one text. Each altered text below then differs from a good entry only in the
    // place named.
    ASSERT_EQ(good, EncipherRaw(value + SecurityPlayerPrefs::MakeHash(value)));

    std::string lastCharChanged = value + SecurityPlayerPrefs::MakeHash(value);
    // The last character belongs to the digest, so the value stays intact and only the comparison
    // can fail.
    lastCharChanged.back() = lastCharChanged.back() == '0' ? '1' : '0';
    std::string valueChanged = value + SecurityPlayerPrefs::MakeHash(value);
    // Index 10 is the first n of Ann, so the name becomes ABn. The JSON is still valid, which
    // leaves the digest as the only sign of the change.
    valueChanged[10] = 'B';
    std::string upperDigest = value + SecurityPlayerPrefs::MakeHash(value);
    // Starts at the end of the value, so only the digest changes case. The comparison must
    // therefore be case-sensitive.
    for (size_t i = value.size(); i < upperDigest.size(); ++i)
        upperDigest[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(upperDigest[i])));
    std::string changedBase64 = good;
    // Swaps in another valid Base64 character, so decoding still succeeds and the damage is in the
    // enciphered bytes.
    changedBase64[5] = changedBase64[5] == 'A' ? 'B' : 'A';
    struct Case {
        const char* what;
        std::string stored;
    };
    // The entries fail at different steps. Dropping four Base64 characters removes one to three
    // bytes, which leaves a length that is no multiple of the 16-byte AES block, while 48 random
    // bytes are three whole blocks and must be refused later.
    const std::vector<Case> cases = {
        {"deciphered text with its last character changed", EncipherRaw(lastCharChanged)},
        {"value changed, digest kept", EncipherRaw(valueChanged)},
        {"digest in upper case", EncipherRaw(upperDigest)},
        {"changed character in the stored text", changedBase64},
        {"not Base64", "this is not base64!"},
        {"Base64 cut short", good.substr(0, good.size() - 4)},
        {"random bytes", engine::Crypto::Base64Encode(engine::Crypto::RandomBytes(48))},
        {"too short once deciphered", EncipherRaw(std::string(31, 'a'))},
        {"only a digest of the empty text", EncipherRaw(SecurityPlayerPrefs::MakeHash(""))},
        {"empty", ""},
    };
    engine::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written straight to the engine store, since going through the protected store would
        // encipher the damaged text afresh and make it a good entry.
        Engine().SetString(engineKey, c.stored);
        EXPECT_EQ(secure.GetString("PlayerData", "fallback"), "fallback");
        EXPECT_EQ(secure.GetInt("PlayerData", -3), -3);
        EXPECT_EQ(secure.GetObject<Profile>("PlayerData", Profile{"fresh", 1}).name, "fresh");
        EXPECT_FALSE(secure.HasKey("PlayerData"));
    }
    // An entry of another type under the engine key reads as absent too.
    Engine().SetInt(engineKey, 5);
    EXPECT_EQ(secure.GetString("PlayerData", "fallback"), "fallback");
    // Unreadable entries are passed over silently; if something was logged, the failure message
    // prints it.
    EXPECT_TRUE(log.Entries().empty()) << log.All();

    Engine().SetString(engineKey, good);
    // Putting the original text back makes the record readable again, so the earlier failures came
    // from the stored text and not from state kept between reads.
    EXPECT_EQ(secure.GetObject<Profile>("PlayerData", Profile{}).level, 12);
}

TEST_F(KeyValueStoreTest, RecordsFallBackToTheCallersDefault) {
    for (Root::IDataService* store : std::vector<Root::IDataService*>{&plain, &secure}) {
        // The plain store has already written PlayerData when the protected store gets its turn,
        // but that entry sits under the caller's key, so the protected store still finds nothing.
        EXPECT_EQ(store->GetObject<Profile>("PlayerData", Profile{"fresh", 0}).name, "fresh");
        store->SetObject("PlayerData", Profile{"Bo", 4});
        Profile p = store->GetObject<Profile>("PlayerData", Profile{});
        EXPECT_EQ(p.name, "Bo");
        EXPECT_EQ(p.level, 4);
        // Text that is not JSON, JSON null, and a document the record rejects.
        for (const char* text : {"{not json", "null", R"({"name": 5, "level": 1})", "[1,2]"}) {
            // Stored through SetString, so in the protected store the entry deciphers correctly
            // and the fallback comes from reading the record.
            store->SetString("PlayerData", text);
            EXPECT_EQ(store->GetObject<Profile>("PlayerData", Profile{"fresh", 0}).name, "fresh") << text;
        }
    }
}

TEST_F(KeyValueStoreTest, LoadNeverCallsBackAndEmptyValuesAreAbsent) {
    Root::SecurePlayerPrefsUtilModule editor{json};
    int calls = 0;
    // Load gets a callback but does not run it, so a caller must not wait for it before reading.
    for (Root::IDataService* store : std::vector<Root::IDataService*>{&plain, &secure, &editor}) store->Load([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    secure.SetString("k", "");
    // An empty value cannot be told from a missing one here, so HasKey is no proof that nothing
    // was set.
    EXPECT_FALSE(secure.HasKey("k"));
    editor.SetString("k", "");
    EXPECT_FALSE(editor.HasKey("k"));
    // The plain store keeps an empty text as a present key.
    plain.SetString("k", "");
    EXPECT_TRUE(plain.HasKey("k"));
}

TEST_F(KeyValueStoreTest, EditorStoreKeepsItsOwnForm) {
    Root::SecurePlayerPrefsUtilModule editor{json};
    editor.SetInt("coins", 3);
    editor.SetBool("on", true);
    editor.SetObject("PlayerData", Profile{"Cy", 2});
    EXPECT_EQ(editor.GetInt("coins", 0), 3);
    EXPECT_TRUE(editor.GetBool("on", false));
    EXPECT_EQ(editor.GetObject<Profile>("PlayerData", Profile{}).name, "Cy");
    // The editor store wrote this key, yet the protected store does not see it: the two do not
    // read each other's entries.
    EXPECT_FALSE(secure.HasKey("coins"));
    EXPECT_TRUE(Engine().HasKey(Root::SecurePlayerPrefsUtilModule::EngineKey("coins")));
}

TEST_F(KeyValueStoreTest, SaveWritesEveryEntryForTheNextProcess) {
    secure.SetObject("PlayerData", Profile{"Di", 8});
    plain.SetInt("FullAdCount", 3);
    plain.SetInt("unsaved", 1);
    // Saving through the protected store also writes the plain entries, because both keep their
    // data in the same engine store.
    ASSERT_TRUE(secure.Save());
    // Set after the save and never saved itself, so the restart must lose it.
    plain.SetInt("later", 1);
    Restart();
    EXPECT_EQ(secure.GetObject<Profile>("PlayerData", Profile{}).level, 8);
    EXPECT_EQ(plain.GetInt("FullAdCount", 0), 3);
    // Despite its name this key was set before the save, so it is kept along with the rest.
    EXPECT_TRUE(plain.HasKey("unsaved"));
    EXPECT_FALSE(plain.HasKey("later"));
}

TEST_F(KeyValueStoreTest, DeleteKeyRemovesTheHashedEntry) {
    SecurityPlayerPrefs::SetInt("a", 1);
    SecurityPlayerPrefs::SetInt("b", 2);
    SecurityPlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(SecurityPlayerPrefs::HasKey("a"));
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("b", 0), 2);
    SecurityPlayerPrefs::DeleteAll();
    // Counted in the engine store itself, where a leftover would show even if the protected store
    // could not read it.
    EXPECT_EQ(Engine().Count(), 0u);
}

}  // namespace
