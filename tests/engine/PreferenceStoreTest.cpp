/*
 * Checks the preference store through real files: typed values, exact round trips, deletions,
 * damaged or partly broken files, failed saves, stale temporaries and the choice of data folder.
 * The usual path is to change one store, save it, then open a second store on the same path, so
 * that the answer comes from disk and not from memory. The fixture supplies a private folder and a
 * log capture, and the tests treat what is logged as part of the result. Tests of the default
 * store also reset it before and after, because it is shared by the whole process.
 */
#include "engine/PreferenceStore.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <bit>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/PreferenceStoreTestFolder.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;
using prefs_test::ReadFile;
using prefs_test::TestFolder;
using prefs_test::WriteFile;
namespace fs = std::filesystem;

namespace {

// GoogleTest builds a new fixture object for every test, so neither files nor captured log lines
// carry over from one test to the next.
class PreferenceStoreTest : public ::testing::Test {
protected:
    // The console switch is global, so TearDown has to turn it back on for other suites. Capturing
    // still works with the console off.
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }

    // Gives the path without creating the file, so the first store opened on it in a test starts
    // from a missing file unless the test wrote one.
    fs::path File() const { return m_Folder.Path() / "prefs.json"; }

    // Declared before the capture and so destroyed after it; stores local to a test body are gone
    // before the folder is removed.
    TestFolder m_Folder;
    // Collects from before SetUp onwards and adds up over the test. A test that counts entries per
    // round must call Clear() at the start of the round.
    LogCapture m_Log;
};

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    // A null value means the variable is unset for the scope. The old value is copied into a
    // string before the change, because the pointer from getenv may no longer be valid after
    // setenv.
    ScopedEnv(const char* name, const char* value) : m_Name(name) {
        if (const char* old = std::getenv(name)) m_Old = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // A variable that did not exist before is removed again instead of being left as an empty
    // string, which programs can tell apart from unset.
    ~ScopedEnv() {
        if (m_Old) {
            ::setenv(m_Name, m_Old->c_str(), 1);
        } else {
            ::unsetenv(m_Name);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive this object; string literals do.
    const char* m_Name;
    // Stays nullopt when the variable was not set, which is different from being set to an empty
    // string.
    std::optional<std::string> m_Old;
};

}  // namespace

// A getter of the wrong type returns the caller's default and converts nothing: the int 5 under
// "i" read as a float gives -1.0, not 5.0. The defaults differ from the stored values so that the
// two outcomes can be told apart.
TEST_F(PreferenceStoreTest, EachValueKeepsItsType) {
    PreferenceStore store(File());
    store.SetInt("i", 5);
    store.SetFloat("f", 2.5f);
    store.SetString("s", "text");

    EXPECT_EQ(store.GetInt("i", -1), 5);
    EXPECT_EQ(store.GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("i", "d"), "d");
    EXPECT_EQ(store.GetFloat("f", -1.0f), 2.5f);
    EXPECT_EQ(store.GetInt("f", -1), -1);
    EXPECT_EQ(store.GetString("f", "d"), "d");
    EXPECT_EQ(store.GetString("s", "d"), "text");
    EXPECT_EQ(store.GetInt("s", -1), -1);
    EXPECT_EQ(store.GetFloat("s", -1.0f), -1.0f);
    EXPECT_EQ(store.GetInt("absent", 7), 7);
    EXPECT_EQ(store.TypeOf("f"), PreferenceStore::ValueType::Float);
    EXPECT_EQ(store.TypeOf("absent"), std::nullopt);

    // A set of another type replaces value and type, in place.
    store.SetFloat("i", 1.5f);
    EXPECT_EQ(store.GetInt("i", -1), -1);
    EXPECT_EQ(store.GetFloat("i", 0.0f), 1.5f);
    // "i" keeps its first place although it was set again last, since replacing a value does not
    // move its key.
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"i", "f", "s"}));

    // Types survive the file.
    ASSERT_TRUE(store.Save());
    PreferenceStore reopened(File());
    EXPECT_EQ(reopened.TypeOf("i"), PreferenceStore::ValueType::Float);
    EXPECT_EQ(reopened.TypeOf("f"), PreferenceStore::ValueType::Float);
    EXPECT_EQ(reopened.TypeOf("s"), PreferenceStore::ValueType::String);
    EXPECT_EQ(reopened.GetInt("i", -1), -1);
    // Loading entries from the file does not count as a change.
    EXPECT_FALSE(reopened.HasUnsavedChanges());
    EXPECT_EQ(m_Log.Count(LogLevel::Warning) + m_Log.Count(LogLevel::Error), 0) << m_Log.All();
}

