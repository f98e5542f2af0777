// The promise-style REST client over the engine's web requests, against loopback servers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "services/RestClient.h"
#include "services/RestTestServers.h"

using engine::WebResponse;
using Quenzo::RestClient;
using Quenzo::RestError;
using Quenzo::RestPromise;
using resttest::LoopbackServer;
using resttest::RawServer;
using resttest::Settle;
using namespace std::chrono_literals;

namespace {

// What the handlers of one promise saw, and on which thread.
struct Outcome {
    // Handlers append here in the order they run, so one list shows both which kind ran and how
    // often.
    std::vector<std::string> calls;  // "then:<body>" or "catch:<message>"
    WebResponse response;
    RestError error;
    std::thread::id thread;

    // The handlers capture this object, so it must stay alive until the promise has settled or
    // been cancelled.
    void Attach(RestPromise& promise) {
        promise
            .Then([this](const WebResponse& r) {
                calls.push_back("then:" + r.body);
                response = r;
                thread = std::this_thread::get_id();
            })
            .Catch([this](const RestError& e) {
                calls.push_back("catch:" + e.message);
                error = e;
                thread = std::this_thread::get_id();
            });
    }
};

class RestClientTest : public resttest::RestFixture {};

TEST_F(RestClientTest, TwoXxResolvesAndOtherStatusesRejectWithStatusAndBody) {
    LoopbackServer server;
    server.Routes().Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("fine", "text/plain"); });
    // Sends the request body back, so the test can see that the PUT body arrived unchanged.
    server.Routes().Put("/created", [](const httplib::Request& req, httplib::Response& res) {
        res.status = 201;
        res.set_content(req.body, "application/json");
    });
    server.Routes().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("no such node", "text/plain");
    });
    server.Start();

    Outcome ok, created, missing;
    RestPromise p1 = RestClient::Get(server.Url("/ok"));
    RestPromise p2 = RestClient::Put(server.Url("/created"), "{\"a\":1}");
    RestPromise p3 = RestClient::Get(server.Url("/missing"));
    ok.Attach(p1);
    created.Attach(p2);
    missing.Attach(p3);
    // Even if a server has already answered, the promise stays pending until Settle delivers the
    // results on this thread.
    EXPECT_TRUE(p1.IsPending());
    Settle();

    EXPECT_THAT(ok.calls, ::testing::ElementsAre("then:fine"));
    EXPECT_EQ(ok.thread, std::this_thread::get_id());
    EXPECT_EQ(p1.GetStatus(), RestPromise::Status::Resolved);
    EXPECT_THAT(created.calls, ::testing::ElementsAre("then:{\"a\":1}"));
    EXPECT_EQ(created.response.statusCode, 201);

    // A status outside 2xx becomes the message "HTTP 404", and the server's text is kept in the
    // error's body for the caller.
    EXPECT_THAT(missing.calls, ::testing::ElementsAre("catch:HTTP 404"));
    EXPECT_EQ(missing.error.statusCode, 404);
    EXPECT_EQ(missing.error.body, "no such node");
    EXPECT_FALSE(missing.error.timedOut);
    EXPECT_EQ(p3.GetStatus(), RestPromise::Status::Rejected);
}

// Three ways to get no HTTP answer: the connection is dropped, the server stays silent past the
// time-out, and plain http to a remote host is refused. All three arrive through Catch.
TEST_F(RestClientTest, TransportFailuresRejectWithoutAStatus) {
    RawServer dropping(RawServer::Mode::Drop);
    RawServer silent(RawServer::Mode::Silent);
    engine::WebRequestOptions shortWait;
    // Far below the 5 s given to Settle, so the silent server ends in a time-out of the request
    // and not of the test.
    shortWait.timeout = 300ms;

    Outcome dropped, timedOut, refused;
    RestPromise p1 = RestClient::Get(dropping.Url("/x"));
    RestPromise p2 = RestClient::Get(silent.Url("/x"), shortWait);
    RestPromise p3 = RestClient::Get("http://example.invalid/plain-http-to-a-remote-host");
    dropped.Attach(p1);
    timedOut.Attach(p2);
    refused.Attach(p3);
    Settle(5s);

    for (Outcome* o : {&dropped, &timedOut, &refused}) {
        ASSERT_EQ(o->calls.size(), 1u);
        EXPECT_THAT(o->calls[0], ::testing::StartsWith("catch:"));
        // Zero marks the lack of an HTTP status, which lets callers tell a transport failure from
        // an error page.
        EXPECT_EQ(o->error.statusCode, 0);
        EXPECT_NE(o->error.message, "");
        EXPECT_EQ(o->thread, std::this_thread::get_id());
    }
    EXPECT_FALSE(dropped.error.timedOut);
    // Only the silent server sets this flag, so callers can treat a time-out differently from
    // other failures.
    EXPECT_TRUE(timedOut.error.timedOut);
    EXPECT_THAT(refused.error.message, ::testing::HasSubstr("refused"));
}

TEST_F(RestClientTest, HandlersAttachedLateOrAfterDroppingThePromiseStillRun) {
    LoopbackServer server;
    server.Routes().Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("fine", "text/plain"); });
    server.Start();

    Outcome early;
    {
        RestPromise dropped = RestClient::Get(server.Url("/ok"));
        early.Attach(dropped);
    }  // the caller's promise is gone; the request keeps its handlers
    // Settles with no handler attached. The result has to be kept for one that comes later.
    RestPromise kept = RestClient::Get(server.Url("/ok"));
    Settle();
    EXPECT_THAT(early.calls, ::testing::ElementsAre("then:fine"));

    Outcome late;
    late.Attach(kept);  // settled already: runs at once
    EXPECT_THAT(late.calls, ::testing::ElementsAre("then:fine"));
}

TEST_F(RestClientTest, CancelDropsTheHandlersEvenWithTheAnswerQueued) {
    LoopbackServer server;
    server.Routes().Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("fine", "text/plain"); });
    server.Start();

    Outcome outcome;
    RestPromise promise = RestClient::Get(server.Url("/ok"));
    outcome.Attach(promise);
    // Waits for the request without draining the queue. Settle would deliver the answer here and
    // leave nothing to cancel.
    ASSERT_TRUE(engine::WebRequest::WaitIdleForTests(20s));  // the answer waits in the queue
    promise.Cancel();
    // The queued answer is processed after the cancel and must find no handlers to run.
    engine::MainThreadQueue::Drain();
    EXPECT_TRUE(outcome.calls.empty());
    EXPECT_EQ(promise.GetStatus(), RestPromise::Status::Cancelled);
}

TEST_F(RestClientTest, AThrowingHandlerIsLoggedAndTheNextOneStillRuns) {
    LoopbackServer server;
    server.Routes().Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("fine", "text/plain"); });
    server.Start();

    // Opened before the request, so it catches the error logged while the handlers run.
    engine::LogCapture log;
    int second = 0;
    RestPromise promise = RestClient::Get(server.Url("/ok"));
    // The exception must stop at the promise. If it escaped into the queue's drain, the second
    // handler would not run.
    promise.Then([](const WebResponse&) { throw std::runtime_error("handler broke"); })
        .Then([&](const WebResponse&) { ++second; });
    Settle();
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "handler broke"));
}

}  // namespace
