#pragma once
// HTTP(S) GET on one worker thread. Requests run in the background; the main thread calls
// Pump() once a frame, and only there do requests become done and their callbacks run, so
// game code sees completions at a frame boundary and the frame never waits on the network.
//
//   auto req = HttpClient::Shared().Get(url, HttpBodyKind::Text);
//   co_await WaitForDone(req);
//   if (!req->result.networkError && !req->result.httpError) Use(req->result.body);
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace lh {

// What the body is for; each kind has its own size limit.
enum class HttpBodyKind { Text, Image };

// Every bound of a transfer. The defaults suit the game's small text files and promo images on
// a phone network; tests pass much smaller ones.
struct HttpLimits {
    double connectTimeoutSeconds = 10.0;
    double totalTimeoutSeconds = 45.0;
    // A transfer slower than this many bytes/s for this many whole seconds is aborted.
    long lowSpeedBytesPerSecond = 64;
    long lowSpeedSeconds = 15;
    std::size_t maxTextBytes = 1u << 20;   // 1 MiB
    std::size_t maxImageBytes = 8u << 20;  // 8 MiB
    long maxRedirects = 3;
};

struct HttpResult {
    bool networkError = false;  // no usable reply: refused, timed out, too large, bad reply...
    bool httpError = false;     // a reply with status >= 400
    long status = 0;            // last HTTP status seen, 0 if none
    std::string error;          // clear text when either flag is set, else empty
    std::string body;           // the reply body (text or image bytes); empty on networkError

    std::span<const unsigned char> bytes() const {
        return {reinterpret_cast<const unsigned char*>(body.data()), body.size()};
    }
    bool ok() const { return !networkError && !httpError; }
};

// One GET. All members are touched only on the main thread.
class HttpRequest {
public:
    HttpRequest(std::string url, HttpBodyKind kind) : url_(std::move(url)), kind_(kind) {}

    // Becomes true in HttpClient::Pump(); `result` is complete from then on.
    bool isDone = false;
    HttpResult result;

    // Runs `callback` from Pump() when the request finishes, or at once if it already has.
    // One callback per request; a second call replaces the first.
    void OnComplete(std::function<void(const HttpResult&)> callback);
    // The owner no longer cares: the callback is dropped and never runs. The transfer itself
    // still ends within its limits and the request is still marked done.
    void Abandon();

    const std::string& url() const { return url_; }
    HttpBodyKind kind() const { return kind_; }

private:
    friend class HttpClient;
    void Complete(HttpResult r, bool runCallback);

    std::string url_;
    HttpBodyKind kind_;
    std::function<void(const HttpResult&)> callback_;
};

class HttpClient {
public:
    explicit HttpClient(HttpLimits limits = {});
    // Aborts every outstanding transfer and joins the worker. Requests still outstanding are
    // marked done with a network error; their callbacks do not run.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The process-wide client, created on first use with the default limits.
    static HttpClient& Shared();

    // The name the download worker thread carries (at most 15 characters).
    static constexpr const char* kWorkerThreadName = "lh-http";

    // Starts a GET and returns at once; main thread only. The client keeps the request alive
    // until it is done, so dropping the returned pointer is fine.
    std::shared_ptr<HttpRequest> Get(const std::string& url, HttpBodyKind kind);

    // Main thread, once a frame: marks finished requests done, emits an "http" trace event for
    // each and runs their callbacks, in the order the requests were started. Never blocks on
    // the network.
    void Pump();

    // Requests started and not yet marked done by Pump().
    std::size_t outstanding() const { return inFlight_.size(); }
    const HttpLimits& limits() const { return limits_; }

    // Blocks until every outstanding request has finished and waits for Pump(); each transfer
    // ends within its own limits, so this does too. Fixed-step runs (--fast) call it before each
    // frame so a reply always lands at the same frame, whatever the machine's load. True when
    // idle; in the browser, which delivers replies only between frames, it cannot wait and
    // returns at once, false while a request is still in flight (the run then skips the frame).
    bool WaitUntilIdle();

    // Blocks until `count` finished requests wait for Pump() or `timeout` passes; true if they
    // do. For tests and tools only: the frame loop must never call it.
    bool WaitForFinished(std::size_t count, std::chrono::milliseconds timeout);

private:
    friend struct HttpFetchCallbacks;  // the browser's transfers post through PostFinished
    struct Job {
        std::uint64_t id;
        std::string url;
        HttpBodyKind kind;
    };
    struct Finished {
        std::uint64_t id;
        HttpResult result;
    };
    struct Transfer;

    // Opens curl and starts the worker when none is running (a request is about to be queued);
    // false when curl cannot be had.
    bool EnsureWorker();
    // Once the worker has left for want of work: joins it, cleans up and lets curl go.
    void ReleaseIdleWorker();
    void WorkerLoop();
    void StartTransfer(const Job& job, std::vector<std::unique_ptr<Transfer>>& active);
    void FinishTransfer(Transfer& t, int curlCode);
    HttpResult DescribeFailure(Transfer& t, int curlCode) const;
    void PostFinished(std::uint64_t id, HttpResult result);
    // Nobody will pump again: settles every request still in flight as aborted, running no
    // callbacks (their owners may be gone), so a waiting routine does not wait forever.
    void SettleInFlightAsAborted();

    const HttpLimits limits_;
    // CURLM*, owned by the client, used by the worker; set while the client holds curl.
    void* multi_ = nullptr;

    // Main thread only.
    std::uint64_t nextId_ = 1;
    std::unordered_map<std::uint64_t, std::shared_ptr<HttpRequest>> inFlight_;

    // Shared with the worker, guarded by mutex_.
    std::mutex mutex_;
    std::condition_variable finishedChanged_;
    std::vector<Job> pending_;
    std::vector<Finished> finished_;
    bool stop_ = false;
    bool workerDone_ = false;  // the worker left its loop with nothing to do

    std::thread worker_;
};

}  // namespace lh
