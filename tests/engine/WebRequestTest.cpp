// Web requests against servers on the loopback interface only: cpp-httplib servers for answers,
// raw sockets for connections that are dropped or never answered.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/WebRequest.h"
#include "support/LoopbackServers.h"

using engine::LogCapture;
using engine::MainThreadQueue;
using engine::UrlEncode;
using engine::UrlEncodePathSegment;
using engine::WebMethod;
using engine::WebRequest;
using engine::WebRequestOptions;
using engine::WebResponse;
using namespace std::chrono_literals;
using ::testing::HasSubstr;
using loopback::LoopbackServer;
using loopback::RawServer;

namespace {

// What a handler saw; written on the server's threads.
struct Seen {
    std::mutex mutex;
    std::string method;
    std::string body;
    std::string contentType;
    std::string header;
    std::vector<std::pair<std::string, std::string>> params;
    int hits = 0;

    void Record(const httplib::Request& req) {
        std::lock_guard lock(mutex);
        method = req.method;
        body = req.body;
        contentType = req.get_header_value("Content-Type");
        header = req.get_header_value("X-Test");
        params.assign(req.params.begin(), req.params.end());
        ++hits;
    }
};

// A completion that records its answer and the thread it ran on.
struct Outcome {
    int calls = 0;
    WebResponse response;
    std::thread::id thread;

    WebRequest::Completion Completion() {
        return [this](const WebResponse& r) {
            ++calls;
            response = r;
            thread = std::this_thread::get_id();
        };
    }
};

class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        WebRequest::ResetForTests();
        MainThreadQueue::ResetForTests();
    }
    void TearDown() override {
        WebRequest::ResetForTests();
        MainThreadQueue::ResetForTests();
    }

    // Waits for every request, then runs the completions here, on the test thread.
    static void Settle() {
        ASSERT_TRUE(WebRequest::WaitIdleForTests(20s));
        MainThreadQueue::Drain();
    }
};

TEST_F(WebRequestTest, GetDeliversStatusAndBodyOnlyWhenTheMainThreadDrains) {
    LoopbackServer server;
    Seen seen;
    server.Routes().Get("/hello", [&](const httplib::Request& req, httplib::Response& res) {
        seen.Record(req);
        res.set_content("hi there", "text/plain");
    });
    server.Start();

    Outcome outcome;
    WebRequestOptions options;
    options.headers.push_back({"X-Test", "header value"});
    const auto id = WebRequest::Get(server.Url("/hello"), outcome.Completion(), options);
    EXPECT_NE(id, 0u);

    ASSERT_TRUE(WebRequest::WaitIdleForTests(20s));
    EXPECT_EQ(outcome.calls, 0) << "a completion ran outside MainThreadQueue::Drain";
    EXPECT_EQ(MainThreadQueue::Pending(), 1u);

    MainThreadQueue::Drain();
    ASSERT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.thread, std::this_thread::get_id());
    EXPECT_TRUE(outcome.response.ok);
    EXPECT_EQ(outcome.response.statusCode, 200);
    EXPECT_EQ(outcome.response.body, "hi there");
    EXPECT_EQ(outcome.response.error, "");
    EXPECT_FALSE(outcome.response.timedOut);
    EXPECT_EQ(seen.method, "GET");
    EXPECT_EQ(seen.header, "header value");

    MainThreadQueue::Drain();
    EXPECT_EQ(outcome.calls, 1) << "a completion ran twice";
}

TEST_F(WebRequestTest, RequestsStartedOnAnotherThreadCompleteOnTheDrainingThread) {
    LoopbackServer server;
    server.Routes().Get("/x", [](const httplib::Request&, httplib::Response& res) { res.set_content("x", "text/plain"); });
    server.Start();

    Outcome outcome;
    std::thread starter([&] { WebRequest::Get(server.Url("/x"), outcome.Completion()); });
    starter.join();
    Settle();
    ASSERT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.thread, std::this_thread::get_id());
    EXPECT_TRUE(outcome.response.ok);
}

