/*
 * Keeps int, float and string preferences in memory and stores them in one JSON file. Constructing
 * a store loads the file, and a damaged one is moved aside; setters and deletes change memory only
 * and mark it dirty, and Save writes the whole content through a temporary file. m_Entries holds
 * the values in the order their keys first came, m_Index maps each key to its position there, and
 * the two must change together. The public data methods lock m_Mutex, while Find, Serialize and
 * WriteFileAtomically expect the caller to hold it. Default creates a store for the process on
 * first use, so SetDataFolder has to come before it.
 */
#include "engine/PreferenceStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/JsonText.h"
#include "engine/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kFormatName = "skirmish-prefs";
// Load accepts exactly this number, so raising it makes existing files be set aside unless Load is
// taught to read them.
constexpr int kFormatVersion = 1;
// RemoveStaleTemporaries recognises leftovers by this text plus six characters, the length of the
// mkstemp pattern in WriteFileAtomically.
constexpr const char* kTempInfix = ".tmp-";
constexpr const char* kCorruptInfix = ".corrupt-";

std::string ErrnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF (what the JSON writer accepts).
bool IsValidUtf8(std::string_view s) {
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t len;
        unsigned char lo = 0x80, hi = 0xBF;
        // C0 and C1 are missing because they could only begin overlong forms of ASCII characters.
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            // After E0 a second byte below A0 would be an overlong form; after ED one above 9F
            // would be a surrogate.
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            // After F0 a second byte below 90 would be an overlong form; after F4 one above 8F
            // would pass U+10FFFF.
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        // The sequence is cut off by the end of the text; this test also makes the reads below
        // stay in range.
        if (n - i < len) return false;
        auto c1 = static_cast<unsigned char>(s[i + 1]);
        if (c1 < lo || c1 > hi) return false;
        for (size_t k = 2; k < len; ++k) {
            auto ck = static_cast<unsigned char>(s[i + k]);
            if (ck < 0x80 || ck > 0xBF) return false;
        }
        i += len;
    }
    return true;
}

std::string HexEncode(std::string_view s) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(s.size() * 2);
    for (char ch : s) {
        // Without the unsigned cast, bytes from 0x80 up could be negative and index outside the
        // digits. Byte 0xC3 becomes "c3".
        auto b = static_cast<unsigned char>(ch);
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0x0F]);
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> HexDecode(std::string_view s) {
    // An odd length cannot be whole bytes, and the loop below reads two digits at a time.
    if (s.size() % 2 != 0) return std::nullopt;
    std::string out;
    out.reserve(s.size() / 2);
    for (size_t i = 0; i < s.size(); i += 2) {
        int hi = HexDigit(s[i]);
        int lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<char>((hi << 4) | lo));
    }
    return out;
}

std::string FloatText(float f) {
    char buf[64];
    // Without a precision, to_chars gives the shortest text that reads back as the same float and
    // ignores the locale: 0.1f becomes "0.1". That is far shorter than the buffer, so the error
    // code is not looked at.
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, res.ptr);
}

std::optional<float> ParseFloatText(std::string_view s) {
    float f = 0.0f;
    auto res = std::from_chars(s.data(), s.data() + s.size(), f);
    // The whole text has to be used up: "1.5x" stops at the x and yields nothing, as does a number
    // outside the range of float.
    if (res.ec != std::errc() || res.ptr != s.data() + s.size() || s.empty()) return std::nullopt;
    return f;
}

// Reads one text field that is stored either plainly (UTF-8) under `plainName` or as hex bytes
// under `hexName`.
std::optional<std::string> ReadTextField(const nlohmann::json& obj, const char* plainName, const char* hexName) {
    auto plain = obj.find(plainName);
    auto hex = obj.find(hexName);
    // Exactly one of the two names may be present. With both there is no telling which one counts,
    // so the field is unreadable.
    if (plain != obj.end() && hex == obj.end() && plain->is_string()) {
        return plain->get_ref<const std::string&>();
    }
    if (hex != obj.end() && plain == obj.end() && hex->is_string()) {
        return HexDecode(hex->get_ref<const std::string&>());
    }
    return std::nullopt;
}

void WriteTextField(nlohmann::ordered_json& obj, const char* plainName, const char* hexName, const std::string& s) {
    // The JSON library throws when it dumps a string that is not valid UTF-8, so any other bytes
    // go out as hex under the second name.
    if (IsValidUtf8(s)) {
        obj[plainName] = s;
    } else {
        obj[hexName] = HexEncode(s);
    }
}

