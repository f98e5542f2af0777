/*
 * Sends HTTP requests through libcurl on a single worker thread and hands the answers back on the
 * main thread. A request is checked on the caller's thread, queued as a Job, turned into a
 * Transfer by the worker and run in libcurl's multi handle. Its completion waits in a table under
 * the request's id; the posted answer takes it out from there, so removing the entry is enough to
 * cancel the callback. One mutex guards the queue, the cancel list, the counters and the stop
 * flags, while the table has a lock of its own. Refused requests also answer through the main
 * thread queue.
 */
#include "engine/WebRequest.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"

namespace engine {
namespace {

// Transfers running at once; further requests wait in the queue.
constexpr std::size_t kMaxConcurrentTransfers = 8;
// Longest idle wait of the worker between checks of its queue (it is woken up early on news).
constexpr int kIdlePollMs = 1000;

const char* MethodName(WebMethod method) {
    switch (method) {
        case WebMethod::Get: return "GET";
        case WebMethod::Post: return "POST";
        case WebMethod::Put: return "PUT";
    }
    return "?";
}

struct CurlUrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using CurlUrlPtr = std::unique_ptr<CURLU, CurlUrlDeleter>;

std::string CurlPart(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    // A part that is absent gives an empty string, the same as an empty part. libcurl allocates
    // the text, so it is copied and then released with curl_free.
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || text == nullptr) return {};
    std::string out(text);
    curl_free(text);
    return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds ASCII letters only, so the result doesn't depend on the process locale.
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The host as libcurl parsed it (numeric IPv4 forms are already normalised to dotted decimal,
// IPv6 comes in brackets).
bool IsLoopbackHost(const std::string& host) {
    // Prepare lets plain http through on this answer alone, so it must not return true for a host
    // that may be elsewhere.
    if (EqualsIgnoreCase(host, "localhost")) return true;
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        // inet_pton takes IPv6 addresses without brackets. Of these, only ::1 counts as loopback.
        const std::string inner = host.substr(1, host.size() - 2);
        in6_addr addr{};
        return inet_pton(AF_INET6, inner.c_str(), &addr) == 1 && IN6_IS_ADDR_LOOPBACK(&addr);
    }
    in_addr addr{};
    // Any other host name fails to parse here and is turned down without a DNS lookup.
    if (inet_pton(AF_INET, host.c_str(), &addr) != 1) return false;
    return (ntohl(addr.s_addr) >> 24) == 127u;
}

// Accepts the token characters that HTTP allows in header names. A colon, a blank or a line break
// would change where the name ends.
bool IsHeaderNameValid(std::string_view name) {
    if (name.empty()) return false;
    for (char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        const bool token = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           std::string_view("!#$%&'*+-.^_`|~").find(ch) != std::string_view::npos;
        if (!token) return false;
    }
    return true;
}

// CR or LF would start a new header line, and a zero byte would cut the line short, because
// libcurl receives it as a C string. An empty value passes.
bool IsHeaderValueValid(std::string_view value) {
    return std::none_of(value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

std::string FormatBytes(std::size_t n) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
    return std::string(buffer, result.ptr);
}

// Zero or a negative duration stands for the default timeout, not for waiting without limit.
long ClampMs(std::chrono::milliseconds ms) {
    const auto count = ms.count();
    if (count <= 0) return static_cast<long>(WebRequestOptions::kDefaultTimeout.count());
    // A day is far beyond any sensible request; it also keeps the value inside a 32-bit long.
    constexpr std::int64_t kMaxMs = 24LL * 60 * 60 * 1000;
    return static_cast<long>(std::min<std::int64_t>(count, kMaxMs));
}

// A request, ready for the worker.
struct Job {
    WebRequestId id = 0;
    // The reset generation in which the job was queued. The worker drops transfers whose epoch
    // differs from the current one.
    std::uint64_t epoch = 0;
    WebMethod method = WebMethod::Get;
    CurlUrlPtr url;
    // libcurl reads the body from here without copying it, so it must stay unchanged while the
    // transfer exists.
    std::string body;
    std::vector<std::string> headerLines;
    long timeoutMs = 0;
    long connectTimeoutMs = 0;
    std::size_t maxResponseBytes = 0;
    bool plainHttp = false;
    // The redacted URL, the only form of the address that goes along to the log.
    std::string logUrl;
};

// A job the worker has handed to libcurl.
struct Transfer {
    // libcurl keeps pointers to this object and into its job, so it must not move in memory. It is
    // therefore held by unique_ptr and only the pointer changes hands.
    std::unique_ptr<Job> job;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    // Set by WriteBody, so that ResponseOf can tell its own abort from other write errors.
    bool overCap = false;
    // libcurl writes its detailed message here during the transfer; it stays empty when there is
    // none.
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The easy handle goes first, because it still refers to the header list and to the job's
        // URL and body. The job is destroyed after this destructor body. A handle that was added
        // to the multi handle must have been removed from it before.
        if (easy != nullptr) curl_easy_cleanup(easy);
        if (headers != nullptr) curl_slist_free_all(headers);
    }
};

// Called by libcurl with each piece of the body. Returning anything but the number of bytes
// offered makes it abort the transfer.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // Compares with the room left instead of adding sizes, which could overflow. With a limit of
    // 100 and 90 bytes stored, 10 more fit and 11 abort; the min keeps the subtraction from
    // wrapping.
    if (n > transfer->job->maxResponseBytes - std::min(transfer->body.size(), transfer->job->maxResponseBytes)) {
        transfer->overCap = true;
        return 0;  // aborts the transfer with a write error
    }
    transfer->body.append(data, n);
    return n;
}

// Completions waiting for their answers. Shared with the actions posted to the main thread, which
// hold it weakly: an action that outlives the facility does nothing.
struct CompletionTable {
    std::mutex mutex;
    // An entry means that the request has neither been answered nor cancelled. An empty completion
    // is stored too, so that failures are still logged for callers who passed none.
    std::unordered_map<WebRequestId, WebRequest::Completion> entries;

