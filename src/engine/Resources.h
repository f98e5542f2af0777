#pragma once
// Configuration assets and text assets, loaded by name from the assets folder
// (engine::Settings::AssetsFolder()).
//
// Names are paths relative to the assets folder without extension, with '/' between folders:
// "config/BaseGameConfig" is assets/config/BaseGameConfig.json. A name must not be empty, absolute,
// or step out of the folder ("..", "."); such a name is an AssetError, never a file access.
//
// Configuration assets are JSON objects read into records through AssetNode, which checks every
// value it hands out. A bad file (missing, unreadable, not JSON, a member of the wrong type, a value
// the record rejects) throws AssetError naming the file and the field, e.g.
//   ".../assets/config/classes/PunchMan.json: tierConfig[3].hitPoint: expected a number, got string".
//
// Load<T>(name) reads an asset once and shares it: every later Load of the same name and type (also
// through references from other assets, see AssetNode::Ref) gives the same object, as the game
// expects of its asset objects (a change made through one holder is seen by all). ClearCache drops
// the shared objects, so the next Load reads the file again.
//
// A record type T is read by a function found for it, in this order:
//   - void ReadValue(const engine::AssetNode& node, T& target)  (found by argument-dependent lookup)
//   - target.ReadJson(const nlohmann::ordered_json&, std::string_view path), whose
//     std::invalid_argument / nlohmann errors become AssetErrors of the node's file
//   - from_json through nlohmann (errors likewise).
//
// Text assets are the whole text of a file: LoadText("text/BotName") reads text/BotName.txt, or
// text/BotName.json, or text/BotName (first found). LoadAllText("Level") lists the text assets of a
// folder (files ending in .txt or .json), sorted by name; a missing folder gives none.
//
// Main thread use; loading is guarded by a lock anyway so a tool thread cannot corrupt the cache.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Texture2D.h"

namespace engine {

class AssetError : public std::runtime_error {
public:
    AssetError(std::string file, std::string field, std::string problem);

    // The file (full path) or source name, the field path inside it ("" for the whole file), and
    // what is wrong.
    const std::string& File() const { return m_File; }
    const std::string& Field() const { return m_Field; }
    const std::string& Problem() const { return m_Problem; }

private:
    std::string m_File;
    std::string m_Field;
    std::string m_Problem;
};

struct TextAsset {
    std::string name;  // the asset name (file name without extension)
    std::string text;
};

class AssetNode;

namespace detail {
template <class T>
concept HasReadValue = requires(const AssetNode& n, T& t) { ReadValue(n, t); };
template <class T>
concept HasReadJson =
    requires(T& t, const nlohmann::ordered_json& j, std::string_view p) { t.ReadJson(j, p); };
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
}  // namespace detail

// One value inside a JSON document, with the file it came from and its path there
// ("tierConfig[2].hitPoint"). Every accessor checks the JSON type and throws AssetError naming the
// file and path when it does not fit. A node refers into a document that must outlive it.
class AssetNode {
public:
    using Json = nlohmann::ordered_json;

    AssetNode(std::string file, const Json& json, std::string path = {});

    const std::string& File() const { return *m_File; }
    const std::string& Path() const { return m_Path; }
    const Json& Value() const { return *m_Json; }

    bool IsNull() const { return m_Json->is_null(); }
    bool IsObject() const { return m_Json->is_object(); }
    bool IsArray() const { return m_Json->is_array(); }
    bool IsString() const { return m_Json->is_string(); }
    bool IsNumber() const { return m_Json->is_number(); }

    // Members of an object node (the node must be an object).
    bool Has(std::string_view key) const;
    AssetNode operator[](std::string_view key) const;        // a missing member is an error
    std::optional<AssetNode> Find(std::string_view key) const;  // nothing when missing
    // Calls f(key, node) for each member in document order.
    void ForEachMember(const std::function<void(const std::string&, const AssetNode&)>& f) const;

    // Elements of an array node (the node must be an array).
    std::size_t Size() const;
    AssetNode At(std::size_t index) const;

    // Scalars. Integers must be whole numbers within the type's range (3.0 is accepted, 3.5 is
    // not); floats must be finite numbers within the float range; doubles finite numbers.
    bool AsBool() const;
    int32_t AsInt() const;
    int64_t AsInt64() const;
    float AsFloat() const;
    double AsDouble() const;
    std::string AsString() const;
    // A string or null.
    std::optional<std::string> AsNullableString() const;

    // Errors and warnings that name this node.
    [[noreturn]] void Fail(std::string_view problem) const;
    void Warn(std::string_view problem) const;
    // Fails unless `condition` holds.
    void Check(bool condition, std::string_view problem) const {
        if (!condition) Fail(problem);
    }

    // A value of any supported type: bool, int32_t, int64_t, float, double, std::string,
    // std::optional<U> (null gives nothing), std::vector<U> (an array; null gives an empty list),
    // std::shared_ptr<U> (an asset reference, see Ref), or a record type (see the header comment).
    template <class T>
    void ReadTo(T& target) const;
    template <class T>
    T As() const {
        T value{};
        ReadTo(value);
        return value;
    }

    // Optional member: keeps `target` when the member is absent.
    template <class T>
    void Read(std::string_view key, T& target) const {
        if (auto child = Find(key)) child->ReadTo(target);
    }
    // Required member: a missing member is an error.
    template <class T>
    void Require(std::string_view key, T& target) const {
        (*this)[key].ReadTo(target);
    }

