#pragma once
// The request behind the server-time and IP-location modules: one GET whose answer arrives
// later, on the main thread. The HTTP layer provides the real one; tests give a fake.
#include <functional>
#include <string>

namespace Root {

struct HttpGetResult {
    // True for a transfer that completed with a success status.
    bool ok = false;
    // The transport or HTTP error when not ok (never holds a URL query).
    std::string error;
    std::string body;
};

class IHttpGet {
public:
    using Callback = std::function<void(const HttpGetResult&)>;
    virtual ~IHttpGet() = default;
    // Starts the request; `done` runs exactly once, never inside this call.
    virtual void Get(const std::string& url, Callback done) = 0;
};

// Stands in until a network client is given: every request fails, answered through the
// main-thread action queue.
class HttpGetUnavailable : public IHttpGet {
public:
    void Get(const std::string& url, Callback done) override;
};

}  // namespace Root