    void Add(WebRequestId id, WebRequest::Completion completion) {
        std::lock_guard lock(mutex);
        entries.emplace(id, std::move(completion));
    }
    // Returns whether the id was still waiting; the completion (possibly empty) goes to `out`.
    bool Take(WebRequestId id, WebRequest::Completion& out) {
        // Finding and erasing under one lock lets exactly one of delivery and cancellation win, so
        // a completion runs at most once.
        std::lock_guard lock(mutex);
        auto it = entries.find(id);
        if (it == entries.end()) return false;
        out = std::move(it->second);
        entries.erase(it);
        return true;
    }
    void Clear() {
        std::unordered_map<WebRequestId, WebRequest::Completion> dropped;
        {
            std::lock_guard lock(mutex);
            dropped.swap(entries);
        }
        // The dropped completions are destroyed here, outside the lock: their captures may do
        // anything, including starting requests.
    }
};

// Runs on the main thread, from MainThreadQueue::Drain.
void Deliver(const std::weak_ptr<CompletionTable>& weakTable, WebRequestId id, WebMethod method,
             const std::string& logUrl, const WebResponse& response) {
    auto table = weakTable.lock();
    if (!table) return;
    WebRequest::Completion completion;
    if (!table->Take(id, completion)) return;  // cancelled
    // Only requests without a usable answer have an error text. A 404 arrives with an empty one
    // and is not logged here.
    if (!response.error.empty()) {
        Log::Warning(std::string("Web request ") + MethodName(method) + " " + logUrl + " failed: " + response.error);
    }
    if (!completion) return;
    // An exception from the completion is logged and stops here, so it doesn't reach the queue
    // that runs this action.
    try {
        completion(response);
    } catch (const std::exception& e) {
        Log::Exception("web request completion", e);
    } catch (...) {
        Log::UnknownException("web request completion");
    }
}

class WebService {
public:
    static WebService& Instance() {
        static WebService service;
        return service;
    }

    WebService(const WebService&) = delete;
    WebService& operator=(const WebService&) = delete;

    ~WebService() {
        // The order matters: the worker must be joined before its multi handle is cleaned up.
        // Dropping the table lets actions still in the main thread queue find their weak pointer
        // expired.
        Shutdown();
        m_Completions.reset();
        curl_multi_cleanup(m_Multi);
        curl_global_cleanup();
    }

