/*
 * Fixes all kill shares at the fight start, so Next() only walks a prepared list and restarts when
 * Setup runs again.
 */
#include "balance/GoldShares.h"

#include "state/NumberConvert.h"

void GoldShares::Setup(int enemyCount, int goldPerLevelWin, float goldMultiplier) {
    m_Shares.clear();
    m_Index = 0;
    if (enemyCount <= 0) return;
    // For 3 enemies, 100 gold and multiplier 1.5, total is 150 and the shares are 51, 50, 50.
    const int total = Quenzo::NumberConvert::TruncToInt(goldMultiplier * static_cast<float>(goldPerLevelWin));
    m_Shares.assign(static_cast<std::size_t>(enemyCount), total / enemyCount);
    const int extra = goldPerLevelWin % enemyCount;
    for (int i = 0; i < extra && i < enemyCount; ++i) ++m_Shares[static_cast<std::size_t>(i)];
}

int GoldShares::Next() {
    int share = 0;
    if (!m_Shares.empty()) share = m_Shares[m_Index < m_Shares.size() ? m_Index : m_Shares.size() - 1];
    ++m_Index;
    return share;
}