    // An asset reference: a string names another asset, loaded with Resources::Load<T> (shared);
    // an object is read as an asset of its own, in place; null gives nullptr.
    template <class T>
    std::shared_ptr<T> Ref() const;

private:
    AssetNode(std::shared_ptr<const std::string> file, const Json* json, std::string path)
        : m_File(std::move(file)), m_Json(json), m_Path(std::move(path)) {}
    std::string ChildPath(std::string_view key) const;
    std::string ElementPath(std::size_t index) const;
    std::string TypeName() const;

    std::shared_ptr<const std::string> m_File;
    const Json* m_Json;
    std::string m_Path;
};

class Resources {
public:
    // The folder of the assets (engine::Settings::AssetsFolder()).
    static std::filesystem::path Folder();
    // The file of a configuration asset: <folder>/<name>.json (the name is checked first).
    static std::filesystem::path ConfigPath(std::string_view name);
    static bool Exists(std::string_view name);

    // The parsed document of a configuration asset (not shared; read on every call).
    static nlohmann::ordered_json LoadJson(std::string_view name);
    // Parses JSON text; errors name `source` and the line and column.
    static nlohmann::ordered_json ParseJson(std::string_view text, std::string_view source);

    // A configuration asset as a shared record (see the header comment).
    template <class T>
    static std::shared_ptr<T> Load(std::string_view name);

    // An image resource (<name>.png, .jpg or .jpeg, first found) decoded into a new texture;
    // nullptr when there is none or it is no image (logged).
    static std::shared_ptr<Texture2D> LoadTexture(std::string_view name);

    // Text assets.
    static TextAsset LoadText(std::string_view name);
    static std::optional<TextAsset> TryLoadText(std::string_view name);
    static std::vector<TextAsset> LoadAllText(std::string_view folder);

    // Drops every shared asset object.
    static void ClearCache();
    static void ResetForTests() { ClearCache(); }

    // Checks a name (see the header comment); throws AssetError for a bad one.
    static void CheckName(std::string_view name);

private:
    using Reader = std::function<std::shared_ptr<void>(const AssetNode&)>;
    // The first regular file <folder>/<name><extension> of the extensions, in order (the name is checked).
    static std::optional<std::filesystem::path> FirstFile(std::string_view name,
                                                          std::initializer_list<const char*> extensions);
    static std::shared_ptr<void> LoadShared(std::type_index type, std::string_view name, const Reader& read);
};

// ---- implementation of the templates ----

template <class T>
void AssetNode::ReadTo(T& target) const {
    if constexpr (std::is_same_v<T, bool>) {
        target = AsBool();
    } else if constexpr (std::is_same_v<T, int32_t>) {
        target = AsInt();
    } else if constexpr (std::is_same_v<T, int64_t>) {
        target = AsInt64();
    } else if constexpr (std::is_same_v<T, float>) {
        target = AsFloat();
    } else if constexpr (std::is_same_v<T, double>) {
        target = AsDouble();
    } else if constexpr (std::is_same_v<T, std::string>) {
        target = AsString();
    } else if constexpr (detail::IsOptional<T>::value) {
        if (IsNull()) {
            target.reset();
        } else {
            typename T::value_type value{};
            ReadTo(value);
            target = std::move(value);
        }
    } else if constexpr (detail::IsVector<T>::value) {
        target.clear();
        if (IsNull()) return;
        const std::size_t n = Size();
        target.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            typename T::value_type value{};
            At(i).ReadTo(value);
            target.push_back(std::move(value));
        }
    } else if constexpr (detail::IsSharedPtr<T>::value) {
        target = Ref<typename T::element_type>();
    } else if constexpr (detail::HasReadValue<T>) {
        ReadValue(*this, target);
    } else if constexpr (detail::HasReadJson<T>) {
        try {
            target.ReadJson(Value(), m_Path);
        } catch (const AssetError& e) {
            // A reader of its own that names no file is named after this node's file.
            if (e.File().empty()) throw AssetError(File(), e.Field(), e.Problem());
            throw;
        } catch (const std::exception& e) {
            throw AssetError(File(), m_Path, e.what());
        }
    } else {
        try {
            nlohmann::from_json(Value(), target);
        } catch (const AssetError& e) {
            // A reader of its own that names no file is named after this node's file.
            if (e.File().empty()) throw AssetError(File(), e.Field(), e.Problem());
            throw;
        } catch (const std::exception& e) {
            throw AssetError(File(), m_Path, e.what());
        }
    }
}

template <class T>
std::shared_ptr<T> AssetNode::Ref() const {
    if (IsNull()) return nullptr;
    if (IsString()) {
        // A bad or unknown name is reported where it stands; errors inside the other file name
        // that file.
        const std::string name = AsString();
        bool exists = false;
        try {
            exists = Resources::Exists(name);
        } catch (const AssetError& e) {
            Fail(e.Problem());
        }
        if (!exists) Fail("names the asset \"" + name + "\", which does not exist");
        return Resources::Load<T>(name);
    }
    if (!IsObject()) Fail("expected an object or an asset name, got " + TypeName());
    auto value = std::make_shared<T>();
    ReadTo(*value);
    return value;
}

template <class T>
std::shared_ptr<T> Resources::Load(std::string_view name) {
    auto read = [](const AssetNode& root) -> std::shared_ptr<void> {
        auto value = std::make_shared<T>();
        root.ReadTo(*value);
        return std::static_pointer_cast<void>(value);
    };
    return std::static_pointer_cast<T>(LoadShared(std::type_index(typeid(T)), name, read));
}

}  // namespace engine
