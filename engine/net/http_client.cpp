#include "engine/net/http_client.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <pthread.h>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/net/curl_library.h"
#include "engine/net/http_common.h"

namespace lh {

namespace {

// How long the worker sleeps when nothing happens; new requests and shutdown wake it early.
constexpr int kIdlePollMilliseconds = 1000;
constexpr const char* kAllowedProtocols = "http,https";
constexpr const char* kUserAgent = "LullabyHouse/1.0";

using http_common::NetworkFailure;
using http_common::SchemeOf;
using http_common::Seconds;

// libcurl's entry points while this process holds the library (a client holds it from its
// first request until its worker has gone idle and Pump lets it go).
const curl_library::Api* Curl() { return curl_library::Current(); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// HttpClient

// One running transfer; lives on the worker thread only.
struct HttpClient::Transfer {
    std::uint64_t id = 0;
    std::string url;
    std::size_t maxBytes = 0;
    CURL* easy = nullptr;
    std::string body;
    bool overLimit = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) Curl()->easy_cleanup(easy);
    }

    static size_t Write(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const size_t n = size * count;
        if (t->body.size() + n > t->maxBytes) {
            // Refusing the bytes makes curl end the transfer with a write error; the flag says
            // why, so an endless body reads as "too large" rather than a generic failure.
            t->overLimit = true;
            return 0;
        }
        t->body.append(data, n);
        return n;
    }
};

HttpClient::HttpClient(HttpLimits limits) : limits_(limits) {}

bool HttpClient::EnsureWorker() {
    // curl, its TLS library and the worker cost several megabytes and a thread; a run that never
    // downloads (most levels, most tests) never pays for them, and one whose downloads are done
    // gives most of them back (Pump closes them once the worker has gone idle).
    {
        std::lock_guard lock(mutex_);
        if (worker_.joinable() && !workerDone_) return true;
    }
    // A worker that found nothing left to do has left its loop or is about to.
    if (worker_.joinable()) worker_.join();
    if (!multi_) {
        std::string error;
        if (!curl_library::Acquire(&error)) {
            static std::once_flag said;
            std::call_once(said, [&] { Log::Line("HttpClient: " + error + "; every request will fail"); });
            return false;
        }
        multi_ = Curl()->multi_init();
        if (!multi_) {
            curl_library::Release();
            Log::Line("HttpClient: curl_multi_init failed; every request will fail");
            return false;
        }
    }
    workerDone_ = false;
    worker_ = std::thread([this] { WorkerLoop(); });
    // Named so profilers and tests can tell the download worker from other threads.
    pthread_setname_np(worker_.native_handle(), kWorkerThreadName);
    return true;
}

void HttpClient::ReleaseIdleWorker() {
    {
        std::lock_guard lock(mutex_);
        if (!workerDone_ || !worker_.joinable()) return;
    }
    worker_.join();
    Curl()->multi_cleanup(static_cast<CURLM*>(multi_));
    multi_ = nullptr;
    curl_library::Release();
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    if (multi_) Curl()->multi_wakeup(static_cast<CURLM*>(multi_));
    finishedChanged_.notify_all();
    if (worker_.joinable()) worker_.join();
    if (multi_) {
        Curl()->multi_cleanup(static_cast<CURLM*>(multi_));
        curl_library::Release();
    }

    SettleInFlightAsAborted();
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, HttpBodyKind kind) {
    auto request = std::make_shared<HttpRequest>(url, kind);
    const std::uint64_t id = nextId_++;
    inFlight_.emplace(id, request);
    {
        // Queued before the worker is looked at: a worker leaves only with nothing pending,
        // under this lock, so either it takes this job or EnsureWorker sees it gone.
        std::lock_guard lock(mutex_);
        pending_.push_back({id, url, kind});
    }
    if (!EnsureWorker()) {
        {
            std::lock_guard lock(mutex_);
            pending_.clear();  // no worker runs, so nothing else is queued either
        }
        PostFinished(id, NetworkFailure("HTTP client unavailable"));
        return request;
    }
    Curl()->multi_wakeup(static_cast<CURLM*>(multi_));
    return request;
}

void HttpClient::Pump() {
    std::vector<Finished> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(finished_);
    }
    // Requests that finished between two frames complete in the order they were started, not
    // in the order the network answered them.
    std::sort(batch.begin(), batch.end(),
              [](const Finished& a, const Finished& b) { return a.id < b.id; });
    for (auto& f : batch) {
        auto it = inFlight_.find(f.id);
        if (it == inFlight_.end()) continue;
        // Take it out of the table first: a callback may start new requests.
        std::shared_ptr<HttpRequest> request = std::move(it->second);
        inFlight_.erase(it);
        http_common::TraceCompletion(request->url(), f.result);
        request->Complete(std::move(f.result), true);
    }
    ReleaseIdleWorker();
}

