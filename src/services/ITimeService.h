#pragma once
// Seconds-to-text formatter: "hh:mm:ss" or "hh : mm : ss".
#include <string>

namespace Root {

class ITimeService {
public:
    virtual ~ITimeService() = default;
    virtual void SetTotalSeconds(int seconds) = 0;
    virtual int GetSeconds() = 0;
    virtual int GetMinutes() = 0;
    virtual int GetHours() = 0;
    virtual std::string GetTimeString(bool withSpace) = 0;
};

}  // namespace Root
