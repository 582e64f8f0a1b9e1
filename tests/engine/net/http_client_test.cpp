#include "engine/net/http_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/trace.h"
#include "engine/net/curl_library.h"
#include "tests/engine/net/loopback_server.h"

namespace lh {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using test::ClosedPort;

constexpr auto kPumpDeadline = 10s;
constexpr std::size_t kTestTextLimit = 64 * 1024;
constexpr std::size_t kTestImageLimit = 256 * 1024;
constexpr std::size_t kBetweenLimits = 100 * 1024;  // too big for text, fine for an image

HttpLimits TestLimits() {
    HttpLimits l;
    l.connectTimeoutSeconds = 2;
    l.totalTimeoutSeconds = 5;
    l.lowSpeedBytesPerSecond = 1;
    l.lowSpeedSeconds = 5;
    l.maxTextBytes = kTestTextLimit;
    l.maxImageBytes = kTestImageLimit;
    l.maxRedirects = 3;
    return l;
}

// Pumps like a frame loop until every request is done or the deadline passes.
bool PumpUntilDone(HttpClient& client, const std::vector<std::shared_ptr<HttpRequest>>& reqs) {
    const auto deadline = Clock::now() + kPumpDeadline;
    while (Clock::now() < deadline) {
        client.Pump();
        bool all = true;
        for (const auto& r : reqs) all = all && r->isDone;
        if (all) return true;
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

// Threads of this process now.
// Threads named as the client's download worker; other threads (the loopback server's pool)
// come and go on their own and must not be counted.
std::size_t WorkerThreadCount() {
    std::size_t n = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name == HttpClient::kWorkerThreadName) ++n;
    }
    return n;
}

// A TCP server that answers one connection with fixed bytes (not necessarily HTTP) and hangs up.
class RawReplyServer {
public:
    explicit RawReplyServer(std::string reply) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(fd_, 1);
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this, reply = std::move(reply)] {
            const int c = accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            char buf[2048];
            [[maybe_unused]] auto got = recv(c, buf, sizeof buf, 0);
            [[maybe_unused]] auto sent = send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
            close(c);
        });
    }
    ~RawReplyServer() {
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int fd_;
    int port_ = 0;
    std::thread thread_;
};

class HttpClientTest : public ::testing::Test {
protected:
    HttpClientTest() {
        auto& s = server_.server();
        s.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("true", "text/plain");
        });
        s.Get("/image", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string("\x89PNG\0\xff\x01", 7), "image/png");
        });
        s.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("no such thing", "text/plain");
        });
        s.Get(R"(/sized/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "text/plain");
        });
        s.Get("/redirect",
              [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        s.Get("/redirect-loop", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/redirect-loop");
        });
        s.Get("/redirect-ftp", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("ftp://127.0.0.1:1/flag.txt");
        });
        // A body that never ends, sent without a declared length.
        s.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                static const std::string chunk(16 * 1024, 'z');
                return !server_.released() && sink.write(chunk.data(), chunk.size());
            });
        });
        // Answers, but only after the replies of requests started later.
        s.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            res.set_content("slow", "text/plain");
        });
        // Accepts the request and never answers.
        s.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            server_.Stall();
            res.set_content("late", "text/plain");
        });
        // Sends the headers and a few bytes, then goes quiet.
        s.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain",
                                             [this](size_t offset, httplib::DataSink& sink) {
                                                 if (offset == 0) return sink.write("abc", 3);
                                                 server_.Stall();
                                                 return false;
                                             });
        });
        server_.Start();
    }

    test::LoopbackServer server_;
};

