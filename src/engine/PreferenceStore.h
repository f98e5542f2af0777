#pragma once
// Preference store: typed values (int, float, string) by key, kept in one file and written to disk
// only by Save().
//
// - Each value keeps the type it was last set with: a getter of another type returns its default.
//   Setting a key with another type replaces the value (and its type) in place.
// - The file is read once, when the store is opened. A missing file is an empty store. A file that
//   cannot be read is logged as a warning and moved aside as "<file>.corrupt-<n>" (first unused n),
//   never overwritten; the store then starts empty. A file whose frame is sound but where single
//   entries are broken keeps the readable entries and is moved aside the same way.
// - Save() rewrites the whole file atomically: a temporary file in the same folder is written, flushed
//   and fsync'ed, renamed over the target, and the folder is fsync'ed. A crash at any moment leaves
//   either the old or the new file. Leftover temporary files of a crashed save are removed when the
//   store is opened. A file that is a symbolic link is saved through the link: the file it points to
//   is replaced (atomically, in its own folder) and the link stays.
// - Nothing throws out of this class. Save returns false and logs an error on failure; the changes
//   stay in memory (still unsaved) so a later Save can retry.
// - Calls are serialised by an internal mutex, so any thread may call; the game uses the main thread.
//
// File format (UTF-8 JSON, entries in insertion order, one per line):
//   {"format": "skirmish-prefs", "version": 1, "entries": [
//     {"k": "coins", "t": "i", "v": 120},
//     {"k": "volume", "t": "f", "v": "0.75"},
//     {"k": "name", "t": "s", "v": "Ann"}
//   ]}
// Floats are their shortest round-trip text ("inf", "-inf", "nan", "-nan" included). A key or string
// value that is not valid UTF-8 is written as hexadecimal bytes under "kh" / "vh" instead of "k" / "v",
// so any byte string round-trips.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class PreferenceStore {
public:
    // File name of the default store inside its data folder.
    static constexpr const char* kFileName = "prefs.json";
    // Name of the data folder under $XDG_DATA_HOME (or ~/.local/share).
    static constexpr const char* kAppFolderName = "skirmish";

    enum class ValueType { Int, Float, String };

    // A standalone store on an explicit file (tests, tools). Reads the file now.
    explicit PreferenceStore(std::filesystem::path filePath);
    // Does not save: unsaved changes are dropped, as with a crash.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    bool HasKey(std::string_view key) const;
    // Type of the value under key, or nullopt when absent.
    std::optional<ValueType> TypeOf(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the whole store to its file (atomically, see above). True when the file holds the
    // current contents; a store without changes since its last load or save returns true at once.
    bool Save();

    // Keys in insertion order (tools, developer console).
    std::vector<std::string> Keys() const;
    size_t Count() const;
    bool HasUnsavedChanges() const;
    const std::filesystem::path& FilePath() const { return m_FilePath; }

    // The process-wide store, opened on first use at DataFolder() / kFileName.
    // The reference stays valid until ResetForTests().
    static PreferenceStore& Default();
    // Sets the folder of the default store (the game passes its command-line folder). Must come before
    // the first Default(); afterwards it logs a warning, changes nothing and returns false.
    static bool SetDataFolder(std::filesystem::path folder);
    // The folder set by SetDataFolder, else $XDG_DATA_HOME/skirmish (when that is an absolute path),
    // else $HOME/.local/share/skirmish (home taken from the password database when HOME is unset).
    static std::filesystem::path DataFolder();
    // Test-only: drops the default store (unsaved changes lost) and the folder setting.
    static void ResetForTests();

private:
    using Value = std::variant<int32_t, float, std::string>;
    struct Entry {
        std::string key;
        Value value;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept;
    };

    void Load();
    void SetValue(std::string_view key, Value value);
    const Value* Find(std::string_view key) const;
    bool WriteFileAtomically(const std::string& contents);
    // The file a save replaces: the store's file, or the file its symbolic links finally point to.
    std::filesystem::path SaveTarget() const;
    void RemoveStaleTemporaries();
    // Moves the file aside as "<file>.corrupt-<n>"; returns the new path, or empty on failure.
    std::filesystem::path SetAside();
    std::string Serialize() const;

    std::filesystem::path m_FilePath;
    mutable std::mutex m_Mutex;
    std::vector<Entry> m_Entries;
    std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> m_Index;
    // Memory differs from what the file holds (or the file may not hold it).
    bool m_Dirty = false;
};

}  // namespace engine
