/*
 * Divides the idle enemies into deaths and lives, then steers each waiting unit by what is left.
 * The budget feeds the choice of mode, and the per-frame check may swap that mode. Only Spend
 * changes the counts, so it has to receive the mode the step returned, not the one first chosen.
 */
#include "balance/EnemyDispatchRules.h"

#include <algorithm>
#include <cmath>

#include "state/NumberConvert.h"

int EnemyDispatchRules::WaveSize(float numEnemy, int idleCount) {
    const float count = std::min(numEnemy, static_cast<float>(idleCount));
    // Written as a negated test so that NaN, which fails every comparison, also ends here.
    if (!(count > 0.0f)) return 0;
    return std::min(idleCount, Quenzo::NumberConvert::SaturateToInt(std::ceil(count)));
}

EnemyDispatchRules::Budget EnemyDispatchRules::AiBudget(float powerEnemyAI, int idleCount) {
    Budget b;
    const float power = std::clamp(powerEnemyAI, 0.0f, 100.0f);
    // Power 75 with 10 idle gives 2.5, cut to 2 deaths; the remainder goes to lives, so both
    // always add up to idleCount.
    b.maxDead = Quenzo::NumberConvert::TruncToInt((1.0f - power / 100.0f) * static_cast<float>(idleCount));
    b.maxLive = idleCount - b.maxDead;
    return b;
}

EnemyDispatchRules::Mode EnemyDispatchRules::ChooseMode(const Budget& budget, bool drawPerfectMove) {
    if (budget.maxDead <= 0) return Mode::PerfectMove;
    if (budget.maxLive <= 0) return Mode::PerfectDead;
    return drawPerfectMove ? Mode::PerfectMove : Mode::PerfectDead;
}

EnemyDispatchRules::Step EnemyDispatchRules::Check(Mode mode, const Budget& budget, bool flank, bool centre) {
    const bool move = mode == Mode::PerfectMove;
    const bool right = !(move && flank) && !(!move && !centre);
    if (right) return {true, mode};
    if (budget.maxLive >= 1 && !flank && !centre && !move) return {true, Mode::PerfectMove};
    if (budget.maxDead >= 1 && move && flank) return {true, Mode::PerfectDead};
    return {false, mode};
}

void EnemyDispatchRules::Spend(Budget& budget, Mode mode) {
    if (mode == Mode::PerfectDead)
        --budget.maxDead;
    else
        --budget.maxLive;
}