    // Returns an id in every case, including refusals, whose answer comes later through the
    // completion. Parsing and checking happen before the lock is taken, so they don't hold up the
    // worker.
    WebRequestId Submit(WebMethod method, const std::string& url, std::string body, const std::string& contentType,
                        WebRequest::Completion completion, const WebRequestOptions& options) {
        const WebRequestId id = m_NextId.fetch_add(1);
        auto job = std::make_unique<Job>();
        job->id = id;
        job->method = method;
        job->logUrl = WebRequest::RedactUrl(url);
        // Registered before anything can be posted or queued; otherwise a quick answer would find
        // no entry and pass for cancelled.
        m_Completions->Add(id, std::move(completion));

        std::string refusal = Prepare(*job, url, std::move(body), contentType, options);
        if (!refusal.empty()) {
            PostCompletion(*job, RefusedResponse(std::move(refusal)));
            return id;
        }

        std::unique_ptr<Job> refused;  // the job, when it could not be queued
        {
            std::lock_guard lock(m_Mutex);
            // Checked under the same lock as the push, so no job can enter the queue after
            // Shutdown has emptied it.
            if (m_Shutdown) {
                refused = std::move(job);
            } else {
                job->epoch = m_Epoch;
                // The worker starts with the first accepted request. After Shutdown the member is
                // empty again, so a request following ResetForTests starts a new one.
                if (!m_Worker.joinable()) m_Worker = std::thread([this] { WorkerLoop(); });
                m_Queue.push_back(std::move(job));
                ++m_InFlight;
            }
        }
        if (refused) {
            PostCompletion(*refused, RefusedResponse("refused: web requests are shut down"));
            return id;
        }
        // Ends the worker's poll early. This call is allowed from other threads while the worker
        // uses the multi handle, and a wake-up sent before the poll begins still takes effect.
        curl_multi_wakeup(m_Multi);
        return id;
    }

    void Cancel(WebRequestId id) {
        if (id == 0) return;
        // Declared outside the table's lock, so the completion and its captures are destroyed when
        // this function ends, with no lock held.
        WebRequest::Completion dropped;
        // From here on the completion cannot run, even if its answer is already posted to the main
        // thread.
        m_Completions->Take(id, dropped);
        std::unique_ptr<Job> queued;
        {
            std::lock_guard lock(m_Mutex);
            auto it = std::find_if(m_Queue.begin(), m_Queue.end(), [id](const auto& j) { return j->id == id; });
            if (it != m_Queue.end()) {
                queued = std::move(*it);
                m_Queue.erase(it);
                // A queued job ends right here. One the worker has already taken is counted down
                // by Release, once the worker has seen its id.
                --m_InFlight;
            } else {
                m_CancelIds.push_back(id);
            }
        }
        m_IdleCv.notify_all();
        curl_multi_wakeup(m_Multi);
    }

    std::size_t InFlight() {
        std::lock_guard lock(m_Mutex);
        return m_InFlight;
    }

    bool WaitIdle(std::chrono::milliseconds timeout) {
        std::unique_lock lock(m_Mutex);
        // Waiting gives up the mutex, so the worker can lower the count meanwhile. Returns false
        // if requests are still in flight when the time runs out.
        return m_IdleCv.wait_for(lock, timeout, [this] { return m_InFlight == 0; });
    }

    void Shutdown() {
        std::deque<std::unique_ptr<Job>> dropped;
        std::thread worker;
        {
            std::lock_guard lock(m_Mutex);
            m_Shutdown = true;
            m_Stopping = true;
            dropped.swap(m_Queue);
            m_InFlight -= dropped.size();
            // The thread is moved out so that it can be joined without the lock, which the worker
            // needs in order to finish. A second call finds nothing to join.
            worker = std::move(m_Worker);
        }
        // Completions are dropped without being called. Answers already posted find no entry and
        // do nothing.
        m_Completions->Clear();
        curl_multi_wakeup(m_Multi);
        if (worker.joinable()) worker.join();
        {
            std::lock_guard lock(m_Mutex);
            // Cleared after the join, or a worker started later would stop at once. m_Shutdown
            // stays set and keeps refusing requests until ResetForTests.
            m_Stopping = false;
            m_CancelIds.clear();
        }
        m_IdleCv.notify_all();
    }