TEST_F(WebRequestTest, PostJsonAndPutJsonSendTheBodyWithAJsonContentType) {
    LoopbackServer server;
    Seen post;
    Seen put;
    server.Routes().Post("/node", [&](const httplib::Request& req, httplib::Response& res) {
        post.Record(req);
        res.set_content("{\"posted\":true}", "application/json");
    });
    server.Routes().Put("/node", [&](const httplib::Request& req, httplib::Response& res) {
        put.Record(req);
        res.status = 204;
    });
    server.Start();

    // Larger than the size at which libcurl would otherwise wait for "100 Continue".
    const std::string big = "{\"data\":\"" + std::string(5000, 'z') + "\"}";
    Outcome posted;
    Outcome putted;
    WebRequest::PostJson(server.Url("/node"), "{\"email\":\"a@b.c\",\"returnSecureToken\":true}", posted.Completion());
    WebRequest::PutJson(server.Url("/node"), big, putted.Completion());
    Settle();

    ASSERT_EQ(posted.calls, 1);
    EXPECT_TRUE(posted.response.ok);
    EXPECT_EQ(posted.response.body, "{\"posted\":true}");
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.body, "{\"email\":\"a@b.c\",\"returnSecureToken\":true}");
    EXPECT_EQ(post.contentType, "application/json");

    ASSERT_EQ(putted.calls, 1);
    EXPECT_TRUE(putted.response.ok);
    EXPECT_EQ(putted.response.statusCode, 204);
    EXPECT_EQ(put.method, "PUT");
    EXPECT_EQ(put.body, big);
    EXPECT_EQ(put.contentType, "application/json");
}

TEST_F(WebRequestTest, ACallerContentTypeReplacesTheDefaultOne) {
    LoopbackServer server;
    Seen seen;
    server.Routes().Post("/t", [&](const httplib::Request& req, httplib::Response&) { seen.Record(req); });
    server.Start();

    WebRequestOptions options;
    options.headers.push_back({"content-type", "application/json; charset=utf-8"});
    WebRequest::PostJson(server.Url("/t"), "{}", nullptr, options);
    Settle();
    EXPECT_EQ(seen.contentType, "application/json; charset=utf-8");
}

TEST_F(WebRequestTest, PostFormEscapesNamesAndValues) {
    LoopbackServer server;
    Seen seen;
    server.Routes().Post("/form", [&](const httplib::Request& req, httplib::Response&) { seen.Record(req); });
    server.Start();

    const WebRequest::FormFields fields = {
        {"access_token", "a b&c=d"},
        {"providerId", "/?#+%"},
        {"\xC3\xBC", "\xC3\xA9"},
        {"empty", ""},
    };
    Outcome outcome;
    WebRequest::PostForm(server.Url("/form"), fields, outcome.Completion());
    Settle();

    ASSERT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.response.ok);
    EXPECT_EQ(seen.contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(seen.body, "access_token=a%20b%26c%3Dd&providerId=%2F%3F%23%2B%25&%C3%BC=%C3%A9&empty=");
    // The server decodes every field back to what was sent.
    std::vector<std::pair<std::string, std::string>> expected(fields.begin(), fields.end());
    std::sort(expected.begin(), expected.end());
    auto got = seen.params;
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected);
}

TEST_F(WebRequestTest, NonSuccessStatusesAreNotOkAndRedirectsAreNotFollowed) {
    LoopbackServer server;
    Seen target;
    server.Routes().Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        res.status = std::stoi(req.matches[1]);
        res.set_content("body of " + std::string(req.matches[1]), "text/plain");
    });
    server.Routes().Get("/moved", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("/target", 302);
    });
    server.Routes().Get("/target", [&](const httplib::Request& req, httplib::Response&) { target.Record(req); });
    server.Start();

    struct Case {
        std::string path;
        int status;
        bool ok;
    };
    const std::vector<Case> cases = {
        {"/status/200", 200, true}, {"/status/201", 201, true},  {"/status/299", 299, true},
        {"/status/400", 400, false}, {"/status/404", 404, false}, {"/status/500", 500, false},
        {"/status/503", 503, false}, {"/moved", 302, false},
    };
    std::vector<Outcome> outcomes(cases.size());
    for (size_t i = 0; i < cases.size(); ++i) WebRequest::Get(server.Url(cases[i].path), outcomes[i].Completion());
    Settle();

    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].path);
        ASSERT_EQ(outcomes[i].calls, 1);
        EXPECT_EQ(outcomes[i].response.statusCode, cases[i].status);
        EXPECT_EQ(outcomes[i].response.ok, cases[i].ok);
        EXPECT_EQ(outcomes[i].response.error, "") << "an HTTP status is not a transport error";
    }
    EXPECT_EQ(outcomes[5].response.body, "body of 500");
    EXPECT_EQ(target.hits, 0) << "the redirect was followed";
}

