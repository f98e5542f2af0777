#pragma once
// The numbers of a battle's end that need no scene: the survivor ratio, the revive offer, the
// level-offset gain, the rating prompt's schedule and the dispatch verdict's band.
class BattleRules {
public:
    // part / whole in single precision; 0 (not NaN or infinite) when whole is 0: a battle that
    // started with no unit (or no hit points) on a side.
    static float Ratio(float part, float whole);

    // The revive popup is offered when the flag is on, it was not offered in this battle, the
    // battle is not PvP, the revive pool holds at least the minimum and the enemies left are at
    // most the threshold in percent of those at the start (0 % when the battle started without
    // enemies).
    struct ReviveInputs {
        bool isHaveReviveUnit = false;
        bool haveAlreadyRevive = false;
        bool isFightPvp = false;
        int deadAllyCount = 0;
        int minAllyUnitNeedToRevive = 0;
        int enemyCount = 0;
        int enemyCountAtStart = 0;
        int revivePercentEnemyUnitRemain = 0;
    };
    static bool ShouldOfferRevive(const ReviveInputs& in);
    // Allies a revive brings back: numberAllyBeginMatch x reviveUnitPercentage / 100 (integers).
    static int UnitsToRevive(int allyCountAtStart, int reviveUnitPercentage);

    // The level offset gained by a finished level with survivor ratio `ratio`: 1 from 0.8, 0.5 from
    // 0.5, else 1 when the play statistics hold at least 3 levels and the last two were each played
    // once (consecutive wins), else 0.
    static float LevelOffsetGain(float ratio, int playedLevelCount, bool lastTwoPlayedOnce);

    // The rating prompt: the smallest multiple of 30 above the level index.
    static constexpr int kNextLevelShow = 30;
    static int GetNextLevelShowRating(int currentLevel);
    // Shown after a win, with the prompt on (popupRateUsType not 0), shown fewer than 3 times, not
    // rated, when the scheduled level index is the (already raised) level.
    static bool ShouldShowRating(bool isWin, int popupRateUsType, int countShow, int nextShow, bool rated, int level);

    // The dispatch verdict: the share of the starting army that reached the battle area.
    enum class SendBand { VeryLow, Low, Medium, High, VeryHigh };
    static SendBand GetSendBand(int arrived, int total);
};
