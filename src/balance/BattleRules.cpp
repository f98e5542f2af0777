/*
 * Pure arithmetic behind a battle's end: each function works on its arguments alone and keeps no
 * state, so call order is free. The revive check and the dispatch band share one zero-guarded
 * division, so a side that started empty counts as a share of 0.
 */
#include "balance/BattleRules.h"

float BattleRules::Ratio(float part, float whole) { return whole == 0.0f ? 0.0f : part / whole; }

bool BattleRules::ShouldOfferRevive(const ReviveInputs& in) {
    if (!in.isHaveReviveUnit || in.haveAlreadyRevive || in.isFightPvp) return false;
    if (in.deadAllyCount < in.minAllyUnitNeedToRevive) return false;
    // 3 enemies left of 12 give 300 / 12 = 25, which still passes a threshold of 25 because the
    // comparison is inclusive.
    const float remain = Ratio(static_cast<float>(in.enemyCount) * 100.0f, static_cast<float>(in.enemyCountAtStart));
    return remain <= static_cast<float>(in.revivePercentEnemyUnitRemain);
}

int BattleRules::UnitsToRevive(int allyCountAtStart, int reviveUnitPercentage) {
    // The division drops the fraction, so 7 allies at 50 give 3.
    return allyCountAtStart * reviveUnitPercentage / 100;
}

float BattleRules::LevelOffsetGain(float ratio, int playedLevelCount, bool lastTwoPlayedOnce) {
    if (ratio >= 0.8f) return 1.0f;
    if (ratio >= 0.5f) return 0.5f;
    if (playedLevelCount >= 3 && lastTwoPlayedOnce) return 1.0f;
    return 0.0f;
}

int BattleRules::GetNextLevelShowRating(int currentLevel) {
    if (currentLevel < 0) return 0;
    // A level already on a multiple moves to the next one: 29 gives 30, 30 gives 60.
    return (currentLevel / kNextLevelShow + 1) * kNextLevelShow;
}

bool BattleRules::ShouldShowRating(bool isWin, int popupRateUsType, int countShow, int nextShow, bool rated, int level) {
    if (!isWin || popupRateUsType == 0) return false;
    return countShow < 3 && !rated && nextShow == level;
}

BattleRules::SendBand BattleRules::GetSendBand(int arrived, int total) {
    const float r = Ratio(static_cast<float>(arrived), static_cast<float>(total));
    if (r < 0.3f) return SendBand::VeryLow;
    if (r < 0.5f) return SendBand::Low;
    if (r < 0.7f) return SendBand::Medium;
    if (r < 0.9f) return SendBand::High;
    return SendBand::VeryHigh;
}