// Saves edge values of both number types and reads them back through a second store, which must
// return the same bits for every float in the list.
TEST_F(PreferenceStoreTest, NumbersRoundTripExactly) {
    using F = std::numeric_limits<float>;
    // Covers both zeros, the smallest subnormals, the extremes and the infinities. 0.1 and 1/3
    // have no exact binary form, so they show whether enough digits are written, and 16777216 is
    // 2^24, above which a float can no longer hold every integer.
    const float floats[] = {0.0f,        -0.0f,       F::denorm_min(), -F::denorm_min(), F::min(),  F::max(),
                            -F::max(),   F::epsilon(), 0.1f,           1.0f / 3.0f,      16777216.0f, 3.4028232e38f,
                            F::infinity(), -F::infinity()};
    {
        PreferenceStore store(File());
        for (size_t i = 0; i < std::size(floats); ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
        // NaNs are kept out of the array because only their being NaN and their sign are promised
        // here, not the remaining bits.
        store.SetFloat("nan", F::quiet_NaN());
        store.SetFloat("-nan", -F::quiet_NaN());
        store.SetInt("min", std::numeric_limits<int32_t>::min());
        store.SetInt("max", std::numeric_limits<int32_t>::max());
        store.SetInt("zero", 0);
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore store(File());
    for (size_t i = 0; i < std::size(floats); ++i) {
        // The default is not in the list, so a missing entry cannot pass for a correct one.
        float back = store.GetFloat("f" + std::to_string(i), 12345.0f);
        // Compares bits because == treats 0.0f and -0.0f as equal: a lost sign would turn
        // 0x80000000 into 0 unnoticed.
        EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(floats[i])) << floats[i];
    }
    EXPECT_TRUE(std::isnan(store.GetFloat("nan", 0.0f)));
    EXPECT_FALSE(std::signbit(store.GetFloat("nan", 0.0f)));
    EXPECT_TRUE(std::isnan(store.GetFloat("-nan", 0.0f)));
    EXPECT_TRUE(std::signbit(store.GetFloat("-nan", 0.0f)));
    EXPECT_EQ(store.GetInt("min", 0), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store.GetInt("max", 0), std::numeric_limits<int32_t>::max());
    // The default of 9 tells a stored zero from an absent key.
    EXPECT_EQ(store.GetInt("zero", 9), 0);
    EXPECT_EQ(m_Log.Count(LogLevel::Warning), 0) << m_Log.All();
}

// Keys and values are plain bytes to the caller: empty strings, embedded NULs, control characters
// and invalid UTF-8 must all come back unchanged, although JSON text itself has to be valid
// Unicode.
TEST_F(PreferenceStoreTest, AnyKeyAndStringRoundTrips) {
    struct Case {
        std::string key, value;
    };
    // The entries with NUL bytes pass an explicit length, since the constructor without one stops
    // at the first NUL and would shorten "nul\0key" to "nul".
    const std::vector<Case> cases = {
        {"ascii", "plain"},
        {"", "empty key"},
        {"empty value", ""},
        {"\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e", "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 \xf0\x9f\x98\x80 caf\xc3\xa9"},
        {"json", "{\"a\": [1, 2.5, \"x\\\"y\"], \"b\": null}\n\t\\"},
        {std::string("nul\0key", 7), std::string("nul\0value\0", 10)},
        {"control", "\x01\x1f\x7f"},
        // Not UTF-8: a lone continuation byte, an overlong '/', a surrogate, a cut-off sequence.
        {"\x80raw key", "\xc0\xaf \xed\xa0\x80 \xe6\x97"},
        {"latin1", "caf\xe9"},
    };
    {
        PreferenceStore store(File());
        for (const auto& c : cases) store.SetString(c.key, c.value);
        ASSERT_TRUE(store.Save());
    }
    // The file stays valid JSON whatever the bytes.
    EXPECT_FALSE(nlohmann::json::parse(ReadFile(File()), nullptr, false).is_discarded());

    PreferenceStore store(File());
    // If two keys had been merged, for example by cutting one at a NUL, the count would fall below
    // the nine cases.
    ASSERT_EQ(store.Count(), cases.size());
    for (const auto& c : cases) {
        EXPECT_TRUE(store.HasKey(c.key));
        // No case has "<default>" as its value, so even the empty value is known to come from the
        // store.
        EXPECT_EQ(store.GetString(c.key, "<default>"), c.value);
    }
    std::vector<std::string> keys;
    for (const auto& c : cases) keys.push_back(c.key);
    EXPECT_EQ(store.Keys(), keys);
    EXPECT_EQ(m_Log.Count(LogLevel::Warning) + m_Log.Count(LogLevel::Error), 0) << m_Log.All();
}

// Follows deletions through memory and file: one key removed and set again, then everything
// removed, with a save and a reopen after each stage.
TEST_F(PreferenceStoreTest, DeletesArePersisted) {
    {
        PreferenceStore store(File());
        for (const char* k : {"a", "b", "c", "d"}) store.SetString(k, k);
        ASSERT_TRUE(store.Save());
        store.DeleteKey("b");
        // Deleting a key that does not exist changes nothing; the later key list shows that the
        // other entries are unaffected.
        store.DeleteKey("never set");
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_EQ(store.GetString("b", "gone"), "gone");
        // Lookups still find the entries after the one removed.
        EXPECT_EQ(store.GetString("c", ""), "c");
        EXPECT_EQ(store.GetString("d", ""), "d");
        store.SetString("b", "again");
        ASSERT_TRUE(store.Save());
    }
    {
        PreferenceStore store(File());
        // The deletion gave up the old place of "b", so setting it again appends it: a, b, c, d
        // becomes a, c, d, b.
        EXPECT_EQ(store.Keys(), (std::vector<std::string>{"a", "c", "d", "b"}));
        EXPECT_EQ(store.GetString("b", ""), "again");
        store.DeleteAll();
        EXPECT_EQ(store.Count(), 0u);
        EXPECT_FALSE(store.HasKey("a"));
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore store(File());
    EXPECT_EQ(store.Count(), 0u);
    // Saving an empty store leaves a file without entries; it does not delete the file.
    EXPECT_TRUE(fs::exists(File()));
}

// Setters change memory only. The file appears with the first Save, and a change made after that
// stays invisible to other stores until the next one.
TEST_F(PreferenceStoreTest, NothingReachesDiskUntilSave) {
    PreferenceStore store(File());
    EXPECT_EQ(store.Count(), 0u);
    store.SetInt("coins", 10);
    EXPECT_FALSE(fs::exists(File()));
    // The flag goes up with the first set and down with a successful Save.
    EXPECT_TRUE(store.HasUnsavedChanges());
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());
    store.SetInt("coins", 20);
    // A second store on the file sees the last save, not the unsaved change.
    EXPECT_EQ(PreferenceStore(File()).GetInt("coins", 0), 10);
    // A missing file is simply an empty store: nothing logged.
    EXPECT_EQ(m_Log.Entries().size(), 0u) << m_Log.All();
}

// Each round plants one unusable file, opens a store on it, and expects an empty store, one
// warning that names the set-aside path, and the original bytes under that path.
TEST_F(PreferenceStoreTest, DamagedFileIsSetAsideNotOverwritten) {
    std::string valid;
    {
        PreferenceStore store(File());
        store.SetString("PlayerData", std::string(300, 'x'));
        store.SetInt("coins", 5);
        ASSERT_TRUE(store.Save());
        valid = ReadFile(File());
    }
    // The first four cannot be parsed as JSON. The others parse but fail on the outer structure:
    // an array at the top, another format name, a higher version, and entries given as an object
    // instead of an array.
    const std::string damaged[] = {
        valid.substr(0, valid.size() / 2),            // cut short
        std::string(4, '\0'),                        // zeroed block
        "",                                           // empty
        "not json at all",
        "[1, 2, 3]",                                  // JSON, but not ours
        R"({"format": "other", "version": 1, "entries": []})",
        R"({"format": "skirmish-prefs", "version": 2, "entries": []})",  // newer than this build
        R"({"format": "skirmish-prefs", "version": 1, "entries": {}})",
    };
    // Set-aside files stay in the folder from round to round, so the suffix grows with them: the
    // third damaged file ends up as prefs.json.corrupt-3, and n has to start at 1 to match.
    int n = 0;
    for (const auto& text : damaged) {
        ++n;
        SCOPED_TRACE(n);
        // Replaces the good file that the previous round saved.
        WriteFile(File(), text);
        // Without this the count below would include the warnings of earlier rounds.
        m_Log.Clear();
        PreferenceStore store(File());
        EXPECT_EQ(store.Count(), 0u);
        EXPECT_EQ(m_Log.Count(LogLevel::Warning), 1) << m_Log.All();
        const fs::path aside = m_Folder.Path() / ("prefs.json.corrupt-" + std::to_string(n));
        EXPECT_TRUE(m_Log.Contains(LogLevel::Warning, aside.string())) << m_Log.All();
        ASSERT_TRUE(fs::exists(aside));
        EXPECT_EQ(ReadFile(aside), text);
        // The damaged file was moved, not copied, so its old name is free for the next save.
        EXPECT_FALSE(fs::exists(File()));
        // The store works on: the next save writes a fresh file and keeps the set-aside one.
        store.SetInt("fresh", n);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(PreferenceStore(File()).GetInt("fresh", 0), n);
        EXPECT_EQ(ReadFile(aside), text);
    }
}

// A sound outer structure with bad entries inside is not thrown away as a whole. Of the 15 entries
// 10 are dropped and 5 accepted, and as two of those share a key, 4 keys remain.
TEST_F(PreferenceStoreTest, BrokenEntriesAreDroppedAndTheRestKept) {
    // The two integers out of range miss the 32-bit limits by exactly one. Floats are kept as
    // text, so the bare number 1.5 is refused as well as "1.5x" with its trailing letter. "kh" and
    // "vh" carry bytes as hex: "ff00" is the two bytes ff and 00.
    WriteFile(File(), R"({"format": "skirmish-prefs", "version": 1, "entries": [
        {"k": "good int", "t": "i", "v": 7},
        {"k": "too big", "t": "i", "v": 2147483648},
        {"k": "too small", "t": "i", "v": -2147483649},
        {"k": "fraction", "t": "i", "v": 1.5},
        {"k": "float as number", "t": "f", "v": 1.5},
        {"k": "float text", "t": "f", "v": "1.5x"},
        {"k": "good float", "t": "f", "v": "-0.25"},
        {"k": "unknown type", "t": "q", "v": 1},
        {"k": "bad hex", "t": "s", "vh": "zz"},
        {"k": "both forms", "t": "s", "v": "a", "vh": "61"},
        {"t": "s", "v": "no key"},
        "not an entry",
        {"k": "good string", "t": "s", "v": "ok"},
        {"kh": "ff00", "t": "s", "vh": "fe"},
        {"k": "good int", "t": "i", "v": 8}
    ]})");
    PreferenceStore store(File());
    // "good int" stays first although its value comes from the last entry. The length of 2 keeps
    // the NUL in the expected key.
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"good int", "good float", "good string", std::string("\xff\0", 2)}));
    EXPECT_EQ(store.GetInt("good int", 0), 8);  // a repeated key: the later entry wins
    EXPECT_EQ(store.GetFloat("good float", 0.0f), -0.25f);
    EXPECT_EQ(store.GetString("good string", ""), "ok");
    EXPECT_EQ(store.GetString(std::string("\xff\0", 2), ""), "\xfe");
    // One warning with a total covers all dropped entries, instead of one for each.
    EXPECT_EQ(m_Log.Count(LogLevel::Warning), 1) << m_Log.All();
    EXPECT_TRUE(m_Log.Contains("10 unreadable")) << m_Log.All();
    // The original is still set aside, so the dropped entries can be recovered by hand.
    EXPECT_TRUE(fs::exists(m_Folder.Path() / "prefs.json.corrupt-1"));
    // What was kept still needs a save.
    EXPECT_TRUE(store.HasUnsavedChanges());
    ASSERT_TRUE(store.Save());
    m_Log.Clear();
    // The saved file holds just the kept entries, so opening it again gives no warning.
    EXPECT_EQ(PreferenceStore(File()).Count(), 4u);
    EXPECT_EQ(m_Log.Count(LogLevel::Warning), 0) << m_Log.All();
}

