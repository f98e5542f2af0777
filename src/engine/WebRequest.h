#pragma once
// Web requests over libcurl. Requests run on one long-lived worker thread (several transfers at
// once through a multi handle); the caller never blocks. Each completion is posted to the
// main-thread action queue (MainThreadQueue) and runs when the player loop drains it, so a
// completion never runs on the worker thread.
//
// Safety rules, applied to every request:
// - https always checks the certificate and the host name;
// - plain http is allowed only to loopback hosts (127.0.0.0/8, localhost, [::1]); any other
//   http URL, any other scheme and any malformed URL fail at once, without network traffic,
//   with an error delivered through the completion like any other failure;
// - redirects are not followed (a 3xx answer is delivered as it is, with ok = false);
// - answer bodies are capped (8 MiB by default);
// - URLs with their query, bodies and header values are never written to the log; the facility
//   logs only RedactUrl(url), and callers should do the same.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/UrlEncode.h"
#include "engine/WebResponse.h"

namespace engine {

enum class WebMethod { Get, Post, Put };

// One request header. The value is never logged.
struct WebHeader {
    std::string name;
    std::string value;
};

struct WebRequestOptions {
    static constexpr std::chrono::milliseconds kDefaultTimeout{10000};
    static constexpr std::size_t kDefaultMaxResponseBytes = std::size_t{8} * 1024 * 1024;

    std::vector<WebHeader> headers;
    // Whole-transfer limit. Zero or negative means the default.
    std::chrono::milliseconds timeout = kDefaultTimeout;
    // Limit for connecting (and the TLS handshake); never longer than `timeout`. Zero or
    // negative means the default.
    std::chrono::milliseconds connectTimeout = kDefaultTimeout;
    // A larger answer body fails the request with a transport error. Zero means the default.
    std::size_t maxResponseBytes = kDefaultMaxResponseBytes;
};

// Identifies a started request for Cancel. Never 0 for a started request; ids are not reused.
using WebRequestId = std::uint64_t;

class WebRequest {
public:
    using Completion = std::function<void(const WebResponse&)>;
    using FormFields = std::vector<std::pair<std::string, std::string>>;

    // Any thread may start a request; the completion runs on the main thread (MainThreadQueue).
    // A completion may be empty (fire and forget).
    static WebRequestId Get(const std::string& url, Completion completion, const WebRequestOptions& options = {});
    // POST with a JSON body (Content-Type: application/json unless a header gives another).
    static WebRequestId PostJson(const std::string& url, std::string json, Completion completion,
                                 const WebRequestOptions& options = {});
    // POST of form fields as application/x-www-form-urlencoded; names and values are encoded
    // with UrlEncode and joined in the given order.
    static WebRequestId PostForm(const std::string& url, const FormFields& fields, Completion completion,
                                 const WebRequestOptions& options = {});
    // PUT with a JSON body.
    static WebRequestId PutJson(const std::string& url, std::string json, Completion completion,
                                const WebRequestOptions& options = {});
    // The general form behind the four above. An empty content type sends none.
    static WebRequestId Send(WebMethod method, const std::string& url, std::string body, const std::string& contentType,
                             Completion completion, const WebRequestOptions& options = {});

    // Stops a request and drops its completion, even when the answer is already queued on the
    // main thread. Unknown or finished ids are ignored.
    static void Cancel(WebRequestId id);

    // Requests started and not yet finished by the worker (their completions not yet posted).
    static std::size_t InFlight();

    // scheme://host[:port]/path of a URL: without user name and password, query and fragment,
    // control characters escaped. The only form of a URL that may go to the log.
    static std::string RedactUrl(std::string_view url);

    // Stops the worker: transfers are aborted, queued requests and undelivered completions are
    // dropped, the thread is joined. Later requests fail at once with an error. Runs by itself
    // when the process exits.
    static void Shutdown();

    // Tests: waits until no request is in flight (then MainThreadQueue::Drain runs the
    // completions). Returns false when the time ran out first.
    static bool WaitIdleForTests(std::chrono::milliseconds timeout);
    // Tests: cancels every request (in flight, queued, or with an undelivered completion), waits
    // for the worker to let go of them, and allows requests again after a Shutdown.
    static void ResetForTests();
};

}  // namespace engine
