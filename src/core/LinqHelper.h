#pragma once
// List queries that reuse the caller's result lists and dictionaries, so that per-frame queries
// allocate nothing once the result containers have grown. Every query walks the list by index, in
// order, re-reading its size at each step (a callback that appends to the list invalidates nothing).
//
// Each query that fills a result container clears it first. The overloads without a result container
// return a fresh one (the "no list given" form). Passing the input list itself as the result list
// works on the list in place.
#include <cstddef>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Quenzo::Linq {

namespace detail {
[[noreturn]] inline void ThrowEmpty(const char* op) {
    throw std::out_of_range(std::string(op) +
                            ": index was out of range; the list is empty (must be non-negative and less "
                            "than the size of the collection)");
}
}  // namespace detail

// Items that pass `pred`, in order.
template <class T, class Pred>
std::vector<T>& Where(const std::vector<T>& items, std::vector<T>& results, Pred&& pred) {
    if (&items == &results) {
        // In place: keep the passing items, in order, calling the predicate once per item in order.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < results.size(); ++i) {
            if (std::invoke(pred, std::as_const(results[i]))) {
                if (kept != i) results[kept] = std::move(results[i]);
                ++kept;
            }
        }
        results.erase(results.begin() + static_cast<std::ptrdiff_t>(kept), results.end());
        return results;
    }
    results.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (std::invoke(pred, items[i])) results.push_back(items[i]);
    }
    return results;
}
template <class T, class Pred>
std::vector<T> Where(const std::vector<T>& items, Pred&& pred) {
    std::vector<T> results;
    Where(items, results, std::forward<Pred>(pred));
    return results;
}

// `map` applied to every item, in order.
template <class T, class R, class F>
std::vector<R>& Select(const std::vector<T>& items, std::vector<R>& results, F&& map) {
    if constexpr (std::is_same_v<T, R>) {
        if (&items == &results) {
            for (std::size_t i = 0; i < results.size(); ++i) {
                R mapped = std::invoke(map, std::as_const(results[i]));
                results[i] = std::move(mapped);
            }
            return results;
        }
    }
    results.clear();
    for (std::size_t i = 0; i < items.size(); ++i) results.push_back(std::invoke(map, items[i]));
    return results;
}
template <class T, class F>
auto Select(const std::vector<T>& items, F&& map) {
    using R = std::decay_t<std::invoke_result_t<F&, const T&>>;
    std::vector<R> results;
    Select(items, results, std::forward<F>(map));
    return results;
}

// The whole sequence, in order, into `results`.
template <class Range, class T>
std::vector<T>& ToList(const Range& sequence, std::vector<T>& results) {
    if constexpr (std::is_same_v<Range, std::vector<T>>) {
        if (&sequence == &results) return results;
    }
    results.clear();
    for (const auto& item : sequence) results.push_back(item);
    return results;
}
template <class Range>
auto ToList(const Range& sequence) {
    std::vector<std::decay_t<decltype(*std::begin(sequence))>> results;
    ToList(sequence, results);
    return results;
}

// Every item under key(item). A repeated key throws std::invalid_argument; the items before it
// stay in the dictionary. Works with any map that has clear() and emplace(key, value).
template <class T, class Map, class KeyF>
Map& ToDictionary(const std::vector<T>& items, Map& dictionary, KeyF&& key) {
    dictionary.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!dictionary.emplace(std::invoke(key, items[i]), items[i]).second) {
            throw std::invalid_argument("ToDictionary: an item with the same key has already been added (item " +
                                        std::to_string(i) + ")");
        }
    }
    return dictionary;
}
template <class Map, class T, class KeyF>
Map ToDictionary(const std::vector<T>& items, KeyF&& key) {
    Map dictionary;
    ToDictionary(items, dictionary, std::forward<KeyF>(key));
    return dictionary;
}

// The first item that passes, or a value-initialised T (nullptr for pointer lists).
template <class T, class Pred>
T Find(const std::vector<T>& items, Pred&& pred) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (std::invoke(pred, items[i])) return items[i];
    }
    return T{};
}

