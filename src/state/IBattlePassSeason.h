#pragma once
// Where the battle pass's current season number comes from. The battle pass controller implements
// it; until one is installed, CalendarBattlePassSeason counts the seasons on the device's clock.
#include <memory>

class IBattlePassSeason {
public:
    virtual ~IBattlePassSeason() = default;
    virtual int CurrentSeason() = 0;
};

// Seasons of 12 days from 2020-03-17 00:00 device local time, the first being season 1:
// (whole days since the start, truncated) / 12 + 1.
class CalendarBattlePassSeason : public IBattlePassSeason {
public:
    static constexpr int kSeasonTotalDays = 12;
    int CurrentSeason() override;
};