    void ResetForTests() {
        std::deque<std::unique_ptr<Job>> dropped;
        {
            std::lock_guard lock(m_Mutex);
            // Marks the running transfers as outdated: those queued under epoch 0 no longer match
            // epoch 1, so the worker releases them on its next round.
            ++m_Epoch;
            dropped.swap(m_Queue);
            m_InFlight -= dropped.size();
            m_Shutdown = false;
        }
        m_Completions->Clear();
        m_IdleCv.notify_all();
        curl_multi_wakeup(m_Multi);
        // Aborting a transfer takes no network round trip, so this wait is short.
        if (!WaitIdle(std::chrono::seconds(30))) {
            Log::Error("WebRequest::ResetForTests: the worker did not let go of its requests");
        }
    }

private:
    WebService() {
        // The queue and the log must outlive this object: the worker posts to the one, and the
        // destructor may write to the other. Touching them now constructs them first, so they are
        // destroyed after it.
        MainThreadQueue::Pending();
        Log::MinimumLevel();
        // Runs once, from the first use of the service and before the worker exists, and is paired
        // with the cleanup in the destructor.
        curl_global_init(CURL_GLOBAL_DEFAULT);
        m_Multi = curl_multi_init();
        m_Completions = std::make_shared<CompletionTable>();
    }

    static WebResponse RefusedResponse(std::string error) {
        WebResponse response;
        response.error = std::move(error);
        return response;
    }

    // Checks the request and fills the job; returns the refusal text, or empty when it may run.
    static std::string Prepare(Job& job, const std::string& url, std::string body, const std::string& contentType,
                               const WebRequestOptions& options) {
        CurlUrlPtr parsed(curl_url());
        if (!parsed) return "refused: out of memory";
        // With no flags set, libcurl doesn't guess a scheme, so an address without one is refused
        // as malformed.
        const CURLUcode parseResult = curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0);
        if (parseResult != CURLUE_OK) {
            return std::string("refused: malformed URL (") + curl_url_strerror(parseResult) + ")";
        }
        const std::string scheme = CurlPart(parsed.get(), CURLUPART_SCHEME);
        const std::string host = CurlPart(parsed.get(), CURLUPART_HOST);
        if (scheme == "http") {
            if (!IsLoopbackHost(host)) {
                return "refused: plain http is allowed only to loopback hosts (127.0.0.0/8, localhost, [::1]); "
                       "use https";
            }
            job.plainHttp = true;
        } else if (scheme != "https") {
            return "refused: unsupported URL scheme \"" + scheme + "\" (only https, and http to loopback hosts)";
        }
        if (host.empty()) return "refused: the URL has no host";

        bool hasContentType = false;
        for (const auto& header : options.headers) {
            if (!IsHeaderNameValid(header.name)) return "refused: invalid header name";
            if (!IsHeaderValueValid(header.value)) {
                return "refused: the value of header \"" + header.name + "\" holds a line break";
            }
            // A Content-Type among the caller's headers wins over the one passed by PostJson,
            // PostForm or PutJson.
            if (EqualsIgnoreCase(header.name, "Content-Type")) hasContentType = true;
            // "Name;" is libcurl's way of sending a header with an empty value.
            job.headerLines.push_back(header.value.empty() ? header.name + ";" : header.name + ": " + header.value);
        }
        if (job.method != WebMethod::Get) {
            if (!hasContentType && !contentType.empty()) job.headerLines.push_back("Content-Type: " + contentType);
            // No "Expect: 100-continue" round trip before larger bodies.
            job.headerLines.emplace_back("Expect:");
            // For GET the body and content type are ignored.
            job.body = std::move(body);
        }

        // The transfer uses this parsed URL itself, so libcurl connects to the host that was
        // checked above and doesn't parse the text a second time.
        job.url = std::move(parsed);
        job.timeoutMs = ClampMs(options.timeout);
        // Connecting may not take longer than the whole request: with 5000 ms in total, a connect
        // timeout of 10000 ms becomes 5000.
        job.connectTimeoutMs = std::min(ClampMs(options.connectTimeout), job.timeoutMs);
        job.maxResponseBytes =
            options.maxResponseBytes == 0 ? WebRequestOptions::kDefaultMaxResponseBytes : options.maxResponseBytes;
        return {};
    }

