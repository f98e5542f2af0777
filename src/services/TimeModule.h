#pragma once
// Splits a count of seconds into hours, minutes and seconds (integer division) and writes them
// with at least two digits each: 3725 gives "01:02:05", or "01 : 02 : 05" with spaces.
// A negative count keeps the signs of C++ integer division ("-1" seconds gives "00:00:-01").
#include <cstdint>
#include <string>

#include "services/ITimeService.h"

namespace Root {

class TimeModule : public ITimeService {
public:
    TimeModule();

    void SetTotalSeconds(int seconds) override;
    int GetSeconds() override { return seconds; }
    int GetMinutes() override { return minutes; }
    int GetHours() override { return hours; }
    std::string GetTimeString(bool withSpace) override;

    int64_t totalSeconds = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    std::string format;
    std::string split;
    std::string split2;
};

}  // namespace Root
