/*
 * Answers HTTP requests on the loopback address from one background thread. The constructor opens
 * the listener before it starts the thread, so the port is known and clients can connect as soon
 * as it returns. Serve then takes one client at a time: it reads the request, records its first
 * line under the mutex and lets the handler send the answer. The destructor raises a flag that the
 * accept and read loops check between short polls.
 */
#include "TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <system_error>

namespace AsyncToolsTests {
namespace {

int ListenOnLoopback(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 8) != 0) {
        // Saved first, because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        throw std::system_error(error, std::generic_category(), "bind/listen");
    }
    // Port 0 made the system choose, so the real number has to be asked for after bind.
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

bool WaitReadable(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, timeoutMs) > 0;
}

}  // namespace

TestHttpServer::TestHttpServer(Handler handler) : handler_(std::move(handler)) {
    listener_ = ListenOnLoopback(port_);
    thread_ = std::thread([this] { Serve(); });
}

TestHttpServer::Handler TestHttpServer::Fixed(std::string response) {
    return [response](const std::string&, const std::function<bool(const std::string&)>& send) { send(response); };
}

TestHttpServer::~TestHttpServer() {
    stopping_ = true;
    // Joined before the listener is closed, as Serve still polls that descriptor.
    thread_.join();
    ::close(listener_);
}

std::string TestHttpServer::Address(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> TestHttpServer::RequestLines() const {
    std::lock_guard lock(mutex_);
    return requestLines_;
}

int TestHttpServer::UnusedPort() {
    int port = 0;
    const int fd = ListenOnLoopback(port);
    ::close(fd);
    return port;
}

void TestHttpServer::Serve() {
    while (!stopping_) {
        if (!WaitReadable(listener_, 10)) continue;
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        std::string request;
        char buffer[4096];
        // waited grows only on polls without data, so a silent client is given up after 500 of
        // them, 5000 ms in total.
        for (int waited = 0; request.find("\r\n\r\n") == std::string::npos && waited < 5000 && !stopping_;) {
            if (!WaitReadable(client, 10)) {
                waited += 10;
                continue;
            }
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        {
            std::lock_guard lock(mutex_);
            // Without a line end, find gives npos and substr keeps the whole text, so even an
            // empty request leaves an entry.
            requestLines_.push_back(request.substr(0, request.find("\r\n")));
        }
        auto send = [client](const std::string& text) {
            std::size_t sent = 0;
            while (sent < text.size()) {
                // send may accept only part of the text, hence the loop. MSG_NOSIGNAL turns a
                // closed connection into an error instead of a SIGPIPE that would end the test
                // program.
                const ssize_t n = ::send(client, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) return false;
                sent += static_cast<std::size_t>(n);
            }
            return true;
        };
        handler_(request, send);
        ::shutdown(client, SHUT_RDWR);
        ::close(client);
    }
}

}  // namespace AsyncToolsTests