TEST_F(WebRequestTest, ADroppedConnectionIsATransportError) {
    RawServer server(RawServer::Mode::Drop);
    Outcome outcome;
    WebRequest::Get(server.Url("/drop"), outcome.Completion());
    Settle();

    ASSERT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.response.ok);
    EXPECT_EQ(outcome.response.statusCode, 0);
    EXPECT_NE(outcome.response.error, "");
    EXPECT_FALSE(outcome.response.timedOut);
    EXPECT_EQ(server.Accepted(), 1);
}

TEST_F(WebRequestTest, AConnectionRefusedOnLoopbackIsATransportError) {
    // A port that was free a moment ago: nothing listens there any more.
    int port = 0;
    {
        RawServer probe(RawServer::Mode::Drop);
        port = probe.Port();
    }
    Outcome outcome;
    WebRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/", outcome.Completion());
    Settle();
    ASSERT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.response.ok);
    EXPECT_NE(outcome.response.error, "");
}

TEST_F(WebRequestTest, AServerThatNeverAnswersEndsByTheTimeOut) {
    RawServer server(RawServer::Mode::Silent);
    Outcome outcome;
    WebRequestOptions options;
    options.timeout = 300ms;
    const auto start = std::chrono::steady_clock::now();
    WebRequest::Get(server.Url("/silent"), outcome.Completion(), options);
    // Far below the 10 s default: the request's own time-out must be the one that ends it.
    ASSERT_TRUE(WebRequest::WaitIdleForTests(5s));
    MainThreadQueue::Drain();
    const auto elapsed = std::chrono::steady_clock::now() - start;

    ASSERT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.response.timedOut);
    EXPECT_FALSE(outcome.response.ok);
    EXPECT_EQ(outcome.response.statusCode, 0);
    EXPECT_NE(outcome.response.error, "");
    EXPECT_GE(elapsed, 250ms) << "ended long before its time-out";  // libcurl's timer is not exact to the ms
}

TEST_F(WebRequestTest, ASlowRequestDoesNotHoldBackOthers) {
    RawServer silent(RawServer::Mode::Silent);
    LoopbackServer server;
    server.Routes().Get("/fast", [](const httplib::Request&, httplib::Response& res) { res.set_content("f", "text/plain"); });
    server.Start();

    Outcome slow;
    Outcome fast;
    const auto slowId = WebRequest::Get(silent.Url("/slow"), slow.Completion());  // default 10 s time-out
    WebRequest::Get(server.Url("/fast"), fast.Completion());

    const auto deadline = std::chrono::steady_clock::now() + 8s;
    while (fast.calls == 0 && std::chrono::steady_clock::now() < deadline) {
        MainThreadQueue::Drain();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(fast.calls, 1);
    EXPECT_TRUE(fast.response.ok);
    EXPECT_EQ(slow.calls, 0);

    WebRequest::Cancel(slowId);
    Settle();
    EXPECT_EQ(slow.calls, 0) << "a cancelled request called back";
}

TEST_F(WebRequestTest, ManyRequestsAtOnceAllCompleteWithTheirOwnAnswers) {
    LoopbackServer server;
    server.Routes().Get(R"(/echo/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.matches[1], "text/plain");
    });
    server.Start();

    constexpr int kCount = 30;  // more than run at once; the rest wait their turn
    std::vector<Outcome> outcomes(kCount);
    for (int i = 0; i < kCount; ++i) WebRequest::Get(server.Url("/echo/" + std::to_string(i)), outcomes[i].Completion());
    Settle();
    for (int i = 0; i < kCount; ++i) {
        ASSERT_EQ(outcomes[i].calls, 1) << i;
        EXPECT_EQ(outcomes[i].response.body, std::to_string(i));
    }
}