// write() the whole buffer, retrying short writes and interruptions.
bool WriteAll(int fd, const char* data, size_t size, int& err) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool FsyncFd(int fd, int& err) {
    while (::fsync(fd) != 0) {
        // A signal may interrupt the flush before it is done, so that case starts over instead of
        // failing.
        if (errno == EINTR) continue;
        err = errno;
        return false;
    }
    return true;
}

fs::path HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return fs::path(home);
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when the system states no limit, hence the fixed size as a fallback.
    std::vector<char> buf(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd pw{};
    passwd* result = nullptr;
    // getpwuid_r also returns 0 when the user has no entry; only a null result shows that.
    if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &result) == 0 && result != nullptr &&
        result->pw_dir != nullptr && result->pw_dir[0] != '\0') {
        return fs::path(result->pw_dir);
    }
    return {};
}

// What Default, SetDataFolder, DataFolder and ResetForTests share; the mutex covers both the
// configured folder and the store.
struct DefaultStoreState {
    std::mutex mutex;
    std::optional<fs::path> folder;
    std::unique_ptr<PreferenceStore> store;
};

DefaultStoreState& DefaultState() {
    // Built on the first call, so static initialisers elsewhere can already use it.
    static DefaultStoreState s;
    return s;
}

fs::path ResolveDataFolder(const std::optional<fs::path>& configured) {
    // The order of preference is the folder set by SetDataFolder, then XDG_DATA_HOME, then the
    // home folder, and last the working directory.
    if (configured) return *configured;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules say a relative value is invalid and is to be ignored.
    if (xdg != nullptr && xdg[0] != '\0' && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / PreferenceStore::kAppFolderName;
    }
    fs::path home = HomeFolder();
    if (!home.empty()) return home / ".local" / "share" / PreferenceStore::kAppFolderName;
    Log::Warning("PreferenceStore: no home folder is known; using the folder \"skirmish\" under the working directory");
    return fs::path(PreferenceStore::kAppFolderName);
}

}  // namespace

size_t PreferenceStore::KeyHash::operator()(std::string_view s) const noexcept {
    // Hashing the view lets the index be searched with a string_view, without building a
    // std::string for each lookup.
    return std::hash<std::string_view>{}(s);
}

PreferenceStore::PreferenceStore(fs::path filePath) : m_FilePath(std::move(filePath)) {
    try {
        Load();
    } catch (const std::exception& e) {
        Log::Error("PreferenceStore: loading " + m_FilePath.string() + " failed: " + e.what());
        // Both are cleared because Load may have stopped between adding a key to the index and
        // adding its entry.
        m_Entries.clear();
        m_Index.clear();
    } catch (...) {
        Log::Error("PreferenceStore: loading " + m_FilePath.string() + " failed");
        m_Entries.clear();
        m_Index.clear();
    }
}

// Does not save: changes since the last successful Save are lost unless the owner calls it first.
PreferenceStore::~PreferenceStore() = default;