    void PostCompletion(const Job& job, WebResponse response) {
        // Captured weakly, so that actions left in the queue don't keep the table alive. The job's
        // fields are copied, because the job may be gone when the action runs.
        std::weak_ptr<CompletionTable> table = m_Completions;
        MainThreadQueue::Post([table, id = job.id, method = job.method, logUrl = job.logUrl,
                               response = std::move(response)] { Deliver(table, id, method, logUrl, response); });
    }

    // Worker thread from here on.

    // Returns the error text when the handle could not be set up.
    std::string Configure(Transfer& t) {
        Job& job = *t.job;
        t.easy = curl_easy_init();
        if (t.easy == nullptr) return "could not create a transfer";
        for (const auto& line : job.headerLines) {
            // On failure the append returns null and leaves the old list intact, so t.headers
            // keeps its value and the destructor can still free it.
            curl_slist* next = curl_slist_append(t.headers, line.c_str());
            if (next == nullptr) return "out of memory";
            t.headers = next;
        }
        CURL* e = t.easy;
        CURLcode rc = CURLE_OK;
        // Keeps the first failure. Later options are still applied but cannot hide it, and one
        // check at the end covers them all.
        auto set = [&rc](CURLcode result) {
            if (rc == CURLE_OK) rc = result;
        };
        set(curl_easy_setopt(e, CURLOPT_CURLU, job.url.get()));
#if CURL_AT_LEAST_VERSION(7, 85, 0)
        set(curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https"));
        set(curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https"));
#else
        set(curl_easy_setopt(e, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS)));
        set(curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTPS)));
#endif
        set(curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L));
        set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L));
        set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L));
        set(curl_easy_setopt(e, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2)));
        set(curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
        set(curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, job.timeoutMs));
        set(curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, job.connectTimeoutMs));
        set(curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxResponseBytes)));
        set(curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, ""));
        set(curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteBody));
        set(curl_easy_setopt(e, CURLOPT_WRITEDATA, &t));
        set(curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer));
        set(curl_easy_setopt(e, CURLOPT_PRIVATE, &t));
        if (t.headers != nullptr) set(curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers));
        // Loopback traffic never goes through a proxy from the environment.
        if (job.plainHttp) set(curl_easy_setopt(e, CURLOPT_PROXY, ""));
        // PUT changes just the method word and then falls into the POST setup for the body. The
        // size is given explicitly, so zero bytes in the body are sent as well.
        switch (job.method) {
            case WebMethod::Get:
                set(curl_easy_setopt(e, CURLOPT_HTTPGET, 1L));
                break;
            case WebMethod::Put:
                set(curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PUT"));
                [[fallthrough]];
            case WebMethod::Post:
                set(curl_easy_setopt(e, CURLOPT_POST, 1L));
                set(curl_easy_setopt(e, CURLOPT_POSTFIELDS, job.body.data()));
                set(curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size())));
                break;
        }
        if (rc != CURLE_OK) return std::string("could not set up the transfer: ") + curl_easy_strerror(rc);
        return {};
    }

    WebResponse ResponseOf(Transfer& t, CURLcode result) {
        WebResponse response;
        long status = 0;
        // The status stays 0 in libcurl when no response arrived, for example after a failed
        // connection; the field then keeps its default.
        if (curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status > 0 && status < 1000) {
            response.statusCode = static_cast<int>(status);
        }
        // The exchange itself worked. A status outside 200 to 299 leaves ok false but still
        // delivers the body and no error text.
        if (result == CURLE_OK) {
            response.body = std::move(t.body);
            response.ok = response.statusCode >= 200 && response.statusCode < 300;
            return response;
        }
        // The limit shows up in two ways: WriteBody stopped the transfer, or libcurl refused a
        // declared size above it. Both give the same message, and the partial body is not passed
        // on.
        if (t.overCap || result == CURLE_FILESIZE_EXCEEDED) {
            response.error = "the answer body is larger than " + FormatBytes(t.job->maxResponseBytes) + " bytes";
        } else {
            response.error = curl_easy_strerror(result);
            if (t.errorBuffer[0] != '\0') response.error += std::string(": ") + t.errorBuffer;
        }
        response.timedOut = result == CURLE_OPERATION_TIMEDOUT;
        return response;
    }

    // Ends a request without answering it; Finish posts the answer first. Each transfer must come
    // through here once, as this is where its share of m_InFlight is given back.
    void Release(std::unique_ptr<Transfer> t) {
        if (t->easy != nullptr) curl_multi_remove_handle(m_Multi, t->easy);
        // The transfer is destroyed before the count drops, so an idle service holds no more
        // handles or bodies.
        t.reset();
        {
            std::lock_guard lock(m_Mutex);
            --m_InFlight;
        }
        m_IdleCv.notify_all();
    }

    void Finish(std::unique_ptr<Transfer> t, WebResponse response) {
        // Posted before the request stops counting as in flight, so that a caller who saw the
        // facility idle finds every completion queued.
        PostCompletion(*t->job, std::move(response));
        Release(std::move(t));
    }

    // Each round takes new work and cancellations, starts and drops transfers, lets libcurl work,
    // collects the finished ones and then sleeps. The active list belongs to this thread alone and
    // needs no lock.
    void WorkerLoop() {
        std::vector<std::unique_ptr<Transfer>> active;
        for (;;) {
            std::vector<std::unique_ptr<Job>> fresh;
            std::vector<WebRequestId> cancels;
            std::uint64_t epoch = 0;
            bool stopping = false;
            {
                std::lock_guard lock(m_Mutex);
                stopping = m_Stopping;
                // Fills the free slots only: with 6 transfers active and 5 jobs queued, 2 are
                // taken. Nothing is taken while stopping, so no job can get lost on the way out.
                while (!stopping && !m_Queue.empty() && active.size() + fresh.size() < kMaxConcurrentTransfers) {
                    fresh.push_back(std::move(m_Queue.front()));
                    m_Queue.pop_front();
                }
                // Swapped out under the lock that guards the queue. An id cancelled after its job
                // was taken is therefore seen in a later round.
                cancels.swap(m_CancelIds);
                epoch = m_Epoch;
            }
            if (stopping) {
                // Released without an answer, as Shutdown has already dropped the completions.
                for (auto& t : active) Release(std::move(t));
                return;
            }

            for (auto& job : fresh) {
                auto t = std::make_unique<Transfer>();
                t->job = std::move(job);
                std::string error = Configure(*t);
                if (error.empty() && curl_multi_add_handle(m_Multi, t->easy) != CURLM_OK) {
                    error = "could not start the transfer";
                }
                if (!error.empty()) {
                    // Release would try to remove this handle from the multi handle, to which it
                    // was never added. Cleaning it up here and setting null makes it skip that.
                    curl_easy_cleanup(t->easy);
                    t->easy = nullptr;
                    Finish(std::move(t), RefusedResponse(std::move(error)));
                    continue;
                }
                active.push_back(std::move(t));
            }

            // Cancelled requests: by id, or everything started before the last reset.
            for (auto& t : active) {
                const bool cancelled = t->job->epoch != epoch ||
                                       std::find(cancels.begin(), cancels.end(), t->job->id) != cancels.end();
                if (cancelled) Release(std::move(t));
            }
            // Moving out left null pointers behind. They must go before the search below reads
            // t->easy.
            std::erase(active, nullptr);

            int running = 0;
            // Does what can be done without blocking; the waiting happens in the poll at the end
            // of the round.
            curl_multi_perform(m_Multi, &running);
            int left = 0;
            bool finishedAny = false;
            while (CURLMsg* message = curl_multi_info_read(m_Multi, &left)) {
                if (message->msg != CURLMSG_DONE) continue;
                auto it = std::find_if(active.begin(), active.end(),
                                       [easy = message->easy_handle](const auto& t) { return t->easy == easy; });
                if (it == active.end()) continue;
                // Copied now, because the message is no longer valid once Finish removes the
                // handle.
                const CURLcode result = message->data.result;
                std::unique_ptr<Transfer> done = std::move(*it);
                active.erase(it);
                WebResponse response = ResponseOf(*done, result);
                Finish(std::move(done), std::move(response));
                finishedAny = true;
            }

            // A finished transfer frees a slot for a queued request: look at the queue at once.
            if (!finishedAny) curl_multi_poll(m_Multi, nullptr, 0, kIdlePollMs, nullptr);
        }
    }

    // While the worker runs, other threads call nothing but curl_multi_wakeup on it.
    CURLM* m_Multi = nullptr;
    std::shared_ptr<CompletionTable> m_Completions;
    // Starts at 1, so that 0 can mean no request, as Cancel treats it.
    std::atomic<WebRequestId> m_NextId{1};

    std::mutex m_Mutex;
    std::condition_variable m_IdleCv;
    std::deque<std::unique_ptr<Job>> m_Queue;
    std::vector<WebRequestId> m_CancelIds;
    std::uint64_t m_Epoch = 0;
    // Queued jobs plus those the worker holds. Refused requests don't count.
    std::size_t m_InFlight = 0;
    // Tells the worker to leave and is set just for the length of Shutdown, whereas m_Shutdown
    // makes Submit refuse.
    bool m_Stopping = false;
    bool m_Shutdown = false;
    std::thread m_Worker;
};

}  // namespace

