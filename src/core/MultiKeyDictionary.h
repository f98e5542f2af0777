#pragma once
// A dictionary of dictionaries: K1 -> (K2 -> V).
#include <map>

template <class K1, class K2, class V>
class MultiKeyDictionary {
public:
    // The inner dictionary of k1, created empty when absent.
    std::map<K2, V>& operator[](const K1& k1) { return m_Dict[k1]; }
    bool ContainsKey(const K1& k1, const K2& k2) const {
        auto it = m_Dict.find(k1);
        return it != m_Dict.end() && it->second.count(k2) != 0;
    }
    size_t Count() const { return m_Dict.size(); }

private:
    std::map<K1, std::map<K2, V>> m_Dict;
};