// Covers two obstacles: a folder that cannot be created, where Save must fail without losing the
// values in memory, and a directory in the file's place, which must not stop the store.
TEST_F(PreferenceStoreTest, FailedSaveReportsAndKeepsChanges) {
    // The folder cannot be created: its parent is a regular file (this holds even for root).
    WriteFile(m_Folder.Path() / "blocker", "x");
    PreferenceStore store(m_Folder.Path() / "blocker" / "sub" / "prefs.json");
    store.SetInt("coins", 3);
    EXPECT_FALSE(store.Save());
    // The capture has run since the start of the test, so a count of one also shows that opening
    // the store logged no error.
    EXPECT_EQ(m_Log.Count(LogLevel::Error), 1) << m_Log.All();
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(store.GetInt("coins", 0), 3);

    // Something that is not a file stands where the file should be: it is moved aside, not removed.
    fs::create_directory(m_Folder.Path() / "dir.json");
    WriteFile(m_Folder.Path() / "dir.json" / "inside", "keep");
    m_Log.Clear();
    PreferenceStore onFolder(m_Folder.Path() / "dir.json");
    EXPECT_TRUE(m_Log.Contains(LogLevel::Warning, "not a regular file")) << m_Log.All();
    EXPECT_EQ(ReadFile(m_Folder.Path() / "dir.json.corrupt-1" / "inside"), "keep");
    onFolder.SetInt("a", 1);
    // Moving the directory away freed the name, so an ordinary save succeeds.
    EXPECT_TRUE(onFolder.Save());
}