// Every outcome a finished request can have, run side by side on one client.
TEST_F(HttpClientTest, OutcomesOfFinishedRequests) {
    struct Case {
        std::string url;
        HttpBodyKind kind;
        bool networkError;
        bool httpError;
        long status;
        std::string body;   // checked when no error is expected
        std::string error;  // expected to appear in result.error
    };
    const std::string limit = std::to_string(kTestTextLimit);
    const std::string between = std::to_string(kBetweenLimits);
    const std::vector<Case> cases = {
        {server_.Url("/hello"), HttpBodyKind::Text, false, false, 200, "true", ""},
        {server_.Url("/image"), HttpBodyKind::Image, false, false, 200,
         std::string("\x89PNG\0\xff\x01", 7), ""},
        {server_.Url("/redirect"), HttpBodyKind::Text, false, false, 200, "true", ""},
        {server_.Url("/status/404"), HttpBodyKind::Text, false, true, 404, "", "HTTP 404"},
        {server_.Url("/status/503"), HttpBodyKind::Text, false, true, 503, "", "HTTP 503"},
        // Each kind has its own limit: the same body is too big as text, fine as an image.
        {server_.Url("/sized/" + between), HttpBodyKind::Text, true, false, 200, "",
         "body larger than " + limit + " bytes"},
        {server_.Url("/sized/" + between), HttpBodyKind::Image, false, false, 200,
         std::string(kBetweenLimits, 'x'), ""},
        {server_.Url("/endless"), HttpBodyKind::Text, true, false, 200, "",
         "body larger than " + limit + " bytes"},
        {server_.Url("/redirect-loop"), HttpBodyKind::Text, true, false, 302, "",
         "too many redirects (more than 3)"},
        {server_.Url("/redirect-ftp"), HttpBodyKind::Text, true, false, 302, "",
         "unsupported protocol in redirect"},
        {"ftp://127.0.0.1:" + std::to_string(server_.port()) + "/x", HttpBodyKind::Text, true,
         false, 0, "", "unsupported protocol: ftp"},
        {"file:///etc/hostname", HttpBodyKind::Text, true, false, 0, "",
         "unsupported protocol: file"},
        {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", HttpBodyKind::Text, true, false,
         0, "", "connection refused"},
        {"not a url at all", HttpBodyKind::Text, true, false, 0, "", "malformed URL"},
    };

    HttpClient client(TestLimits());
    std::vector<std::shared_ptr<HttpRequest>> reqs;
    for (const auto& c : cases) reqs.push_back(client.Get(c.url, c.kind));
    ASSERT_TRUE(PumpUntilDone(client, reqs));

    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const HttpResult& r = reqs[i]->result;
        SCOPED_TRACE(c.url);
        EXPECT_EQ(r.networkError, c.networkError) << r.error;
        EXPECT_EQ(r.httpError, c.httpError) << r.error;
        EXPECT_EQ(r.status, c.status);
        if (c.error.empty()) {
            EXPECT_EQ(r.error, "");
            EXPECT_EQ(r.body, c.body);
        } else {
            EXPECT_NE(r.error.find(c.error), std::string::npos) << "got: " << r.error;
        }
        if (c.networkError) {
            EXPECT_TRUE(r.body.empty());
        }
    }
    EXPECT_EQ(client.outstanding(), 0u);
}