WebRequestId WebRequest::Get(const std::string& url, Completion completion, const WebRequestOptions& options) {
    return Send(WebMethod::Get, url, {}, {}, std::move(completion), options);
}

WebRequestId WebRequest::PostJson(const std::string& url, std::string json, Completion completion,
                                  const WebRequestOptions& options) {
    return Send(WebMethod::Post, url, std::move(json), "application/json", std::move(completion), options);
}

WebRequestId WebRequest::PostForm(const std::string& url, const FormFields& fields, Completion completion,
                                  const WebRequestOptions& options) {
    std::string body;
    for (const auto& [name, value] : fields) {
        // The separator goes before every field but the first, whose '=' already makes the body
        // non-empty. The fields (a, "1 2") and (b, "&") give a=1%202&b=%26.
        if (!body.empty()) body.push_back('&');
        body += UrlEncode(name);
        body.push_back('=');
        body += UrlEncode(value);
    }
    return Send(WebMethod::Post, url, std::move(body), "application/x-www-form-urlencoded", std::move(completion),
                options);
}

WebRequestId WebRequest::PutJson(const std::string& url, std::string json, Completion completion,
                                 const WebRequestOptions& options) {
    return Send(WebMethod::Put, url, std::move(json), "application/json", std::move(completion), options);
}