bool HttpClient::WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    finishedChanged_.wait(lock, [&] { return finished_.size() >= inFlight_.size(); });
    return true;
}

bool HttpClient::WaitForFinished(std::size_t count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return finishedChanged_.wait_for(lock, timeout, [&] { return finished_.size() >= count; });
}

void HttpClient::PostFinished(std::uint64_t id, HttpResult result) {
    {
        std::lock_guard lock(mutex_);
        finished_.push_back({id, std::move(result)});
    }
    finishedChanged_.notify_all();
}

// ---------------------------------------------------------------------------------------------
// Worker thread

void HttpClient::WorkerLoop() {
    auto* multi = static_cast<CURLM*>(multi_);
    std::vector<std::unique_ptr<Transfer>> active;

    while (true) {
        std::vector<Job> jobs;
        {
            std::lock_guard lock(mutex_);
            if (stop_) break;
            jobs.swap(pending_);
            if (jobs.empty() && active.empty()) {
                // Nothing left: leave, so Pump can close curl until the next request.
                workerDone_ = true;
                return;
            }
        }
        for (const Job& job : jobs) StartTransfer(job, active);

        int running = 0;
        Curl()->multi_perform(multi, &running);

        int queued = 0;
        while (CURLMsg* msg = Curl()->multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* easy = msg->easy_handle;
            const CURLcode code = msg->data.result;
            Curl()->multi_remove_handle(multi, easy);
            for (auto it = active.begin(); it != active.end(); ++it) {
                if ((*it)->easy != easy) continue;
                FinishTransfer(**it, code);
                active.erase(it);
                break;
            }
        }
        // With every transfer done, look for new jobs (or leave) at once rather than idling.
        if (active.empty()) continue;
        Curl()->multi_poll(multi, nullptr, 0, kIdlePollMilliseconds, nullptr);
    }

    // Shutdown: abort whatever is still running. The main thread settles the requests.
    for (auto& t : active) Curl()->multi_remove_handle(multi, t->easy);
    active.clear();
}

void HttpClient::StartTransfer(const Job& job, std::vector<std::unique_ptr<Transfer>>& active) {
    auto t = std::make_unique<Transfer>();
    t->id = job.id;
    t->url = job.url;
    t->maxBytes = job.kind == HttpBodyKind::Image ? limits_.maxImageBytes : limits_.maxTextBytes;
    t->easy = Curl()->easy_init();
    if (!t->easy) {
        PostFinished(job.id, NetworkFailure("HTTP client unavailable"));
        return;
    }

    CURL* e = t->easy;
    Curl()->easy_setopt(e, CURLOPT_URL, t->url.c_str());
    Curl()->easy_setopt(e, CURLOPT_PRIVATE, t.get());
    Curl()->easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    Curl()->easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    Curl()->easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    Curl()->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM from a worker thread
    Curl()->easy_setopt(e, CURLOPT_USERAGENT, kUserAgent);
    // No Accept-Encoding: our bodies are small text files or already-compressed images, and
    // without it the size limits hold for the bytes on the wire too.

    Curl()->easy_setopt(e, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    Curl()->easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
    Curl()->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    Curl()->easy_setopt(e, CURLOPT_MAXREDIRS, limits_.maxRedirects);
    Curl()->easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    Curl()->easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);

    Curl()->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(limits_.connectTimeoutSeconds * 1000.0));
    Curl()->easy_setopt(e, CURLOPT_TIMEOUT_MS,
                     static_cast<long>(limits_.totalTimeoutSeconds * 1000.0));
    Curl()->easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, limits_.lowSpeedBytesPerSecond);
    Curl()->easy_setopt(e, CURLOPT_LOW_SPEED_TIME, limits_.lowSpeedSeconds);
    // A declared length over the limit is refused before any body arrives.
    Curl()->easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->maxBytes));

    if (Curl()->multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
        PostFinished(job.id, NetworkFailure("HTTP client could not start the transfer"));
        return;
    }
    active.push_back(std::move(t));
}

