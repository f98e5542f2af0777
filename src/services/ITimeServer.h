#pragma once
// Server time: one request for the current time, its result kept until the next request.
// Without a result every read returns the device's local current time.
#include <functional>
#include <string>

#include "engine/DateTime.h"

namespace Root {

class ITimeServer {
public:
    virtual ~ITimeServer() = default;
    virtual void RequestTimeNow(std::function<void(bool)> callback) = 0;
    virtual bool IsHaveTimeNow() = 0;
    virtual engine::DateTime GetTimeNowToLocal() = 0;
    virtual engine::DateTime GetTimeNow() = 0;
    virtual void SetServerURL(const std::string& url) = 0;
};

}  // namespace Root