TEST_F(WebRequestTest, OversizedBodiesFail) {
    LoopbackServer server;
    server.Routes().Get("/sized", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(5000, 'a'), "text/plain");
    });
    // No length announced: the cap must hold while the body streams in.
    server.Routes().Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
            if (offset >= 5000) {
                sink.done();
                return true;
            }
            const std::string chunk(500, 'b');
            return sink.write(chunk.data(), chunk.size());
        });
    });
    server.Routes().Get("/exact", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(1000, 'c'), "text/plain");
    });
    server.Start();

    WebRequestOptions options;
    options.maxResponseBytes = 1000;
    Outcome sized;
    Outcome chunked;
    Outcome exact;
    WebRequest::Get(server.Url("/sized"), sized.Completion(), options);
    WebRequest::Get(server.Url("/chunked"), chunked.Completion(), options);
    WebRequest::Get(server.Url("/exact"), exact.Completion(), options);
    Settle();

    for (Outcome* o : {&sized, &chunked}) {
        ASSERT_EQ(o->calls, 1);
        EXPECT_FALSE(o->response.ok);
        EXPECT_THAT(o->response.error, HasSubstr("larger than 1000 bytes"));
        EXPECT_EQ(o->response.body, "") << "a cut-off body was delivered";
    }
    ASSERT_EQ(exact.calls, 1);
    EXPECT_TRUE(exact.response.ok);
    EXPECT_EQ(exact.response.body.size(), 1000u);
}

TEST_F(WebRequestTest, DisallowedUrlsAreRefusedAtOnceWithoutTheWorker) {
    const std::vector<std::string> urls = {
        "http://example.invalid/",
        "http://example.invalid/path?token=abc",
        "http://10.0.0.1/",
        "http://192.168.1.1:8080/",
        "http://127.0.0.1.example.invalid/",
        "http://localhost.example.invalid/",
        "http://[::2]/",
        "http://[::ffff:10.0.0.1]/",
        "ftp://127.0.0.1/",
        "file:///etc/passwd",
        "gopher://127.0.0.1/",
        "not a url",
        "",
        "https://exa mple.invalid/",
    };
    LogCapture log;
    for (const auto& url : urls) {
        SCOPED_TRACE(url);
        Outcome outcome;
        WebRequest::Get(url, outcome.Completion());
        // Refused before anything reaches the worker: nothing in flight, the answer already queued.
        EXPECT_EQ(WebRequest::InFlight(), 0u);
        EXPECT_EQ(MainThreadQueue::Pending(), 1u);
        EXPECT_EQ(outcome.calls, 0);
        MainThreadQueue::Drain();
        ASSERT_EQ(outcome.calls, 1);
        EXPECT_EQ(outcome.thread, std::this_thread::get_id());
        EXPECT_FALSE(outcome.response.ok);
        EXPECT_EQ(outcome.response.statusCode, 0);
        EXPECT_THAT(outcome.response.error, HasSubstr("refused"));
    }
    EXPECT_THAT(log.All(), HasSubstr("http://example.invalid/path"));
    EXPECT_THAT(log.All(), ::testing::Not(HasSubstr("token=abc")));
}

TEST_F(WebRequestTest, PlainHttpRefusalNamesTheRule) {
    Outcome outcome;
    WebRequest::PostJson("http://example.invalid/", "{}", outcome.Completion());
    MainThreadQueue::Drain();
    ASSERT_EQ(outcome.calls, 1);
    EXPECT_THAT(outcome.response.error, HasSubstr("plain http is allowed only to loopback hosts"));
}

TEST_F(WebRequestTest, LoopbackHostsInOtherFormsAreAllowed) {
    LoopbackServer server;
    server.Routes().Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    server.Start();
    const std::string port = std::to_string(server.Port());
    const std::vector<std::string> urls = {
        "http://localhost:" + port + "/ok",
        "http://LocalHost:" + port + "/ok",
        "http://127.1:" + port + "/ok",         // normalised to 127.0.0.1
        "http://2130706433:" + port + "/ok",    // the same address as one number
        "HTTP://127.0.0.1:" + port + "/ok",
    };
    std::vector<Outcome> outcomes(urls.size());
    for (size_t i = 0; i < urls.size(); ++i) WebRequest::Get(urls[i], outcomes[i].Completion());
    Settle();
    for (size_t i = 0; i < urls.size(); ++i) {
        SCOPED_TRACE(urls[i]);
        ASSERT_EQ(outcomes[i].calls, 1);
        EXPECT_TRUE(outcomes[i].response.ok) << outcomes[i].response.error;
        EXPECT_EQ(outcomes[i].response.body, "ok");
    }
}