// Runs within the constructor, when no other thread can have the object yet, so it takes no lock.
void PreferenceStore::Load() {
    RemoveStaleTemporaries();

    std::error_code ec;
    fs::file_status st = fs::status(m_FilePath, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) {
        Log::Warning("PreferenceStore: cannot inspect " + m_FilePath.string() + ": " + ec.message() +
                     "; starting empty");
        // Marked dirty although empty, so that the next Save writes a file instead of returning
        // early.
        m_Dirty = true;
        return;
    }
    if (!fs::exists(st)) {
        // A new install: nothing on disk, and nothing that needs writing yet.
        m_Dirty = false;
        return;
    }

    // The common way out when the file is unusable as a whole. The store ends up empty and dirty
    // whether or not the rename works; only the log message differs.
    auto setAsideAndStartEmpty = [this](const std::string& why) {
        m_Entries.clear();
        m_Index.clear();
        m_Dirty = true;
        fs::path aside = SetAside();
        if (!aside.empty()) {
            Log::Warning("PreferenceStore: " + m_FilePath.string() + " " + why + "; kept it as " + aside.string() +
                         " and started an empty store");
        } else {
            Log::Error("PreferenceStore: " + m_FilePath.string() + " " + why +
                       " and could not be moved aside; it will be replaced by the next save");
        }
    };

    // The status was taken through symbolic links, so a link to a regular file passes.
    if (!fs::is_regular_file(st)) {
        setAsideAndStartEmpty("is not a regular file");
        return;
    }

    std::string text;
    {
        std::ifstream in(m_FilePath, std::ios::binary);
        if (!in) {
            setAsideAndStartEmpty("cannot be opened for reading");
            return;
        }
        std::ostringstream buffer;
        // An empty file sets the fail bit on buffer but not the bad bit on in, so it goes on as
        // empty text.
        buffer << in.rdbuf();
        if (in.bad()) {
            setAsideAndStartEmpty("cannot be read");
            return;
        }
        text = std::move(buffer).str();
    }

    std::optional<nlohmann::json> parsed = JsonText::ParseUnordered(text);
    if (!parsed) {
        setAsideAndStartEmpty("is not valid JSON (damaged, cut short or nested too deep)");
        return;
    }
    const nlohmann::json& doc = *parsed;
    if (!doc.is_object()) {
        setAsideAndStartEmpty("is not a preference file");
        return;
    }
    auto format = doc.find("format");
    auto version = doc.find("version");
    auto entries = doc.find("entries");
    // The order of the tests matters: each iterator is compared with end() before it is used, and
    // the type is checked before get_ref, which throws on another type.
    if (format == doc.end() || !format->is_string() || format->get_ref<const std::string&>() != kFormatName ||
        version == doc.end() || !version->is_number_integer() || entries == doc.end() || !entries->is_array()) {
        setAsideAndStartEmpty("is not a preference file");
        return;
    }
    // The library stores unsigned and signed integers apart, and each is read at its full width.
    // Narrowed to 32 bits, 4294967297 would become 1 and pass as the known version.
    if (version->is_number_unsigned() ? version->get<uint64_t>() != kFormatVersion
                                      : version->get<int64_t>() != kFormatVersion) {
        setAsideAndStartEmpty("has an unknown format version");
        return;
    }

    size_t broken = 0;
    size_t duplicates = 0;
    // A bad entry is counted and skipped, so one damaged item does not cost the others.
    for (const auto& item : *entries) {
        if (!item.is_object()) {
            ++broken;
            continue;
        }
        std::optional<std::string> key = ReadTextField(item, "k", "kh");
        auto type = item.find("t");
        if (!key || type == item.end() || !type->is_string()) {
            ++broken;
            continue;
        }
        const std::string& t = type->get_ref<const std::string&>();
        std::optional<Value> value;
        if (t == "i") {
            auto v = item.find("v");
            if (v != item.end() && v->is_number_integer()) {
                if (v->is_number_unsigned()) {
                    auto u = v->get<uint64_t>();
                    // 2147483648 is one above the largest int32_t, so it leaves the value unset
                    // and the entry counts as broken instead of wrapping to a negative number.
                    if (u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
                        value = static_cast<int32_t>(u);
                    }
                } else {
                    auto s = v->get<int64_t>();
                    if (s >= std::numeric_limits<int32_t>::min() && s <= std::numeric_limits<int32_t>::max()) {
                        value = static_cast<int32_t>(s);
                    }
                }
            }
        } else if (t == "f") {
            auto v = item.find("v");
            // Floats are stored as text, see FloatText; a plain JSON number here counts as broken.
            if (v != item.end() && v->is_string()) {
                if (auto f = ParseFloatText(v->get_ref<const std::string&>())) value = *f;
            }
        } else if (t == "s") {
            if (auto s = ReadTextField(item, "v", "vh")) value = std::move(*s);
        }
        // An unknown type tag ends here too, since none of the branches above set a value.
        if (!value) {
            ++broken;
            continue;
        }
        auto it = m_Index.find(*key);
        if (it != m_Index.end()) {
            // Never written by Save; the later entry wins, as a later set would.
            ++duplicates;
            // The value is replaced but the entry keeps its first position, just as in SetValue.
            m_Entries[it->second].value = std::move(*value);
        } else {
            // The current size is the position the new entry is about to take. The key is copied
            // here first, because the next line moves it away.
            m_Index.emplace(*key, m_Entries.size());
            m_Entries.push_back({std::move(*key), std::move(*value)});
        }
    }

    if (broken == 0 && duplicates == 0) {
        m_Dirty = false;
        return;
    }
    // Keep what could be read, and keep the original file for inspection.
    m_Dirty = true;
    std::string what = std::to_string(broken) + " unreadable and " + std::to_string(duplicates) +
                       " duplicate entries (kept " + std::to_string(m_Entries.size()) + ")";
    // This takes the file away from its path, so until the next Save the entries that were kept
    // exist there in memory only.
    fs::path aside = SetAside();
    if (!aside.empty()) {
        Log::Warning("PreferenceStore: " + m_FilePath.string() + " has " + what + "; kept the file as " +
                     aside.string());
    } else {
        Log::Error("PreferenceStore: " + m_FilePath.string() + " has " + what +
                   " and could not be moved aside; it will be replaced by the next save");
    }
}

