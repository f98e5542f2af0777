/*
 * Folds bytes into a running 64-bit hash, where the order of the calls matters. Value feeds an
 * object's raw memory, padding and byte order included; Text adds no length, so "ab" then "c"
 * hashes like "abc".
 */
#pragma once
// FNV-1a, 64 bits: the state hashes of the headless battle runs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

class Fnv1a {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            m_Hash ^= p[i];
            m_Hash *= 1099511628211ull;
        }
    }
    template <class T>
    void Value(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        Bytes(&v, sizeof v);
    }
    void Text(const std::string& s) { Bytes(s.data(), s.size()); }
    uint64_t hash() const { return m_Hash; }

private:
    uint64_t m_Hash = 14695981039346656037ull;
};
