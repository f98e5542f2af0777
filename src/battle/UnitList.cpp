/*
 * Keeps two records of membership in step: the ordered entries and this list's bit on each unit.
 * Add and Remove consult the bit first, so duplicates and strangers cost no search.
 */
#include "battle/UnitList.h"

#include <algorithm>

#include "battle/BaseCharacter.h"

bool UnitList::Add(BaseCharacter* unit) {
    if (!unit || Contains(unit)) return false;
    unit->m_ListMarks |= m_Mark;
    m_Items.emplace_back(unit);
    return true;
}

bool UnitList::Remove(BaseCharacter* unit) {
    if (!Contains(unit)) return false;
    auto it = std::find_if(m_Items.begin(), m_Items.end(), [unit](const Entry& e) { return e.Get() == unit; });
    if (it != m_Items.end()) m_Items.erase(it);
    Unmark(unit);
    return true;
}

bool UnitList::Contains(const BaseCharacter* unit) const { return unit && (unit->m_ListMarks & m_Mark) != 0; }

void UnitList::Unmark(BaseCharacter* unit) const { unit->m_ListMarks &= ~m_Mark; }

void UnitList::Clear() {
    // A gone entry has no unit left to unmark, so it is simply dropped.
    for (const auto& e : m_Items)
        if (BaseCharacter* u = e.Get()) Unmark(u);
    m_Items.clear();
}