TEST_F(WebRequestTest, HeadersThatCouldInjectLinesAreRefused) {
    const std::vector<engine::WebHeader> bad = {
        {"X-Test", "a\r\nX-Evil: 1"},
        {"X-Test", "a\nb"},
        {"X-Te st", "v"},
        {"X-Test:", "v"},
        {"", "v"},
    };
    for (const auto& header : bad) {
        SCOPED_TRACE(header.name);
        Outcome outcome;
        WebRequestOptions options;
        options.headers.push_back(header);
        WebRequest::Get("http://127.0.0.1:9/", outcome.Completion(), options);
        EXPECT_EQ(WebRequest::InFlight(), 0u);
        MainThreadQueue::Drain();
        ASSERT_EQ(outcome.calls, 1);
        EXPECT_THAT(outcome.response.error, HasSubstr("refused"));
    }
}

TEST_F(WebRequestTest, TheLogNeverHoldsQueriesBodiesHeaderValuesOrCredentials) {
    RawServer server(RawServer::Mode::Drop);
    const std::string withCredentials = "http://someone:SECRET_PASSWORD@127.0.0.1:" + std::to_string(server.Port()) +
                                        "/data/user.json?auth=SECRET_QUERY#SECRET_FRAGMENT";
    LogCapture log;
    WebRequestOptions options;
    options.headers.push_back({"Authorization", "Bearer SECRET_HEADER"});
    WebRequest::PostJson(withCredentials, "{\"password\":\"SECRET_BODY\"}", nullptr, options);
    Settle();

    const std::string all = log.All();
    EXPECT_THAT(all, HasSubstr("/data/user.json")) << "the failure names the redacted address";
    for (const char* secret : {"SECRET_QUERY", "SECRET_FRAGMENT", "SECRET_PASSWORD", "someone", "SECRET_HEADER",
                               "SECRET_BODY"}) {
        EXPECT_THAT(all, ::testing::Not(HasSubstr(secret)));
    }
}

TEST_F(WebRequestTest, CancelDropsTheCompletionEvenWhenTheAnswerIsAlreadyQueued) {
    LoopbackServer server;
    server.Routes().Get("/a", [](const httplib::Request&, httplib::Response& res) { res.set_content("a", "text/plain"); });
    server.Start();
    RawServer silent(RawServer::Mode::Silent);

    Outcome answered;
    Outcome running;
    const auto answeredId = WebRequest::Get(server.Url("/a"), answered.Completion());
    ASSERT_TRUE(WebRequest::WaitIdleForTests(20s));
    const auto runningId = WebRequest::Get(silent.Url("/b"), running.Completion());

    WebRequest::Cancel(answeredId);  // its answer waits in the main-thread queue
    WebRequest::Cancel(runningId);   // still talking to the server
    WebRequest::Cancel(123456789);   // unknown ids are ignored
    ASSERT_TRUE(WebRequest::WaitIdleForTests(5s)) << "a cancelled transfer kept running";
    MainThreadQueue::Drain();
    EXPECT_EQ(answered.calls, 0);
    EXPECT_EQ(running.calls, 0);
}

TEST_F(WebRequestTest, ShutdownDropsPendingWorkAndRefusesLaterRequestsUntilReset) {
    RawServer silent(RawServer::Mode::Silent);
    LoopbackServer server;
    server.Routes().Get("/a", [](const httplib::Request&, httplib::Response& res) { res.set_content("a", "text/plain"); });
    server.Start();

    Outcome pending;
    WebRequest::Get(silent.Url("/hang"), pending.Completion());
    WebRequest::Shutdown();
    EXPECT_EQ(WebRequest::InFlight(), 0u);
    MainThreadQueue::Drain();
    EXPECT_EQ(pending.calls, 0) << "a request cancelled by the shutdown called back";

    Outcome late;
    WebRequest::Get(server.Url("/a"), late.Completion());
    MainThreadQueue::Drain();
    ASSERT_EQ(late.calls, 1);
    EXPECT_FALSE(late.response.ok);
    EXPECT_THAT(late.response.error, HasSubstr("shut down"));

    WebRequest::ResetForTests();
    Outcome again;
    WebRequest::Get(server.Url("/a"), again.Completion());
    Settle();
    ASSERT_EQ(again.calls, 1);
    EXPECT_TRUE(again.response.ok);
}

TEST_F(WebRequestTest, AThrowingCompletionIsLoggedAndOthersStillRun) {
    LoopbackServer server;
    server.Routes().Get("/a", [](const httplib::Request&, httplib::Response& res) { res.set_content("a", "text/plain"); });
    server.Start();

    LogCapture log;
    Outcome second;
    WebRequest::Get(server.Url("/a"), [](const WebResponse&) { throw std::runtime_error("boom"); });
    ASSERT_TRUE(WebRequest::WaitIdleForTests(20s));
    WebRequest::Get(server.Url("/a"), second.Completion());
    Settle();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "boom"));
    EXPECT_EQ(second.calls, 1);
}

