#pragma once
// The fixed gold a battle pays per kill: goldPerLevelWin (G) split over the n enemies at the fight
// start. Each share is trunc(m x G) / n (integer division), m the gold talent's multiplier, and the
// first G mod n shares get one more (the remainder is taken of G, not of m x G). Kills beyond n (a
// captured neutral) are paid the last share again; with no share at all a kill pays 0.
#include <cstddef>
#include <vector>

class GoldShares {
public:
    void Setup(int enemyCount, int goldPerLevelWin, float goldMultiplier);
    // The next share (the last one once past the end, 0 when there is none); the index advances.
    int Next();
    const std::vector<int>& shares() const { return m_Shares; }
    std::size_t index() const { return m_Index; }

private:
    std::vector<int> m_Shares;
    std::size_t m_Index = 0;
};
