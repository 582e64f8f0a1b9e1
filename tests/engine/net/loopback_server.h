#pragma once
// A real HTTP server on 127.0.0.1 and a free port, for tests of code that fetches over HTTP.
// Register routes on server(), then Start(). Handlers that must hang (a stalled server) call
// Stall(), which returns when the test ends, so shutting down never waits on them for long.
// Link lh_loopback_server (tests/engine/net) to use it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include <httplib.h>

namespace lh::test {

// A port nothing listens on: bound once to learn a free number, then closed.
inline int ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

class LoopbackServer {
public:
    LoopbackServer() : port_(server_.bind_to_any_port("127.0.0.1")) {
        // One request per connection: an idle kept-alive connection (say, of a client that
        // outlives the test) would hold up stop() for the keep-alive time-out.
        server_.set_keep_alive_max_count(1);
        // The server writes headers and body separately; with Nagle on, the body would wait
        // for the client's delayed ACK (~40 ms a reply).
        server_.set_tcp_nodelay(true);
    }
    ~LoopbackServer() {
        Release();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& server() { return server_; }
    int port() const { return port_; }
    std::string Url(std::string_view path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
    }

    // Starts answering; returns once the server accepts requests.
    void Start() {
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // Blocks the calling handler until Release() (at the latest when the server goes away).
    void Stall() {
        ++stalled_;
        std::unique_lock lock(mutex_);
        released_.wait_for(lock, kMaxStall, [this] { return isReleased_; });
    }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            isReleased_ = true;
        }
        released_.notify_all();
    }
    bool released() {
        std::lock_guard lock(mutex_);
        return isReleased_;
    }
    // How many handlers have entered Stall(): proof that a request really reached the server.
    int stalledCount() const { return stalled_.load(); }

private:
    static constexpr std::chrono::seconds kMaxStall{30};

    httplib::Server server_;
    int port_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool isReleased_ = false;
    std::atomic<int> stalled_{0};
};

}  // namespace lh::test
