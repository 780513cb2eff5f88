#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace AsyncToolsTests {

// A tiny HTTP server on 127.0.0.1 (a free port picked by the system) for download tests. Each
// connection gets its request read up to the blank line, then the handler writes the answer on the
// socket. Waits are bounded: it gives up on a client after a few seconds and stops on destruction.
class TestHttpServer {
public:
    // Writes the answer; `send` returns false once the client has gone.
    using Handler = std::function<void(const std::string& request, const std::function<bool(const std::string&)>& send)>;

    explicit TestHttpServer(Handler handler);
    // Answers every request with the same text.
    static Handler Fixed(std::string response);
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    int port() const { return port_; }
    std::string Address(const std::string& path) const;
    std::vector<std::string> RequestLines() const;
    bool stopping() const { return stopping_.load(); }

    // A port on 127.0.0.1 where nothing listens.
    static int UnusedPort();

private:
    void Serve();

    Handler handler_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> requestLines_;
    std::thread thread_;
};

}  // namespace AsyncToolsTests
