#pragma once
// Server-time client. A request GETs serverURL; an answer whose body is a 64-bit decimal integer n
// (Unix seconds) gives the server's now: m_NowToLocal = 1970-01-01Z + n s in local time, m_Now the
// same instant in UTC. Callbacks queued while a request runs all receive its one result, in the
// order they were queued. Any failure leaves the device clock in force and reports false.
#include <memory>
#include <string>
#include <vector>

#include "services/IHttpGet.h"
#include "services/IJsonService.h"
#include "services/ITimeServer.h"

namespace Root {

class TimeServerModule : public ITimeServer {
public:
    static constexpr const char* REQUEST_URL = "https://api.quenzo-games.example/helper/get_time_utc";

    struct TimeData {
        long long unixtime = 0;
    };

    // `http` carries the request; null uses HttpGetUnavailable.
    TimeServerModule(IJsonService& json, std::shared_ptr<IHttpGet> http = nullptr);
    TimeServerModule(const TimeServerModule&) = delete;
    TimeServerModule& operator=(const TimeServerModule&) = delete;

    void RequestTimeNow(std::function<void(bool)> callback) override;
    bool IsHaveTimeNow() override { return m_IsHaveServerResult; }
    engine::DateTime GetTimeNowToLocal() override;
    engine::DateTime GetTimeNow() override;
    void SetServerURL(const std::string& url) override;

    const std::string& ServerURL() const { return serverURL; }
    bool IsRequestRunning() const { return m_RequestRunning; }

private:
    void OnAnswer(const HttpGetResult& result, double startTime);

    std::string serverURL;
    std::shared_ptr<IHttpGet> m_Http;
    bool m_IsHaveServerResult = false;
    engine::DateTime m_NowToLocal;
    engine::DateTime m_Now;
    IJsonService* m_Json;
    std::vector<std::function<void(bool)>> m_ListCallback;
    bool m_RequestRunning = false;
    // Guards the answer callback against a module destroyed while its request runs.
    std::shared_ptr<TimeServerModule*> m_Self;
};

}  // namespace Root