// Plants one stale temporary and two similar names, then saves twice, once to create the file and
// once to replace it.
TEST_F(PreferenceStoreTest, SaveLeavesNoTemporariesAndOpenRemovesStaleOnes) {
    // The name that must go has six characters after "tmp-". Of the two that must stay, one has
    // seven there and the other belongs to a different file.
    WriteFile(m_Folder.Path() / "prefs.json.tmp-Ab12Cd", "half a fil");
    WriteFile(m_Folder.Path() / "prefs.json.tmp-notours", "other");  // not a temporary of ours
    WriteFile(m_Folder.Path() / "other.json.tmp-Ab12Cd", "other");
    PreferenceStore store(File());
    store.SetString("k", "v");
    ASSERT_TRUE(store.Save());
    store.SetString("k", "w");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(m_Folder.Names(), (std::vector<std::string>{"other.json.tmp-Ab12Cd", "prefs.json", "prefs.json.tmp-notours"}));
}

// Pins the file layout itself, which round trips cannot do: a matching change to both reader and
// writer would pass them and still break files already saved.
TEST_F(PreferenceStoreTest, FileIsReadableJsonInInsertionOrder) {
    PreferenceStore store(File());
    store.SetString("z", "last letter");
    store.SetInt("a", 1);
    store.SetFloat("m", 0.1f);
    ASSERT_TRUE(store.Save());
    // ordered_json keeps members in file order, whereas plain json sorts them by name.
    auto doc = nlohmann::ordered_json::parse(ReadFile(File()));
    EXPECT_EQ(doc["format"], "skirmish-prefs");
    EXPECT_EQ(doc["version"], 1);
    ASSERT_EQ(doc["entries"].size(), 3u);
    EXPECT_EQ(doc["entries"][0], nlohmann::ordered_json::parse(R"({"k":"z","t":"s","v":"last letter"})"));
    EXPECT_EQ(doc["entries"][1], nlohmann::ordered_json::parse(R"({"k":"a","t":"i","v":1})"));
    // The float is written as the short text "0.1"; widened to a double it would print as
    // 0.10000000149011612.
    EXPECT_EQ(doc["entries"][2], nlohmann::ordered_json::parse(R"({"k":"m","t":"f","v":"0.1"})"));
}

