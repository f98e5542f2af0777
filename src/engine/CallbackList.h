#pragma once
// An ordered list of callbacks that is walked in place: a walk copies no callback, so a steady
// walk allocates nothing. Callbacks may change the list while it is walked:
//   - one added during a walk waits aside and joins when the outermost walk ends (no entry moves
//     while it may be running); the next walk is the first to call it;
//   - one removed during a walk is marked, not called again, and dropped when the outermost walk
//     ends, so a callback that removes itself (or clears the list) finishes on intact captures.
// Walks may nest (a callback that raises its own event); each one calls every live entry once.
// Lower orders come first; equal orders keep the order of adding. Empty callbacks are not kept.
// A list must outlive its walks.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class Sig>
class CallbackList {
public:
    using Callback = std::function<Sig>;
    using Id = uint64_t;

    CallbackList() = default;
    // A copy holds the live callbacks (those waiting to join included) and the same ids.
    CallbackList(const CallbackList& other) : m_NextId(other.m_NextId) {
        other.ForEachLive([this](const Entry& e) { Insert(e); });
    }
    CallbackList& operator=(const CallbackList& other) {
        if (this != &other) *this = CallbackList(other);
        return *this;
    }
    CallbackList(CallbackList&& other) noexcept = default;
    CallbackList& operator=(CallbackList&& other) noexcept = default;

    // Returns the id for Remove (also for an empty callback, which is not kept).
    Id Add(Callback callback, int order = 0) {
        const Id id = ++m_NextId;
        if (!callback) return id;
        Entry e{id, order, false, std::move(callback)};
        if (m_Depth > 0)
            m_Joining.push_back(std::move(e));
        else
            Insert(std::move(e));
        return id;
    }

    void Remove(Id id) {
        for (auto it = m_Joining.begin(); it != m_Joining.end(); ++it)
            if (it->id == id) {
                Callback gone = std::move(it->fn);  // destroyed after the erase: it may call back in
                m_Joining.erase(it);
                return;
            }
        for (size_t i = 0; i < m_Entries.size(); ++i) {
            Entry& e = m_Entries[i];
            if (e.id != id || e.removed) continue;
            if (m_Depth > 0) {
                e.removed = true;
                m_Dirty = true;
                return;
            }
            Callback gone = std::move(e.fn);
            m_Entries.erase(m_Entries.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }

    void Clear() {
        std::vector<Entry> joining;
        joining.swap(m_Joining);
        if (m_Depth > 0) {
            for (Entry& e : m_Entries) e.removed = true;
            m_Dirty = !m_Entries.empty();
            return;
        }
        std::vector<Entry> entries;
        entries.swap(m_Entries);
    }

    // Live callbacks, those waiting to join included.
    size_t Count() const {
        size_t n = 0;
        ForEachLive([&n](const Entry&) { ++n; });
        return n;
    }
    bool Empty() const { return Count() == 0; }

    // Calls visit(callback) for every live entry.
    template <class Visit>
    void Walk(Visit&& visit) {
        WalkRange(0, m_Entries.size(), visit);
    }

    // As Walk, for the entries of one order only.
    template <class Visit>
    void WalkOrder(int order, Visit&& visit) {
        auto first = std::lower_bound(m_Entries.begin(), m_Entries.end(), order,
                                      [](const Entry& e, int o) { return e.order < o; });
        auto last = std::upper_bound(first, m_Entries.end(), order, [](int o, const Entry& e) { return o < e.order; });
        WalkRange(static_cast<size_t>(first - m_Entries.begin()), static_cast<size_t>(last - m_Entries.begin()), visit);
    }

private:
    struct Entry {
        Id id = 0;
        int order = 0;
        bool removed = false;
        Callback fn;
    };

    // Ends the walk's depth even when a visit throws.
    struct WalkScope {
        CallbackList& list;
        explicit WalkScope(CallbackList& l) : list(l) { ++list.m_Depth; }
        ~WalkScope() {
            if (--list.m_Depth == 0) list.Settle();
        }
    };

    template <class Visit>
    void WalkRange(size_t first, size_t last, Visit& visit) {
        WalkScope scope(*this);
        // Entries neither move nor grow during a walk: indices stay valid.
        for (size_t i = first; i < last; ++i)
            if (!m_Entries[i].removed) visit(m_Entries[i].fn);
    }

    template <class F>
    void ForEachLive(F&& f) const {
        for (const Entry& e : m_Entries)
            if (!e.removed) f(e);
        for (const Entry& e : m_Joining) f(e);
    }

    void Insert(Entry e) {
        auto at = std::upper_bound(m_Entries.begin(), m_Entries.end(), e.order,
                                   [](int o, const Entry& x) { return o < x.order; });
        m_Entries.insert(at, std::move(e));
    }

    // After the outermost walk: drops the removed entries and lets the waiting ones join. The
    // dropped callbacks are destroyed last, with the list consistent, since their destructors may
    // call back into it; what they add or remove is settled by the next round.
    void Settle() {
        while (m_Dirty || !m_Joining.empty()) {
            std::vector<Callback> dropped;
            if (m_Dirty) {
                m_Dirty = false;
                for (Entry& e : m_Entries)
                    if (e.removed) dropped.push_back(std::move(e.fn));
                std::erase_if(m_Entries, [](const Entry& e) { return e.removed; });
            }
            std::vector<Entry> joining;
            joining.swap(m_Joining);
            for (Entry& e : joining) Insert(std::move(e));
        }
    }

    std::vector<Entry> m_Entries;  // sorted by order, then by adding
    std::vector<Entry> m_Joining;  // added during a walk
    Id m_NextId = 0;
    int m_Depth = 0;
    bool m_Dirty = false;
};

}  // namespace engine