// A self-signed certificate for 127.0.0.1, made for this test run.
struct SelfSigned {
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;

    SelfSigned() {
        key = EVP_EC_gen("P-256");
        cert = X509_new();
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        X509_set_issuer_name(cert, name);
        X509_sign(cert, key, EVP_sha256());
    }
    ~SelfSigned() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};

TEST_F(WebRequestTest, HttpsRefusesAnUntrustedCertificate) {
    SelfSigned identity;
    ASSERT_NE(identity.key, nullptr);
    httplib::SSLServer tls(identity.cert, identity.key);
    ASSERT_TRUE(tls.is_valid());
    Seen seen;
    tls.Get("/secret", [&](const httplib::Request& req, httplib::Response& res) {
        seen.Record(req);
        res.set_content("leak", "text/plain");
    });
    LoopbackServer server(&tls);
    server.Start();

    Outcome outcome;
    WebRequest::Get(server.Url("/secret", "https"), outcome.Completion());
    Settle();
    ASSERT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.response.ok);
    EXPECT_EQ(outcome.response.statusCode, 0);
    EXPECT_THAT(outcome.response.error, HasSubstr("certificate"));
    EXPECT_EQ(seen.hits, 0) << "the request went through an unverified connection";
}

TEST(WebRequestRedactUrl, KeepsSchemeHostAndPathOnly) {
    struct Case {
        const char* url;
        const char* redacted;
    };
    const Case cases[] = {
        {"https://db.example.com/data/u1/3/s.json?auth=TOKEN", "https://db.example.com/data/u1/3/s.json"},
        {"https://id.example.com/v3/verifyPassword?key=K#frag", "https://id.example.com/v3/verifyPassword"},
        {"https://user:pass@host.example/p", "https://host.example/p"},
        {"https://a@b:c@host.example/p?q", "https://host.example/p"},
        {"http://127.0.0.1:8080/x?y=1", "http://127.0.0.1:8080/x"},
        {"https://host.example", "https://host.example"},
        {"https://host.example?k=v", "https://host.example"},
        {"https://host.example#f", "https://host.example"},
        {"https://u:p@host.example?k=v", "https://host.example"},
        {"https://host.example/a@b/c", "https://host.example/a@b/c"},
        {"https://[::1]:99/p?q", "https://[::1]:99/p"},
        {"https://host.example/a\r\nfake line", "https://host.example/a%0D%0Afake line"},
        {"https://ho\nst/x", "https://ho%0Ast/x"},
        {"/relative/path?x=1", "/relative/path"},
        {"no scheme?secret", "no scheme"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(WebRequest::RedactUrl(c.url), c.redacted) << c.url;
}

TEST(UrlEncoding, EncodesEverythingButUnreservedCharacters) {
    struct Case {
        std::string text;
        std::string encoded;
    };
    const std::vector<Case> cases = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"a/b?c", "a%2Fb%3Fc"},
        {"#&=+%", "%23%26%3D%2B%25"},
        {"user@example.com", "user%40example.com"},
        {"\xC3\xA9", "%C3%A9"},
        {std::string("\0\x7F\xFF", 3), "%00%7F%FF"},
        {"..", ".."},
    };
    for (const auto& c : cases) EXPECT_EQ(UrlEncode(c.text), c.encoded) << c.text;
}

TEST(UrlEncoding, PathSegmentsCannotLeaveTheirSegment) {
    struct Case {
        std::string segment;
        std::string encoded;
    };
    const std::vector<Case> cases = {
        {"a/b?c", "a%2Fb%3Fc"},
        {"../admin", "..%2Fadmin"},
        {"..", "%2E%2E"},
        {".", "%2E"},
        {"...", "..."},
        {"a.b", "a.b"},
        {"x#y", "x%23y"},
        {"user 1", "user%201"},
        {"a\\b", "a%5Cb"},
        {"-K_x~9", "-K_x~9"},
    };
    for (const auto& c : cases) {
        const std::string encoded = UrlEncodePathSegment(c.segment);
        EXPECT_EQ(encoded, c.encoded) << c.segment;
        EXPECT_EQ(encoded.find_first_of("/?#\\"), std::string::npos) << c.segment;
    }
}

}  // namespace