// For tests of the default store and its data folder, which are process-wide state that a fresh
// fixture object alone does not renew.
class PreferenceStoreDefaultTest : public PreferenceStoreTest {
protected:
    void SetUp() override {
        PreferenceStoreTest::SetUp();
        PreferenceStore::ResetForTests();
    }
    void TearDown() override {
        // Runs before the fixture's members are destroyed, so the default store is dropped while
        // its folder still exists.
        PreferenceStore::ResetForTests();
        PreferenceStoreTest::TearDown();
    }
};

// The folder has to be chosen before the first call to Default(); from then on it is fixed until a
// reset.
TEST_F(PreferenceStoreDefaultTest, DataFolderIsUsedAndCreatedOnSave) {
    // Neither level exists yet, so Save has to create both.
    const fs::path folder = m_Folder.Path() / "deep" / "data";
    ASSERT_TRUE(PreferenceStore::SetDataFolder(folder));
    PreferenceStore& store = PreferenceStore::Default();
    EXPECT_EQ(store.FilePath(), folder / "prefs.json");
    // Comparing addresses shows that repeated calls return one shared object.
    EXPECT_EQ(&PreferenceStore::Default(), &store);
    store.SetInt("coins", 42);
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(fs::exists(folder / "prefs.json"));

    // Too late to move it once in use.
    EXPECT_FALSE(PreferenceStore::SetDataFolder(m_Folder.Path() / "elsewhere"));
    EXPECT_TRUE(m_Log.Contains(LogLevel::Warning, "already in use"));
    EXPECT_EQ(PreferenceStore::DataFolder(), folder);

    // After a reset the default store reads the same file back.
    PreferenceStore::ResetForTests();
    ASSERT_TRUE(PreferenceStore::SetDataFolder(folder));
    EXPECT_EQ(PreferenceStore::Default().GetInt("coins", 0), 42);
}

