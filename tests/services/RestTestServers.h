#pragma once
// Loopback servers for the REST client tests (the shared ones from support/LoopbackServers.h),
// a log of the requests a handler saw, and a fixture that resets the web request state.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/MainThreadQueue.h"
#include "engine/Settings.h"
#include "engine/WebRequest.h"
#include "services/DatabaseRestClient.h"
#include "support/LoopbackServers.h"

namespace resttest {

// One request as a handler saw it (written on the server's threads, read after Settle).
struct SeenRequest {
    std::string method;
    std::string path;
    std::string body;
    std::string contentType;
    std::vector<std::pair<std::string, std::string>> params;
};

class SeenLog {
public:
    void Record(const httplib::Request& req) {
        std::lock_guard lock(m_Mutex);
        m_Requests.push_back({req.method, req.path, req.body, req.get_header_value("Content-Type"),
                              {req.params.begin(), req.params.end()}});
    }
    std::vector<SeenRequest> All() {
        std::lock_guard lock(m_Mutex);
        return m_Requests;
    }
    std::size_t Count() {
        std::lock_guard lock(m_Mutex);
        return m_Requests.size();
    }

private:
    std::mutex m_Mutex;
    std::vector<SeenRequest> m_Requests;
};

using loopback::LoopbackServer;
using loopback::RawServer;

// Waits until no web request is in flight, then runs the queued completions on this thread, the
// way the player loop does each frame.
inline void Settle(std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    ASSERT_TRUE(engine::WebRequest::WaitIdleForTests(timeout));
    engine::MainThreadQueue::Drain();
}

// Fresh web requests, action queue, settings and database address per test.
class RestFixture : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    static void Reset() {
        engine::WebRequest::ResetForTests();
        engine::MainThreadQueue::ResetForTests();
        engine::Settings::ResetForTests();
        RemoteDatabaseRest::DatabaseRestClient::ResetForTests();
    }
};

}  // namespace resttest