TEST_F(HttpClientTest, RepliesThatAreNotHttpEndInANetworkError) {
    struct Case {
        std::string reply;
        std::string error;
    };
    const std::vector<Case> cases = {
        // A string literal with its NUL byte: the length comes from the literal itself.
        {std::string("\x00\x17garbage\r\n\r\nmore garbage",
                     sizeof("\x00\x17garbage\r\n\r\nmore garbage") - 1),
         "bad reply from server"},
        {"", "server closed the connection without a reply"},
        {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nshort", "bad reply from server"},
        // A 1 MiB header line: the server's fault, not the memory's.
        {"HTTP/1.1 200 OK\r\nX-Filler: " + std::string(1 << 20, 'a') + "\r\n\r\nbody",
         "bad reply from server: a header larger than curl takes"},
    };
    for (const auto& c : cases) {
        RawReplyServer raw(c.reply);
        HttpClient client(TestLimits());
        auto req = client.Get(raw.Url(), HttpBodyKind::Text);
        ASSERT_TRUE(PumpUntilDone(client, {req}));
        EXPECT_TRUE(req->result.networkError);
        EXPECT_NE(req->result.error.find(c.error), std::string::npos) << req->result.error;
    }
}

// A server that never answers, and one that answers and then goes quiet, both end within the
// time limits with an error that names the limit.
TEST_F(HttpClientTest, StalledServersHitTheTimeLimits) {
    HttpLimits totalLimit = TestLimits();
    totalLimit.totalTimeoutSeconds = 1;
    HttpLimits slowLimit = TestLimits();
    slowLimit.lowSpeedBytesPerSecond = 1000;
    slowLimit.lowSpeedSeconds = 1;

    HttpClient totalClient(totalLimit);
    HttpClient slowClient(slowLimit);
    const auto start = Clock::now();
    auto stalled = totalClient.Get(server_.Url("/stall"), HttpBodyKind::Text);
    auto trickle = slowClient.Get(server_.Url("/trickle"), HttpBodyKind::Text);

    const auto deadline = start + kPumpDeadline;
    while ((!stalled->isDone || !trickle->isDone) && Clock::now() < deadline) {
        totalClient.Pump();
        slowClient.Pump();
        std::this_thread::sleep_for(1ms);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    ASSERT_TRUE(stalled->isDone && trickle->isDone);
    EXPECT_TRUE(stalled->result.networkError);
    EXPECT_EQ(stalled->result.error, "timed out after 1 s");
    EXPECT_TRUE(trickle->result.networkError);
    EXPECT_EQ(trickle->result.error, "too slow: under 1000 bytes/s for 1 s");
    // Both limits are about a second; well under the 5 s total limit proves which one hit.
    EXPECT_LT(seconds, 4.0);
}

TEST_F(HttpClientTest, CompletionsAppearOnlyInPump) {
    HttpClient client(TestLimits());
    TraceRecorder trace;
    int calls = 0;
    auto ok = client.Get(server_.Url("/hello"), HttpBodyKind::Text);
    ok->OnComplete([&](const HttpResult& r) {
        ++calls;
        EXPECT_EQ(r.body, "true");
    });
    // Dropping our pointer does not lose the callback.
    int droppedCalls = 0;
    client.Get(server_.Url("/status/404"), HttpBodyKind::Text)->OnComplete([&](auto&) {
        ++droppedCalls;
    });
    // An abandoned request finishes but nobody is called.
    int abandonedCalls = 0;
    auto abandoned = client.Get(server_.Url("/hello"), HttpBodyKind::Text);
    abandoned->OnComplete([&](auto&) { ++abandonedCalls; });
    abandoned->Abandon();

    // The worker finishes all three, but without Pump() nothing is visible.
    ASSERT_TRUE(client.WaitForFinished(3, kPumpDeadline));
    EXPECT_FALSE(ok->isDone);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(trace.Of("http").empty());

    ASSERT_TRUE(PumpUntilDone(client, {ok, abandoned}));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(abandonedCalls, 0);
    EXPECT_TRUE(abandoned->result.ok());
    EXPECT_EQ(client.outstanding(), 0u);
    EXPECT_EQ(droppedCalls, 1);

    // One trace record per completion, with the error or null.
    const auto events = trace.Of("http");
    ASSERT_EQ(events.size(), 3u);
    int nullErrors = 0;
    for (const auto& e : events) {
        if (e["error"].is_null()) {
            ++nullErrors;
            EXPECT_EQ(e["status"], 200);
            EXPECT_EQ(e["url"], server_.Url("/hello"));
        } else {
            EXPECT_EQ(e["status"], 404);
            EXPECT_EQ(e["error"], "HTTP 404");
        }
    }
    EXPECT_EQ(nullErrors, 2);

    // Asking for the result of a finished request answers at once.
    int lateCalls = 0;
    ok->OnComplete([&](const HttpResult& r) { lateCalls += r.ok() ? 1 : 100; });
    EXPECT_EQ(lateCalls, 1);
}

// A fixed-step run waits for every reply before the frame; replies that arrive together complete
// in the order their requests were started, not in the order the network gave them back.
TEST_F(HttpClientTest, WaitUntilIdleHoldsForEveryReplyAndPumpKeepsTheStartOrder) {
    HttpClient client(TestLimits());
    std::vector<std::string> order;
    auto slow = client.Get(server_.Url("/slow"), HttpBodyKind::Text);
    auto fast = client.Get(server_.Url("/hello"), HttpBodyKind::Text);
    slow->OnComplete([&](const HttpResult& r) { order.push_back(r.body); });
    fast->OnComplete([&](const HttpResult& r) { order.push_back(r.body); });
    client.WaitUntilIdle();
    EXPECT_TRUE(client.WaitForFinished(2, std::chrono::milliseconds(0))) << "both replies are in";
    EXPECT_TRUE(order.empty()) << "nothing completes before Pump";
    client.Pump();
    EXPECT_EQ(order, (std::vector<std::string>{"slow", "true"}));
    EXPECT_EQ(client.outstanding(), 0u);
    client.WaitUntilIdle();  // nothing in flight: returns at once
}

TEST_F(HttpClientTest, DestroyingTheClientMidTransferIsClean) {
    std::shared_ptr<HttpRequest> inFlight, unpumped;
    int calls = 0;
    const auto start = Clock::now();
    {
        HttpLimits patient = TestLimits();
        patient.totalTimeoutSeconds = 30;
        HttpClient client(patient);
        inFlight = client.Get(server_.Url("/stall"), HttpBodyKind::Text);
        inFlight->OnComplete([&](auto&) { ++calls; });
        unpumped = client.Get(server_.Url("/hello"), HttpBodyKind::Text);
        unpumped->OnComplete([&](auto&) { ++calls; });
        while (server_.stalledCount() == 0 && Clock::now() < start + kPumpDeadline)
            std::this_thread::sleep_for(1ms);
        ASSERT_EQ(server_.stalledCount(), 1);
        ASSERT_TRUE(client.WaitForFinished(1, kPumpDeadline));
    }
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 3.0);
    for (const auto& r : {inFlight, unpumped}) {
        EXPECT_TRUE(r->isDone);
        EXPECT_TRUE(r->result.networkError);
        EXPECT_EQ(r->result.error, "aborted: HTTP client shut down");
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, AClientSetsUpNothingUntilItsFirstRequest) {
    // Pumping, waiting for idle and destroying a client that never downloaded all work without
    // its worker, and it starts one only for its first request.
    const std::size_t before = WorkerThreadCount();
    {
        HttpClient idle(TestLimits());
        EXPECT_EQ(WorkerThreadCount(), before);
        idle.Pump();
        EXPECT_TRUE(idle.WaitUntilIdle());
        EXPECT_EQ(idle.outstanding(), 0u);
    }
    EXPECT_FALSE(curl_library::Loaded());
    HttpClient client(TestLimits());
    // The first reply takes a while, so the worker is still at it when counted.
    auto slow = client.Get(server_.Url("/slow"), HttpBodyKind::Text);
    EXPECT_GT(WorkerThreadCount(), before);
    EXPECT_TRUE(curl_library::Loaded());
    ASSERT_TRUE(PumpUntilDone(client, {slow}));
    EXPECT_EQ(slow->result.body, "slow");
    auto refused = client.Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/",
                              HttpBodyKind::Text);
    ASSERT_TRUE(PumpUntilDone(client, {refused}));
    EXPECT_EQ(refused->result.error, "connection refused");
    auto hello = client.Get(server_.Url("/hello"), HttpBodyKind::Text);
    ASSERT_TRUE(PumpUntilDone(client, {hello}));
    EXPECT_EQ(hello->result.body, "true");
}

// Pumps like a frame loop until `done` holds or the deadline passes.
bool PumpUntil(HttpClient& client, const std::function<bool()>& done) {
    const auto deadline = Clock::now() + kPumpDeadline;
    while (Clock::now() < deadline) {
        client.Pump();
        if (done()) return true;
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

TEST_F(HttpClientTest, CurlIsClosedWhenNoDownloadIsLeftAndOpenedAgainForTheNext) {
    const std::size_t before = WorkerThreadCount();
    HttpClient client(TestLimits());
    HttpClient other(TestLimits());
    EXPECT_FALSE(curl_library::Loaded());
    auto first = client.Get(server_.Url("/hello"), HttpBodyKind::Text);
    EXPECT_TRUE(curl_library::Loaded());
    ASSERT_TRUE(PumpUntilDone(client, {first}));
    ASSERT_TRUE(PumpUntil(client, [] { return !curl_library::Loaded(); }));
    EXPECT_EQ(WorkerThreadCount(), before);

    // A request started by a completion, while the worker may be on its way out, still runs;
    // so does one of another client while the first lets go of its own hold.
    std::shared_ptr<HttpRequest> chained;
    auto again = client.Get(server_.Url("/hello"), HttpBodyKind::Text);
    again->OnComplete([&](const HttpResult&) {
        chained = client.Get(server_.Url("/image"), HttpBodyKind::Image);
    });
    auto slow = other.Get(server_.Url("/slow"), HttpBodyKind::Text);
    ASSERT_TRUE(PumpUntil(client, [&] { return chained && chained->isDone; }));
    EXPECT_EQ(again->result.body, "true");
    EXPECT_EQ(chained->result.body.size(), 7u);
    ASSERT_TRUE(PumpUntilDone(other, {slow}));
    EXPECT_EQ(slow->result.body, "slow");
    ASSERT_TRUE(PumpUntil(client, [&] {
        other.Pump();
        return !curl_library::Loaded();
    }));
    EXPECT_EQ(WorkerThreadCount(), before);
}

TEST_F(HttpClientTest, SharedClientServesTheWholeProcess) {
    HttpClient& shared = HttpClient::Shared();
    EXPECT_EQ(&shared, &HttpClient::Shared());
    auto req = shared.Get(server_.Url("/hello"), HttpBodyKind::Text);
    ASSERT_TRUE(PumpUntilDone(shared, {req}));
    EXPECT_EQ(req->result.body, "true");
}

}  // namespace
}  // namespace lh