// Checks the order of precedence: an explicit folder, then an absolute XDG_DATA_HOME, then
// .local/share under HOME.
TEST_F(PreferenceStoreDefaultTest, FolderFollowsXdgThenHome) {
    const std::string xdg = (m_Folder.Path() / "xdg").string();
    const std::string home = (m_Folder.Path() / "home").string();
    // Lives until the end of the test, so HOME points into the test folder in all the blocks
    // below.
    ScopedEnv homeEnv("HOME", home.c_str());
    {
        ScopedEnv xdgEnv("XDG_DATA_HOME", xdg.c_str());
        EXPECT_EQ(PreferenceStore::DataFolder(), fs::path(xdg) / "skirmish");
        EXPECT_EQ(PreferenceStore::Default().FilePath(), fs::path(xdg) / "skirmish" / "prefs.json");
    }
    // The block above opened the default store, and SetDataFolder refuses once that has happened,
    // so the reset is needed for the call further down.
    PreferenceStore::ResetForTests();
    {
        // The XDG convention only accepts absolute paths, so a relative one counts as unset.
        ScopedEnv xdgEnv("XDG_DATA_HOME", "relative/is/ignored");
        EXPECT_EQ(PreferenceStore::DataFolder(), fs::path(home) / ".local" / "share" / "skirmish");
    }
    {
        ScopedEnv xdgEnv("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(PreferenceStore::DataFolder(), fs::path(home) / ".local" / "share" / "skirmish");
        // An explicit folder wins over both.
        ASSERT_TRUE(PreferenceStore::SetDataFolder(m_Folder.Path() / "cli"));
        EXPECT_EQ(PreferenceStore::DataFolder(), m_Folder.Path() / "cli");
    }
}
