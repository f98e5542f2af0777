/*
 * Fetches the current time from a server and keeps the last good answer in local and UTC form.
 * RequestTimeNow queues callbacks and starts at most one request at a time; OnAnswer parses the
 * body, stores the result and then empties the queue. The getters choose between the stored time
 * and the device clock by m_IsHaveServerResult.
 */
#include "services/TimeServerModule.h"

#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/WebRequest.h"

namespace Root {
namespace {
// Without a running engine the clock reads 0; the value serves only the duration in the log.
double GameTimeNow() { return engine::Runtime::Current() ? engine::Time::timeAsDouble() : 0.0; }

// Limits logged bodies: 256 bytes pass whole, while 300 bytes become the first 256 plus "...".
std::string Shortened(const std::string& text) {
    constexpr size_t kMax = 256;
    return text.size() <= kMax ? text : text.substr(0, kMax) + "...";
}
}  // namespace

TimeServerModule::TimeServerModule(IJsonService& json, std::shared_ptr<IHttpGet> http)
    : serverURL(REQUEST_URL),
      m_Http(http ? std::move(http) : std::make_shared<HttpGetUnavailable>()),
      m_Json(&json),
      m_Self(std::make_shared<TimeServerModule*>(this)) {}

void TimeServerModule::SetServerURL(const std::string& url) {
    serverURL = url;
    engine::Log::Info("Set server url:" + engine::WebRequest::RedactUrl(url));
}

void TimeServerModule::RequestTimeNow(std::function<void(bool)> callback) {
    // Queued before the running check, so a caller that arrives during a request still gets its
    // result.
    m_ListCallback.push_back(std::move(callback));
    if (m_RequestRunning) return;
    // Cleared at the start, so the getters use the device clock until the new answer arrives, even
    // after an earlier success.
    m_IsHaveServerResult = false;
    // Set before Get, because an answer delivered inside that call clears it and must not be
    // followed by a late set.
    m_RequestRunning = true;
    const double start = GameTimeNow();
    std::weak_ptr<TimeServerModule*> self = m_Self;
    m_Http->Get(serverURL, [self, start](const HttpGetResult& result) {
        if (auto alive = self.lock()) (*alive)->OnAnswer(result, start);
    });
}

void TimeServerModule::OnAnswer(const HttpGetResult& result, double startTime) {
    engine::Log::Info("time run:" + engine::NumberText::ToString(GameTimeNow() - startTime));
    bool ok = false;
    if (!result.ok) {
        engine::Log::Info("Error get time server: " + result.error);
    } else {
        engine::Log::Info("TimeServer: " + Shortened(result.body));
        int64_t seconds = 0;
        if (engine::NumberText::TryParse(result.body, seconds)) {
            m_NowToLocal = engine::DateTime::FromUnixSeconds(seconds).ToLocalTime();
            m_Now = m_NowToLocal.ToUniversalTime();
            engine::Log::Info("Time Server now:" + m_Now.ToString());
            engine::Log::Info("Time Server to Local now:" + m_NowToLocal.ToString());
            m_IsHaveServerResult = true;
            ok = true;
        } else {
            engine::Log::Info("error to long");
        }
    }
    std::vector<std::function<void(bool)>> callbacks;
    // The list is emptied and the running flag cleared before any callback runs. A callback may
    // then call RequestTimeNow: it starts a fresh request with its own list and does not disturb
    // this loop.
    callbacks.swap(m_ListCallback);
    m_RequestRunning = false;
    for (auto& callback : callbacks)
        if (callback) engine::Runtime::Guard("server time callback", [&] { callback(ok); });
}

engine::DateTime TimeServerModule::GetTimeNowToLocal() {
    return m_IsHaveServerResult ? m_NowToLocal : engine::DateTime::Now();
}

engine::DateTime TimeServerModule::GetTimeNow() { return m_IsHaveServerResult ? m_Now : engine::DateTime::Now(); }

}  // namespace Root
