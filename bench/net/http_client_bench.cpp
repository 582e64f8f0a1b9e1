// How quickly a finished HTTP transfer reaches the main thread. The frame loop is modelled as a
// loop that calls Pump() back to back, so the figures are the client's own latency; a real
// game adds up to one frame on top.
#include <atomic>
#include <chrono>

#include <benchmark/benchmark.h>

#include "engine/net/http_client.h"
#include "tests/engine/net/loopback_server.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Fixture {
    Fixture() {
        server.server().Get("/flag", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content("true", "text/plain");
            replyAt.store(Clock::now().time_since_epoch().count());
        });
        server.Start();
    }
    lh::test::LoopbackServer server;
    std::atomic<Clock::rep> replyAt{0};
};

// From the moment the server hands over its reply until Pump() marks the request done.
void BM_ReplyToPump(benchmark::State& state) {
    Fixture f;
    lh::HttpClient client;
    const std::string url = f.server.Url("/flag");
    for (auto _ : state) {
        auto req = client.Get(url, lh::HttpBodyKind::Text);
        while (!req->isDone) client.Pump();
        const auto seen = Clock::now().time_since_epoch().count();
        state.SetIterationTime(
            std::chrono::duration<double>(Clock::duration(seen - f.replyAt.load())).count());
        if (!req->result.ok()) state.SkipWithError(req->result.error.c_str());
    }
}
BENCHMARK(BM_ReplyToPump)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A whole GET of a small text file. The loopback server closes each connection after one
// reply, so this includes a TCP connect on loopback.
void BM_RoundTrip(benchmark::State& state) {
    Fixture f;
    lh::HttpClient client;
    const std::string url = f.server.Url("/flag");
    for (auto _ : state) {
        auto req = client.Get(url, lh::HttpBodyKind::Text);
        while (!req->isDone) client.Pump();
        if (!req->result.ok()) state.SkipWithError(req->result.error.c_str());
    }
}
BENCHMARK(BM_RoundTrip)->Unit(benchmark::kMicrosecond);

// What Pump() costs a frame when nothing has finished.
void BM_IdlePump(benchmark::State& state) {
    lh::HttpClient client;
    for (auto _ : state) client.Pump();
}
BENCHMARK(BM_IdlePump);

}  // namespace

BENCHMARK_MAIN();