void PreferenceStore::RemoveStaleTemporaries() {
    // Only this store writes "<file>.tmp-XXXXXX" next to its file; any found at open time are left
    // over from a save that was cut off (the real file is intact).
    std::error_code ec;
    // Save puts its temporaries next to the file that a symbolic link leads to, so that folder is
    // searched, not the link's own.
    const fs::path target = SaveTarget();
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    const std::string prefix = target.filename().string() + kTempInfix;
    fs::directory_iterator it(folder, ec);
    if (ec) return;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return;
        const std::string name = it->path().filename().string();
        // For a target p.json, "p.json.tmp-a1B2c3" matches, while "p.json.tmp-old" is too short
        // and stays.
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc)) continue;
        std::error_code removeEc;
        // A failure is ignored: the leftover does no harm and is tried again at the next open.
        fs::remove(it->path(), removeEc);
    }
}

fs::path PreferenceStore::SetAside() {
    const std::string base = m_FilePath.string() + kCorruptInfix;
    for (int n = 1; n <= 10000; ++n) {
        fs::path candidate = base + std::to_string(n);
        std::error_code ec;
        // Looks at the name itself, so a dangling link also counts as taken. With numbers 1 and 2
        // in use the file becomes number 3.
        if (fs::exists(fs::symlink_status(candidate, ec))) continue;
        if (ec && ec != std::errc::no_such_file_or_directory) return {};
        // If m_FilePath is a symbolic link, the link is what gets renamed and its target stays in
        // place.
        fs::rename(m_FilePath, candidate, ec);
        if (ec) return {};
        return candidate;
    }
    // An empty path tells the caller that the file was not moved.
    return {};
}

void PreferenceStore::SetValue(std::string_view key, Value value) {
    std::lock_guard lock(m_Mutex);
    try {
        auto it = m_Index.find(key);
        if (it == m_Index.end()) {
            m_Index.emplace(std::string(key), m_Entries.size());
            m_Entries.push_back({std::string(key), std::move(value)});
            m_Dirty = true;
            return;
        }
        Value& current = m_Entries[it->second].value;
        // Another type counts as a change even for an equal number: setting int 1 over float 1
        // replaces the value and its type.
        bool same = current.index() == value.index();
        if (same) {
            if (auto* f = std::get_if<float>(&value)) {
                // Bitwise: -0 differs from +0, and a NaN equals itself.
                same = std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(current));
            } else {
                same = current == value;
            }
        }
        // Setting an equal value leaves the dirty flag alone, so a following Save need not touch
        // the disk.
        if (!same) {
            current = std::move(value);
            m_Dirty = true;
        }
    } catch (const std::exception& e) {
        // Only allocation can fail here; the store stays as it was.
        Log::Error(std::string("PreferenceStore: setting a value failed: ") + e.what());
    }
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) { SetValue(key, Value(std::in_place_type<int32_t>, value)); }

void PreferenceStore::SetFloat(std::string_view key, float value) { SetValue(key, Value(std::in_place_type<float>, value)); }

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    // The string is copied into the Value before SetValue is entered, so a failed allocation there
    // would miss SetValue's own handler.
    try {
        SetValue(key, Value(std::in_place_type<std::string>, value));
    } catch (const std::exception& e) {
        Log::Error(std::string("PreferenceStore: setting a value failed: ") + e.what());
    }
}

// The pointer leads into m_Entries, so it is good only while the caller holds the mutex and adds
// or removes no entry.
const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const {
    auto it = m_Index.find(key);
    return it == m_Index.end() ? nullptr : &m_Entries[it->second].value;
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    std::lock_guard lock(m_Mutex);
    const Value* v = Find(key);
    // A value of another type gives the default as well; nothing is converted, so a stored float 2
    // is not returned as int 2.
    if (const auto* i = v ? std::get_if<int32_t>(v) : nullptr) return *i;
    return defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(m_Mutex);
    const Value* v = Find(key);
    if (const auto* f = v ? std::get_if<float>(v) : nullptr) return *f;
    return defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(m_Mutex);
    const Value* v = Find(key);
    // Returns a copy, which stays valid once the lock is released.
    if (const auto* s = v ? std::get_if<std::string>(v) : nullptr) return *s;
    return std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    std::lock_guard lock(m_Mutex);
    return Find(key) != nullptr;
}

