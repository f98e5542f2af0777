#pragma once
// Servers on the loopback interface only, for tests of code that talks HTTP: a cpp-httplib server
// on a free port of 127.0.0.1, and a raw socket server whose connections are dropped at once or
// never answered. Needs nothing but cpp-httplib, POSIX sockets and GoogleTest, so every test
// binary can use it.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

namespace loopback {

// A cpp-httplib server on 127.0.0.1, any free port; routes are added before Start. A caller's own
// server (an httplib::SSLServer, say) may be passed in; it must outlive this object.
class LoopbackServer {
public:
    explicit LoopbackServer(httplib::Server* server = nullptr) : m_Server(server ? server : &m_Plain) {}
    ~LoopbackServer() { Stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& Routes() { return *m_Server; }

    void Start() {
        // One request per connection: the client keeps idle connections open, which would hold
        // Stop() until the keep-alive time-out ran out.
        m_Server->set_keep_alive_max_count(1);
        m_Port = m_Server->bind_to_any_port("127.0.0.1");
        ASSERT_GT(m_Port, 0);
        // The socket is listening already; requests wait in its backlog until the loop runs.
        m_Thread = std::thread([this] { m_Server->listen_after_bind(); });
    }
    void Stop() {
        if (!m_Thread.joinable()) return;
        while (!m_Server->is_running()) std::this_thread::yield();  // stop() before the loop runs is lost
        m_Server->stop();
        m_Thread.join();
    }
    // "<scheme>://127.0.0.1:<port>" + path.
    std::string Url(const std::string& path = {}, const char* scheme = "http") const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(m_Port) + path;
    }
    int Port() const { return m_Port; }

private:
    httplib::Server m_Plain;
    httplib::Server* m_Server;
    int m_Port = 0;
    std::thread m_Thread;
};

// A raw socket server, one connection at a time: it reads the request head, then either closes at
// once (Drop) or keeps the connection open without a word until the client gives up (Silent).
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

    // "http://127.0.0.1:<port>" + path.
    std::string Url(const std::string& path = {}) const {
        return "http://127.0.0.1:" + std::to_string(m_Port) + path;
    }
    int Port() const { return m_Port; }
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
                if (n <= 0) break;  // the client closed (or the test ends)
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

}  // namespace loopback