// Index of the first item that passes, or -1.
template <class T, class Pred>
int FindIndex(const std::vector<T>& items, Pred&& pred) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (std::invoke(pred, items[i])) return static_cast<int>(i);
    }
    return -1;
}

template <class T, class Pred>
bool Any(const std::vector<T>& items, Pred&& pred) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (std::invoke(pred, items[i])) return true;
    }
    return false;
}

template <class T, class Pred>
bool All(const std::vector<T>& items, Pred&& pred) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!std::invoke(pred, items[i])) return false;
    }
    return true;
}

// Item 0 / the last item; std::out_of_range on an empty list.
template <class T>
T& First(std::vector<T>& items) {
    if (items.empty()) detail::ThrowEmpty("First");
    return items[0];
}
template <class T>
const T& First(const std::vector<T>& items) {
    if (items.empty()) detail::ThrowEmpty("First");
    return items[0];
}
template <class T>
T& Last(std::vector<T>& items) {
    if (items.empty()) detail::ThrowEmpty("Last");
    return items[items.size() - 1];
}
template <class T>
const T& Last(const std::vector<T>& items) {
    if (items.empty()) detail::ThrowEmpty("Last");
    return items[items.size() - 1];
}

// The largest / smallest key (int or float), starting from the key of item 0; std::out_of_range on
// an empty list. A later key replaces the current one only when strictly greater / smaller.
template <class T, class KeyF>
auto Max(const std::vector<T>& items, KeyF&& key) {
    using K = std::decay_t<std::invoke_result_t<KeyF&, const T&>>;
    static_assert(std::is_arithmetic_v<K>, "Max takes an int or float key");
    if (items.empty()) detail::ThrowEmpty("Max");
    K best = std::invoke(key, items[0]);
    for (std::size_t i = 1; i < items.size(); ++i) {
        K k = std::invoke(key, items[i]);
        if (k > best) best = k;
    }
    return best;
}
template <class T, class KeyF>
auto Min(const std::vector<T>& items, KeyF&& key) {
    using K = std::decay_t<std::invoke_result_t<KeyF&, const T&>>;
    static_assert(std::is_arithmetic_v<K>, "Min takes an int or float key");
    if (items.empty()) detail::ThrowEmpty("Min");
    K best = std::invoke(key, items[0]);
    for (std::size_t i = 1; i < items.size(); ++i) {
        K k = std::invoke(key, items[i]);
        if (k < best) best = k;
    }
    return best;
}

// Sum of the float keys in list order; 0 for an empty list.
template <class T, class KeyF>
float Sum(const std::vector<T>& items, KeyF&& key) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < items.size(); ++i) sum += static_cast<float>(std::invoke(key, items[i]));
    return sum;
}

// `seed` folded through every item in order: seed = accumulate(seed, item).
template <class T, class Acc, class F>
Acc Aggregate(const std::vector<T>& items, Acc seed, F&& accumulate) {
    for (std::size_t i = 0; i < items.size(); ++i) seed = std::invoke(accumulate, std::move(seed), items[i]);
    return seed;
}

template <class T, class F>
void Foreach(std::vector<T>& items, F&& action) {
    for (std::size_t i = 0; i < items.size(); ++i) std::invoke(action, items[i]);
}
template <class T, class F>
void Foreach(const std::vector<T>& items, F&& action) {
    for (std::size_t i = 0; i < items.size(); ++i) std::invoke(action, items[i]);
}

// Sorts the list itself ascending by a float key and returns it. For each position i, every later
// item whose key is strictly smaller than the current key at i is swapped into i. Not stable: keys
// [1a, 3, 1b, 0] give [0, 1b, 1a, 3]. Keys are recomputed at every comparison.
template <class T, class KeyF>
std::vector<T>& OrderBy(std::vector<T>& items, KeyF&& key) {
    using std::swap;
    for (std::size_t i = 0; i < items.size(); ++i) {
        float k = static_cast<float>(std::invoke(key, std::as_const(items[i])));
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            float kj = static_cast<float>(std::invoke(key, std::as_const(items[j])));
            if (k > kj) {
                swap(items[i], items[j]);
                k = kj;
            }
        }
    }
    return items;
}

}  // namespace Quenzo::Linq
