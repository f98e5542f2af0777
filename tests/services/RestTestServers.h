#pragma once
// Loopback servers for the REST client tests: a cpp-httplib server on a free port of 127.0.0.1,
// and a raw socket server whose connections are dropped at once or never answered.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/MainThreadQueue.h"
#include "engine/Settings.h"
#include "engine/WebRequest.h"
#include "services/DatabaseRestClient.h"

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

class LoopbackServer {
public:
    LoopbackServer() = default;
    ~LoopbackServer() { Stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& Routes() { return m_Server; }

    void Start() {
        // One request per connection, so Stop() never waits for an idle keep-alive connection.
        m_Server.set_keep_alive_max_count(1);
        m_Port = m_Server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(m_Port, 0);
        m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
    }
    void Stop() {
        if (!m_Thread.joinable()) return;
        while (!m_Server.is_running()) std::this_thread::yield();  // a stop() before the loop runs is lost
        m_Server.stop();
        m_Thread.join();
    }
    // "http://127.0.0.1:<port>" + path.
    std::string Url(const std::string& path = {}) const {
        return "http://127.0.0.1:" + std::to_string(m_Port) + path;
    }

private:
    httplib::Server m_Server;
    int m_Port = 0;
    std::thread m_Thread;
};

// Accepts connections and reads each request head, then closes at once (Drop) or keeps the
// connection open without a word until the client gives up (Silent).
class RawServer {
public:
    enum class Mode { Drop, Silent };

    explicit RawServer(Mode mode) {
        m_Listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        bind(m_Listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(m_Listen, 8);
        socklen_t len = sizeof addr;
        getsockname(m_Listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_Port = ntohs(addr.sin_port);
        m_Thread = std::thread([this, mode] { Serve(mode); });
    }
    ~RawServer() {
        m_Stop = true;
        shutdown(m_Listen, SHUT_RDWR);
        const int conn = m_Conn.load();
        if (conn >= 0) shutdown(conn, SHUT_RDWR);
        m_Thread.join();
        close(m_Listen);
    }
    RawServer(const RawServer&) = delete;
    RawServer& operator=(const RawServer&) = delete;

    std::string Url(const std::string& path = {}) const {
        return "http://127.0.0.1:" + std::to_string(m_Port) + path;
    }
    int Accepted() const { return m_Accepted.load(); }

private:
    void Serve(Mode mode) {
        while (!m_Stop) {
            const int conn = accept(m_Listen, nullptr, nullptr);
            if (conn < 0) return;
            m_Conn = conn;
            ++m_Accepted;
            std::string head;
            char buffer[1024];
            for (;;) {
                const ssize_t n = recv(conn, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                head.append(buffer, static_cast<size_t>(n));
                if (mode == Mode::Drop && head.find("\r\n\r\n") != std::string::npos) break;
            }
            m_Conn = -1;
            close(conn);
        }
    }

    int m_Listen = -1;
    int m_Port = 0;
    std::atomic<int> m_Conn{-1};
    std::atomic<int> m_Accepted{0};
    std::atomic<bool> m_Stop{false};
    std::thread m_Thread;
};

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
