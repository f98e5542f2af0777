#pragma once
// A dictionary that enumerates in insertion order, as the game's dictionaries do (their order shows
// in saved JSON and in the order of class and talent tables). Replacing the value of a key keeps its
// place; removing a key keeps the order of the others.
//
// Add of a key already present throws DuplicateKeyError; At of a missing key throws KeyNotFoundError
// (both name the key). Lookups are logarithmic; values stay where they are until the dictionary
// changes size (hold shared pointers as values where holders must outlive changes).
#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Quenzo {

class DuplicateKeyError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class KeyNotFoundError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

namespace detail {
template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::is_enum_v<K>)
        return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<K>>(key)));
    else if constexpr (std::is_arithmetic_v<K>)
        return std::to_string(key);
    else if constexpr (std::is_convertible_v<const K&, std::string>)
        return std::string(key);
    else
        return "?";
}
}  // namespace detail

template <class K, class V>
class OrderedDictionary {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    std::size_t Count() const { return m_Entries.size(); }
    bool Empty() const { return m_Entries.empty(); }
    bool ContainsKey(const K& key) const { return m_Index.count(key) != 0; }

    // Appends; a key that is already present is an error.
    V& Add(const K& key, V value) {
        if (ContainsKey(key))
            throw DuplicateKeyError("An item with the same key has already been added. Key: " + detail::KeyText(key));
        m_Index.emplace(key, m_Entries.size());
        m_Entries.emplace_back(key, std::move(value));
        return m_Entries.back().second;
    }
    // Replaces the value of a present key in place, or appends.
    V& Set(const K& key, V value) {
        if (V* v = Find(key)) {
            *v = std::move(value);
            return *v;
        }
        return Add(key, std::move(value));
    }
    // The value of a present key, or a default value appended for it.
    V& operator[](const K& key) {
        if (V* v = Find(key)) return *v;
        return Add(key, V{});
    }

    V* Find(const K& key) {
        auto it = m_Index.find(key);
        return it == m_Index.end() ? nullptr : &m_Entries[it->second].second;
    }
    const V* Find(const K& key) const {
        auto it = m_Index.find(key);
        return it == m_Index.end() ? nullptr : &m_Entries[it->second].second;
    }
    bool TryGetValue(const K& key, V& out) const {
        if (const V* v = Find(key)) {
            out = *v;
            return true;
        }
        return false;
    }
    V& At(const K& key) {
        if (V* v = Find(key)) return *v;
        throw KeyNotFoundError("The given key was not present in the dictionary. Key: " + detail::KeyText(key));
    }
    const V& At(const K& key) const {
        if (const V* v = Find(key)) return *v;
        throw KeyNotFoundError("The given key was not present in the dictionary. Key: " + detail::KeyText(key));
    }

    bool Remove(const K& key) {
        auto it = m_Index.find(key);
        if (it == m_Index.end()) return false;
        m_Entries.erase(m_Entries.begin() + static_cast<std::ptrdiff_t>(it->second));
        Reindex();
        return true;
    }
    void Clear() {
        m_Entries.clear();
        m_Index.clear();
    }

    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(m_Entries.size());
        for (const auto& e : m_Entries) keys.push_back(e.first);
        return keys;
    }

    iterator begin() { return m_Entries.begin(); }
    iterator end() { return m_Entries.end(); }
    const_iterator begin() const { return m_Entries.begin(); }
    const_iterator end() const { return m_Entries.end(); }

    bool operator==(const OrderedDictionary& other) const { return m_Entries == other.m_Entries; }

private:
    void Reindex() {
        m_Index.clear();
        for (std::size_t i = 0; i < m_Entries.size(); ++i) m_Index.emplace(m_Entries[i].first, i);
    }

    std::vector<value_type> m_Entries;
    std::map<K, std::size_t> m_Index;
};

}  // namespace Quenzo
