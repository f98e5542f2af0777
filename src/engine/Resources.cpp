/*
 * Turns asset names into files under the assets folder, and their contents into JSON, text,
 * textures or shared objects. A name is checked before a path built from it is used. Configuration
 * text goes through ParseJson and LoadJson to LoadShared, which hands the reader a root AssetNode.
 * Nodes carry the file name and their field path, so a failed conversion deep in the tree throws
 * an AssetError that says where. Objects are cached by type and path under one recursive lock.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <fstream>
#include <limits>
#include <mutex>
#include <set>
#include <sstream>

#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Settings.h"

namespace engine {
namespace {

// File "a.json", field "hp" and problem "missing" give "a.json: hp: missing"; without a file the
// text starts with "asset", and an empty field is left out.
std::string Describe(const std::string& file, const std::string& field, const std::string& problem) {
    std::string text = file.empty() ? std::string("asset") : file;
    if (!field.empty()) text += ": " + field;
    text += ": " + problem;
    return text;
}

// Results are type-erased and keyed by type as well as path, so one file read as two types gives
// two entries.
struct Cache {
    // Recursive because a reader running under the lock may call LoadShared again on the same
    // thread.
    std::recursive_mutex mutex;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> objects;
    std::set<std::string> loading;  // files being read right now, to catch reference cycles
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    // An empty file sets failbit on buffer and not on in, so it still succeeds with an empty
    // string.
    buffer << in.rdbuf();
    if (in.bad()) return false;
    out = buffer.str();
    return true;
}

bool IsRegularFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

// The base is built first, so Describe reads the arguments before the members move them away.
AssetError::AssetError(std::string file, std::string field, std::string problem)
    : std::runtime_error(Describe(file, field, problem)),
      m_File(std::move(file)),
      m_Field(std::move(field)),
      m_Problem(std::move(problem)) {}

// ---- AssetNode ----

AssetNode::AssetNode(std::string file, const Json& json, std::string path)
    : m_File(std::make_shared<const std::string>(std::move(file))), m_Json(&json), m_Path(std::move(path)) {}

// The root's path is empty, so its children get no leading dot: "hp" at the root, "boss.hp" below
// "boss".
std::string AssetNode::ChildPath(std::string_view key) const {
    if (m_Path.empty()) return std::string(key);
    std::string p = m_Path;
    p += '.';
    p += key;
    return p;
}

std::string AssetNode::ElementPath(std::size_t index) const {
    return m_Path + "[" + std::to_string(index) + "]";
}

std::string AssetNode::TypeName() const {
    switch (m_Json->type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "an array";
        case Json::value_t::string: return "a string";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "a number";
        default: return "an unsupported value";
    }
}

void AssetNode::Fail(std::string_view problem) const {
    throw AssetError(*m_File, m_Path, std::string(problem));
}

void AssetNode::Warn(std::string_view problem) const {
    Log::Warning(Describe(*m_File, m_Path, std::string(problem)));
}

bool AssetNode::Has(std::string_view key) const {
    if (!IsObject()) Fail("expected an object, got " + TypeName());
    return m_Json->find(key) != m_Json->end();
}

AssetNode AssetNode::operator[](std::string_view key) const {
    auto child = Find(key);
    if (!child) throw AssetError(*m_File, ChildPath(key), "missing");
    return *child;
}

std::optional<AssetNode> AssetNode::Find(std::string_view key) const {
    if (!IsObject()) Fail("expected an object, got " + TypeName());
    auto it = m_Json->find(key);
    // Only an absent key gives nullopt; a key whose value is null still yields a node.
    if (it == m_Json->end()) return std::nullopt;
    return AssetNode(m_File, &*it, ChildPath(key));
}

void AssetNode::ForEachMember(const std::function<void(const std::string&, const AssetNode&)>& f) const {
    if (!IsObject()) Fail("expected an object, got " + TypeName());
    for (auto it = m_Json->begin(); it != m_Json->end(); ++it) f(it.key(), AssetNode(m_File, &it.value(), ChildPath(it.key())));
}

std::size_t AssetNode::Size() const {
    if (!IsArray()) Fail("expected an array, got " + TypeName());
    return m_Json->size();
}

AssetNode AssetNode::At(std::size_t index) const {
    if (!IsArray()) Fail("expected an array, got " + TypeName());
    if (index >= m_Json->size()) throw AssetError(*m_File, ElementPath(index), "missing");
    return AssetNode(m_File, &(*m_Json)[index], ElementPath(index));
}

bool AssetNode::AsBool() const {
    if (!m_Json->is_boolean()) Fail("expected true or false, got " + TypeName());
    return m_Json->get<bool>();
}

int64_t AssetNode::AsInt64() const {
    switch (m_Json->type()) {
        case Json::value_t::number_integer: return m_Json->get<int64_t>();
        case Json::value_t::number_unsigned: {
            const uint64_t v = m_Json->get<uint64_t>();
            // Checked before the cast: 9223372036854775808 fits uint64_t but is one above the
            // int64_t maximum.
            if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) Fail("integer out of range");
            return static_cast<int64_t>(v);
        }
        case Json::value_t::number_float: {
            const double v = m_Json->get<double>();
            // A float without a fraction passes as an integer: 3.0 gives 3, while 3.5 fails.
            // Infinity equals its own trunc, hence the isfinite test.
            if (!std::isfinite(v) || std::trunc(v) != v) Fail("expected a whole number");
            // 2^63 is the first double beyond the range.
            if (v < -9223372036854775808.0 || v >= 9223372036854775808.0) Fail("integer out of range");
            return static_cast<int64_t>(v);
        }
        default: Fail("expected an integer, got " + TypeName());
    }
}

int32_t AssetNode::AsInt() const {
    const int64_t v = AsInt64();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        Fail("integer out of range");
    return static_cast<int32_t>(v);
}

double AssetNode::AsDouble() const {
    if (!m_Json->is_number()) Fail("expected a number, got " + TypeName());
    const double v = m_Json->get<double>();
    if (!std::isfinite(v)) Fail("expected a finite number");
    return v;
}

float AssetNode::AsFloat() const {
    const double v = AsDouble();
    // Tested while still a double: 1e39 is finite there but lies above FLT_MAX, about 3.4e38.
    if (std::fabs(v) > static_cast<double>(FLT_MAX)) Fail("number out of the single-precision range");
    return static_cast<float>(v);
}

std::string AssetNode::AsString() const {
    if (!m_Json->is_string()) Fail("expected a string, got " + TypeName());
    return m_Json->get<std::string>();
}

std::optional<std::string> AssetNode::AsNullableString() const {
    if (IsNull()) return std::nullopt;
    return AsString();
}

// ---- Resources ----

std::filesystem::path Resources::Folder() { return Settings::AssetsFolder(); }

void Resources::CheckName(std::string_view name) {
    auto bad = [&](const std::string& why) { throw AssetError("", "", "bad asset name \"" + std::string(name) + "\": " + why); };
    if (name.empty()) bad("empty");
    // Joining an absolute path with operator/ would drop the assets folder, so a leading separator
    // is refused.
    if (name.front() == '/' || name.front() == '\\') bad("absolute");
    if (name.find('\\') != std::string_view::npos) bad("use '/' between folders");
    if (name.find('\0') != std::string_view::npos) bad("contains a NUL character");
    if (name.size() > 1 && name[1] == ':') bad("absolute");
    std::size_t start = 0;
    // The <= lets the loop see the empty part after a trailing slash: for "a/" start becomes 2,
    // equal to the size, and the empty part is refused. For "a/b" start ends at 4, past the size
    // 3.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view part = name.substr(start, end - start);
        if (part.empty()) bad("empty folder name");
        if (part == "." || part == "..") bad("steps out of the assets folder");
        start = end + 1;
    }
}

std::filesystem::path Resources::ConfigPath(std::string_view name) {
    CheckName(name);
    // Appends to the text instead of replacing an extension, so "a.b" becomes "a.b.json".
    return Folder() / (std::string(name) + ".json");
}

bool Resources::Exists(std::string_view name) { return IsRegularFile(ConfigPath(name)); }

nlohmann::ordered_json Resources::ParseJson(std::string_view text, std::string_view source) {
    JsonReadError error;
    std::optional<nlohmann::ordered_json> json = JsonText::Parse(text, &error);
    if (json) return std::move(*json);
    std::string problem = error.problem;
    if (error.line > 0) problem += " at line " + std::to_string(error.line) + ", column " + std::to_string(error.column);
    throw AssetError(std::string(source), error.field, problem);
}

nlohmann::ordered_json Resources::LoadJson(std::string_view name) {
    const std::filesystem::path path = ConfigPath(name);
    const std::string file = path.string();
    if (!IsRegularFile(path)) throw AssetError(file, "", "configuration asset \"" + std::string(name) + "\" not found");
    std::string text;
    if (!ReadWholeFile(path, text)) throw AssetError(file, "", "cannot be read");
    nlohmann::ordered_json json = ParseJson(text, file);
    if (!json.is_object()) throw AssetError(file, "", "expected a JSON object at the top");
    return json;
}

// The lock is held from lookup to insertion, so two threads asking for the same asset get one
// object and the file is read once.
std::shared_ptr<void> Resources::LoadShared(std::type_index type, std::string_view name, const Reader& read) {
    Cache& cache = TheCache();
    std::lock_guard<std::recursive_mutex> lock(cache.mutex);
    const std::filesystem::path path = ConfigPath(name);
    const std::string file = path.string();
    auto key = std::make_pair(type, file);
    if (auto it = cache.objects.find(key); it != cache.objects.end()) return it->second;
    // An object enters the cache only after its reader returns, so a nested request for a file
    // still in the set is a cycle: a loads b, b asks for a, and this throws instead of recursing
    // without end. The type is ignored here, so the same file wanted as another type counts too.
    if (cache.loading.count(file)) throw AssetError(file, "", "refers to itself through other assets");

    const nlohmann::ordered_json json = LoadJson(name);
    // Marked only after LoadJson has succeeded, so a file that is absent or does not parse leaves
    // no mark behind.
    cache.loading.insert(file);
    std::shared_ptr<void> value;
    try {
        // The nodes point into the local json, so the reader must copy out what it needs and keep
        // no node.
        value = read(AssetNode(file, json));
    } catch (...) {
        // Without this a later attempt at the same file would be reported as a cycle.
        cache.loading.erase(file);
        throw;
    }
    cache.loading.erase(file);
    cache.objects[key] = value;
    return value;
}

std::optional<TextAsset> Resources::TryLoadText(std::string_view name) {
    // The first match wins: .txt before .json, and the bare name last, for names that carry their
    // own extension.
    const std::optional<std::filesystem::path> path = FirstFile(name, {".txt", ".json", ""});
    if (!path) return std::nullopt;
    TextAsset asset;
    asset.name = std::filesystem::path(std::string(name)).filename().string();
    if (!ReadWholeFile(*path, asset.text)) throw AssetError(path->string(), "", "cannot be read");
    return asset;
}

// No matching file gives null silently; a file that cannot be read or decoded gives null with a
// warning. A malformed name still throws.
std::shared_ptr<Texture2D> Resources::LoadTexture(std::string_view name) {
    const std::optional<std::filesystem::path> path = FirstFile(name, {".png", ".jpg", ".jpeg"});
    if (!path) return nullptr;
    std::string bytes;
    auto texture = std::make_shared<Texture2D>();
    if (ReadWholeFile(*path, bytes) && texture->LoadImage(bytes)) return texture;
    Log::Warning(path->string() + ": is not an image that can be read");
    return nullptr;
}

std::optional<std::filesystem::path> Resources::FirstFile(std::string_view name,
                                                          std::initializer_list<const char*> extensions) {
    CheckName(name);
    const std::filesystem::path base = Folder() / std::string(name);
    for (const char* ext : extensions) {
        std::filesystem::path path = base;
        path += ext;
        if (IsRegularFile(path)) return path;
    }
    return std::nullopt;
}

TextAsset Resources::LoadText(std::string_view name) {
    if (auto asset = TryLoadText(name)) return std::move(*asset);
    throw AssetError((Folder() / std::string(name)).string(), "",
                     "text asset \"" + std::string(name) + "\" not found (.txt or .json)");
}

// A folder that does not exist gives an empty list, but one unreadable file fails the whole call.
// Subfolders are not searched.
std::vector<TextAsset> Resources::LoadAllText(std::string_view folder) {
    CheckName(folder);
    std::vector<TextAsset> result;
    const std::filesystem::path dir = Folder() / std::string(folder);
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return result;
    std::vector<std::filesystem::path> files;
    // The error_code forms keep the listing from throwing; an error ends the loop with the files
    // found so far.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const auto& path = it->path();
        const std::string ext = path.extension().string();
        if ((ext == ".txt" || ext == ".json") && IsRegularFile(path)) files.push_back(path);
    }
    // Directory order is unspecified; sorting gives callers a stable order.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        TextAsset asset;
        // The extension is dropped, so a.json and a.txt both appear, in that order, under the name
        // "a".
        asset.name = path.stem().string();
        if (!ReadWholeFile(path, asset.text)) throw AssetError(path.string(), "", "cannot be read");
        result.push_back(std::move(asset));
    }
    return result;
}

void Resources::ClearCache() {
    Cache& cache = TheCache();
    std::lock_guard<std::recursive_mutex> lock(cache.mutex);
    // Holders of a loaded object keep it alive through their shared_ptr; the next load reads the
    // file again and makes a new object.
    cache.objects.clear();
    cache.loading.clear();
}

}  // namespace engine