void HttpClient::FinishTransfer(Transfer& t, int curlCode) {
    long status = 0;
    Curl()->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    HttpResult r;
    if (curlCode != CURLE_OK) {
        r = DescribeFailure(t, curlCode);
    } else {
        if (status >= 400) {
            r.httpError = true;
            r.error = "HTTP " + std::to_string(status);
        }
        r.body = std::move(t.body);
    }
    r.status = status;
    PostFinished(t.id, std::move(r));
}

HttpResult HttpClient::DescribeFailure(Transfer& t, int curlCode) const {
    HttpResult r;
    r.networkError = true;
    const std::string detail =
        t.errorBuffer[0] ? std::string(t.errorBuffer) : Curl()->easy_strerror(CURLcode(curlCode));
    switch (curlCode) {
        case CURLE_WRITE_ERROR:
        case CURLE_FILESIZE_EXCEEDED:
            r.error = "body larger than " + std::to_string(t.maxBytes) + " bytes";
            if (curlCode == CURLE_WRITE_ERROR && !t.overLimit) r.error = "write error: " + detail;
            break;
        case CURLE_COULDNT_CONNECT: {
            long osErrno = 0;
            Curl()->easy_getinfo(t.easy, CURLINFO_OS_ERRNO, &osErrno);
            r.error =
                osErrno == ECONNREFUSED ? "connection refused" : "could not connect: " + detail;
            break;
        }
        case CURLE_OPERATION_TIMEDOUT: {
            // One code covers three limits; tell them apart so the log says which one hit.
            curl_off_t connectMicros = 0;
            Curl()->easy_getinfo(t.easy, CURLINFO_CONNECT_TIME_T, &connectMicros);
            if (detail.find("too slow") != std::string::npos)
                r.error = "too slow: under " + std::to_string(limits_.lowSpeedBytesPerSecond) +
                          " bytes/s for " + std::to_string(limits_.lowSpeedSeconds) + " s";
            else if (connectMicros == 0 &&
                     limits_.connectTimeoutSeconds < limits_.totalTimeoutSeconds)
                r.error = "could not connect within " + Seconds(limits_.connectTimeoutSeconds);
            else
                r.error = "timed out after " + Seconds(limits_.totalTimeoutSeconds);
            break;
        }
        case CURLE_UNSUPPORTED_PROTOCOL: {
            // curl also uses this code for a reply that is not HTTP at all (no status line) and
            // for a redirect to a scheme we do not allow.
            const std::string scheme = SchemeOf(t.url);
            if (detail.find("HTTP/0.9") != std::string::npos)
                r.error = "bad reply from server: not HTTP";
            else if (scheme == "http" || scheme == "https")
                r.error = "unsupported protocol in redirect: " + detail;
            else
                r.error = "unsupported protocol: " + (scheme.empty() ? t.url : scheme);
            break;
        }
        case CURLE_OUT_OF_MEMORY: {
            // curl ends a reply whose header line passes its own bound (100 kB) with this code:
            // after a status line and before any body that is the server's doing.
            long seenStatus = 0;
            Curl()->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &seenStatus);
            r.error = seenStatus > 0 && t.body.empty()
                          ? "bad reply from server: a header larger than curl takes (100 kB)"
                          : "out of memory: " + detail;
            break;
        }
        case CURLE_URL_MALFORMAT: r.error = "malformed URL: " + t.url; break;
        case CURLE_COULDNT_RESOLVE_HOST: r.error = "could not resolve host: " + detail; break;
        case CURLE_TOO_MANY_REDIRECTS:
            r.error = "too many redirects (more than " + std::to_string(limits_.maxRedirects) + ")";
            break;
        case CURLE_GOT_NOTHING: r.error = "server closed the connection without a reply"; break;
        case CURLE_PEER_FAILED_VERIFICATION: r.error = "certificate not trusted: " + detail; break;
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_RECV_ERROR:
        case CURLE_PARTIAL_FILE:
        case CURLE_BAD_CONTENT_ENCODING: r.error = "bad reply from server: " + detail; break;
        default: r.error = detail; break;
    }
    return r;
}

}  // namespace lh