WebRequestId WebRequest::Send(WebMethod method, const std::string& url, std::string body,
                              const std::string& contentType, Completion completion, const WebRequestOptions& options) {
    // The first call builds the service, which sets up libcurl.
    return WebService::Instance().Submit(method, url, std::move(body), contentType, std::move(completion), options);
}

void WebRequest::Cancel(WebRequestId id) { WebService::Instance().Cancel(id); }

std::size_t WebRequest::InFlight() { return WebService::Instance().InFlight(); }

std::string WebRequest::RedactUrl(std::string_view url) {
    // Query and fragment go first: nothing after '?' or '#' is ever kept.
    std::string_view rest = url.substr(0, url.find_first_of("?#"));

    std::string kept;
    const std::size_t schemeEnd = rest.find("://");
    if (schemeEnd != std::string_view::npos) {
        kept.append(rest.substr(0, schemeEnd + 3));
        rest.remove_prefix(schemeEnd + 3);
        // A backslash ends the authority too, so an '@' further along in the path isn't taken for
        // the end of the user info.
        const std::size_t authorityEnd = rest.find_first_of("/\\");
        std::string_view authority = rest.substr(0, authorityEnd);
        // The last '@' counts, so a user name or password that contains one is removed whole:
        // "a@b@host" leaves "host".
        const std::size_t at = authority.rfind('@');
        if (at != std::string_view::npos) authority.remove_prefix(at + 1);
        kept.append(authority);
        rest = authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);
    }
    kept.append(rest);

    // Control characters would let a URL forge log lines.
    std::string out;
    out.reserve(kept.size());
    for (char ch : kept) {
        const auto c = static_cast<unsigned char>(ch);
        // A line feed, for example, comes out as %0A. Bytes from 0x80 up are kept as they are.
        if (c < 0x20 || c == 0x7F) {
            constexpr char kHex[] = "0123456789ABCDEF";
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        } else {
            out.push_back(ch);
        }
    }
    return out;
}

void WebRequest::Shutdown() { WebService::Instance().Shutdown(); }

bool WebRequest::WaitIdleForTests(std::chrono::milliseconds timeout) {
    return WebService::Instance().WaitIdle(timeout);
}

void WebRequest::ResetForTests() { WebService::Instance().ResetForTests(); }

}  // namespace engine