std::optional<PreferenceStore::ValueType> PreferenceStore::TypeOf(std::string_view key) const {
    std::lock_guard lock(m_Mutex);
    const Value* v = Find(key);
    if (v == nullptr) return std::nullopt;
    // The numbers are the positions of the types within Value, so reordering them there has to be
    // matched here.
    switch (v->index()) {
        case 0: return ValueType::Int;
        case 1: return ValueType::Float;
        default: return ValueType::String;
    }
}

void PreferenceStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(m_Mutex);
    auto it = m_Index.find(key);
    if (it == m_Index.end()) return;
    // Copied out first, since erasing from the index invalidates the iterator.
    const size_t pos = it->second;
    m_Index.erase(it);
    m_Entries.erase(m_Entries.begin() + static_cast<std::ptrdiff_t>(pos));
    // Everything behind the removed entry moved down by one. With a, b and c at 0, 1 and 2,
    // deleting b puts c at 1. This makes a delete linear in the number of keys.
    for (auto& [k, index] : m_Index) {
        if (index > pos) --index;
    }
    m_Dirty = true;
}

void PreferenceStore::DeleteAll() {
    std::lock_guard lock(m_Mutex);
    if (m_Entries.empty()) {
        // Still make the file empty if it holds anything (it may, after a failed save).
        std::error_code ec;
        // The flag is only ever raised here: with no file on disk, an earlier dirty state stays as
        // it was.
        m_Dirty = m_Dirty || fs::exists(fs::symlink_status(m_FilePath, ec));
        return;
    }
    m_Entries.clear();
    m_Index.clear();
    m_Dirty = true;
}

std::vector<std::string> PreferenceStore::Keys() const {
    std::lock_guard lock(m_Mutex);
    std::vector<std::string> keys;
    keys.reserve(m_Entries.size());
    for (const auto& e : m_Entries) keys.push_back(e.key);
    return keys;
}

size_t PreferenceStore::Count() const {
    std::lock_guard lock(m_Mutex);
    return m_Entries.size();
}

bool PreferenceStore::HasUnsavedChanges() const {
    std::lock_guard lock(m_Mutex);
    return m_Dirty;
}

// Builds the frame by hand, to get one entry per line, and leaves the quoting of each entry to the
// JSON library. The names and type tags have to match what Load reads.
std::string PreferenceStore::Serialize() const {
    std::string out;
    out += "{\"format\": \"";
    out += kFormatName;
    out += "\", \"version\": ";
    out += std::to_string(kFormatVersion);
    out += ", \"entries\": [";
    bool first = true;
    for (const auto& e : m_Entries) {
        // The ordered variant keeps the fields in the order they are added: key, type, value.
        nlohmann::ordered_json item = nlohmann::ordered_json::object();
        WriteTextField(item, "k", "kh", e.key);
        if (const auto* i = std::get_if<int32_t>(&e.value)) {
            item["t"] = "i";
            item["v"] = *i;
        } else if (const auto* f = std::get_if<float>(&e.value)) {
            item["t"] = "f";
            // Written as text because a JSON number cannot express NaN or infinity.
            item["v"] = FloatText(*f);
        } else {
            item["t"] = "s";
            WriteTextField(item, "v", "vh", std::get<std::string>(e.value));
        }
        // The separator goes before each entry, so none is left over after the last.
        out += first ? "\n  " : ",\n  ";
        out += item.dump();
        first = false;
    }
    out += first ? "]}\n" : "\n]}\n";
    return out;
}

bool PreferenceStore::Save() {
    std::lock_guard lock(m_Mutex);
    // With nothing to write this counts as success.
    if (!m_Dirty) return true;
    try {
        // On failure the dirty flag stays set, so a later Save tries again.
        if (!WriteFileAtomically(Serialize())) return false;
    } catch (const std::exception& e) {
        Log::Error("PreferenceStore: saving " + m_FilePath.string() + " failed: " + e.what());
        return false;
    }
    // The lock has been held since before Serialize, so no change can slip in between the written
    // text and this reset; setters wait for the disk meanwhile.
    m_Dirty = false;
    return true;
}

// Follows symbolic links by hand, because renaming onto a link would replace the link and not the
// file behind it. A link whose target does not exist yet still resolves to that target.
fs::path PreferenceStore::SaveTarget() const {
    fs::path path = m_FilePath;
    // The limit ends the walk when links form a loop.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
        fs::path next = fs::read_symlink(path, ec);
        if (ec) return path;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return path;
}

