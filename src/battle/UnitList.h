#pragma once
// An ordered list of units on the field: every unit, the allies, the enemies, the dead allies. Units
// stay in the order they were added (spawn order). A list owns one bit of each unit's list marks, so
// "is this unit still in the list" is answered without a search: the unit pass walks a snapshot and
// skips units that left the list during the pass. Entries are handles: a unit destroyed while listed
// reads as gone (null) and is skipped by the queries.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Object.h"

class BaseCharacter;

class UnitList {
public:
    using Entry = engine::Handle<BaseCharacter>;

    // `mark` is the one bit of BaseCharacter's list marks that this list keeps; every list has its own.
    explicit UnitList(uint32_t mark) : m_Mark(mark) {}
    UnitList(const UnitList&) = delete;
    UnitList& operator=(const UnitList&) = delete;

    // Appends the unit; false (nothing changes) for null or a unit already listed.
    bool Add(BaseCharacter* unit);
    // Removes the unit; false when it was not listed.
    bool Remove(BaseCharacter* unit);
    bool Contains(const BaseCharacter* unit) const;
    // Removes every unit for which `drop(unit)` holds (and every gone entry), keeping the order.
    template <class Pred>
    void RemoveIf(Pred&& drop) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < m_Items.size(); ++i) {
            BaseCharacter* u = m_Items[i].Get();
            if (!u || drop(u)) {
                if (u) Unmark(u);
                continue;
            }
            if (kept != i) m_Items[kept] = m_Items[i];
            ++kept;
        }
        m_Items.resize(kept);
    }
    void Clear();

    std::size_t size() const { return m_Items.size(); }
    bool empty() const { return m_Items.empty(); }
    // The unit at `index`, or null when it is gone.
    BaseCharacter* operator[](std::size_t index) const { return m_Items[index].Get(); }
    const std::vector<Entry>& items() const { return m_Items; }

private:
    void Unmark(BaseCharacter* unit) const;

    uint32_t m_Mark;
    std::vector<Entry> m_Items;
};