// The order is write, flush, close, rename, flush the folder. Up to the rename the old file is
// untouched, so readers find either the old content or the new, not a mixture.
bool PreferenceStore::WriteFileAtomically(const std::string& contents) {
    const fs::path targetPath = SaveTarget();
    const std::string target = targetPath.string();
    // Takes the error number as an argument because the clean-up calls before it may change errno.
    auto fail = [&](const std::string& what, int err) {
        Log::Error("PreferenceStore: saving " + target + " failed: " + what + ": " + ErrnoText(err));
        return false;
    };

    fs::path folder = targetPath.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        // Folders that already exist are not an error here.
        fs::create_directories(folder, ec);
        if (ec) {
            Log::Error("PreferenceStore: saving " + target + " failed: cannot create the folder " + folder.string() +
                       ": " + ec.message());
            return false;
        }
    } else {
        // A bare file name has no parent path, but the flush at the end needs a folder to open.
        folder = ".";
    }

    // mkstemp gives a unique name (two processes never share a temporary) with owner-only access.
    std::string tempName = target + kTempInfix + "XXXXXX";
    // The temporary lies next to the target because rename cannot cross file systems. mkstemp
    // writes the chosen name over the X characters in tempName, which the later steps use.
    int fd = ::mkstemp(tempName.data());
    if (fd < 0) return fail("cannot create a temporary file", errno);

    int err = 0;
    bool ok = WriteAll(fd, contents.data(), contents.size(), err);
    if (!ok) {
        ::close(fd);
        ::unlink(tempName.c_str());
        return fail("cannot write the temporary file", err);
    }
    // The content must reach the disk before the rename does; otherwise a crash could leave the
    // final name on an incomplete file.
    if (!FsyncFd(fd, err)) {
        ::close(fd);
        ::unlink(tempName.c_str());
        return fail("cannot flush the temporary file", err);
    }
    // An interrupted close is let pass: the data is already flushed, and on Linux the descriptor
    // is released anyway, so a second close could hit one that another thread just opened.
    if (::close(fd) != 0 && errno != EINTR) {
        // Saved before unlink, which may overwrite errno.
        err = errno;
        ::unlink(tempName.c_str());
        return fail("cannot close the temporary file", err);
    }
    if (::rename(tempName.c_str(), target.c_str()) != 0) {
        err = errno;
        ::unlink(tempName.c_str());
        return fail("cannot replace the file", err);
    }
    // Make the rename itself durable.
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // By now the new content is in place. Returning false only keeps the store dirty, so the next
    // Save writes it again.
    if (dirFd < 0) return fail("cannot open the folder to flush it", errno);
    ok = FsyncFd(dirFd, err);
    ::close(dirFd);
    // Some file systems cannot fsync a folder at all; the rename is then as durable as they allow.
    if (!ok && err != EINVAL && err != ENOTSUP) return fail("cannot flush the folder", err);
    return true;
}

PreferenceStore& PreferenceStore::Default() {
    auto& s = DefaultState();
    std::lock_guard lock(s.mutex);
    // Created under the lock, so two threads calling for the first time get the same store.
    if (!s.store) {
        fs::path folder = ResolveDataFolder(s.folder);
        s.store = std::make_unique<PreferenceStore>(folder / kFileName);
    }
    return *s.store;
}

bool PreferenceStore::SetDataFolder(fs::path folder) {
    auto& s = DefaultState();
    std::lock_guard lock(s.mutex);
    // The store fixed its path when it was made, so a folder given later could not take effect and
    // is refused.
    if (s.store) {
        Log::Warning("PreferenceStore: the data folder is already in use (" + s.store->FilePath().string() +
                     "); ignoring " + folder.string());
        return false;
    }
    s.folder = std::move(folder);
    return true;
}

fs::path PreferenceStore::DataFolder() {
    auto& s = DefaultState();
    std::lock_guard lock(s.mutex);
    // Once a store exists, its own folder is reported, since the environment may have changed
    // since then. Before that the folder is worked out without creating a store.
    if (s.store) return s.store->FilePath().parent_path();
    return ResolveDataFolder(s.folder);
}

void PreferenceStore::ResetForTests() {
    auto& s = DefaultState();
    std::lock_guard lock(s.mutex);
    // References obtained from Default are dangling after this, and unsaved changes are dropped.
    s.store.reset();
    s.folder.reset();
}

}  // namespace engine
