// The HTTP client in the browser: the same interface as the desktop's curl worker, on
// emscripten_fetch. The browser runs the transfers and calls back between frames on the main
// thread (there are no threads); the callbacks only post the result, and Pump() completes the
// requests at the next frame boundary as on the desktop. The browser follows redirects and
// verifies certificates itself; a request to another host needs that host's CORS headers.
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <unordered_set>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/net/http_client.h"

#include "engine/net/http_common.h"

namespace lh {

namespace {

using http_common::NetworkFailure;
using http_common::SchemeOf;
using http_common::Seconds;

// What one transfer needs in its callbacks.
struct FetchJob {
    HttpClient* client;
    std::uint64_t id;
    std::string url;
    std::size_t maxBytes;
    double startedMs;
    double timeoutSeconds;
    bool overLimit = false;
};

// Transfers still running, so the client's end can abort them.
std::unordered_set<emscripten_fetch_t*>& Running() {
    static std::unordered_set<emscripten_fetch_t*> running;
    return running;
}

}  // namespace

// Hands a browser callback's outcome to the client (a friend through PostFinished).
struct HttpFetchCallbacks {
    static void Post(emscripten_fetch_t* f, HttpResult r) {
        auto* job = static_cast<FetchJob*>(f->userData);
        Running().erase(f);
        f->userData = nullptr;
        if (job) {
            job->client->PostFinished(job->id, std::move(r));
            delete job;
        }
    }

    static void OnSuccess(emscripten_fetch_t* f) {
        auto* job = static_cast<FetchJob*>(f->userData);
        HttpResult r;
        r.status = f->status;
        if (job && f->numBytes > job->maxBytes) {
            r = NetworkFailure("body larger than " + std::to_string(job->maxBytes) + " bytes");
        } else {
            r.body.assign(f->data, static_cast<std::size_t>(f->numBytes));
        }
        Post(f, std::move(r));
        emscripten_fetch_close(f);
    }

    static void OnError(emscripten_fetch_t* f) {
        auto* job = static_cast<FetchJob*>(f->userData);
        if (!job) return;  // closed from OnProgress: already posted
        HttpResult r;
        r.status = f->status == static_cast<unsigned short>(-1) ? 0 : f->status;
        if (r.status >= 400) {
            r.httpError = true;
            r.error = "HTTP " + std::to_string(r.status);
            r.body.assign(f->data ? f->data : "", f->data ? static_cast<std::size_t>(f->numBytes) : 0);
            if (r.body.size() > job->maxBytes) r.body.clear();
        } else {
            const double elapsed = (emscripten_get_now() - job->startedMs) / 1000.0;
            r.networkError = true;
            r.error = elapsed >= job->timeoutSeconds * 0.99
                          ? "timed out after " + Seconds(job->timeoutSeconds)
                          // The browser does not say why: a refused connection, an unknown host
                          // and a reply without CORS headers look the same from here.
                          : "could not connect (or the host does not allow this page: CORS)";
        }
        Post(f, std::move(r));
        emscripten_fetch_close(f);
    }

    static void OnProgress(emscripten_fetch_t* f) {
        auto* job = static_cast<FetchJob*>(f->userData);
        if (!job) return;
        const std::uint64_t seen = std::max<std::uint64_t>(f->totalBytes, f->dataOffset + f->numBytes);
        if (seen <= job->maxBytes) return;
        Post(f, NetworkFailure("body larger than " + std::to_string(job->maxBytes) + " bytes"));
        emscripten_fetch_close(f);  // aborts the transfer; OnError sees no job and returns
    }
};

HttpClient::HttpClient(HttpLimits limits) : limits_(limits) {}

HttpClient::~HttpClient() {
    // Abort what still runs (each OnError posts a result nobody pumps), then settle every
    // request.
    std::vector<emscripten_fetch_t*> running(Running().begin(), Running().end());
    for (emscripten_fetch_t* f : running) {
        auto* job = static_cast<FetchJob*>(f->userData);
        if (job && job->client == this) emscripten_fetch_close(f);
    }
    SettleInFlightAsAborted();
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, HttpBodyKind kind) {
    auto request = std::make_shared<HttpRequest>(url, kind);
    const std::uint64_t id = nextId_++;
    inFlight_.emplace(id, request);
    const std::string scheme = SchemeOf(url);
    if (scheme != "http" && scheme != "https") {
        PostFinished(id, NetworkFailure("unsupported protocol: " + (scheme.empty() ? url : scheme)));
        return request;
    }
    auto* job = new FetchJob{this,
                             id,
                             url,
                             kind == HttpBodyKind::Image ? limits_.maxImageBytes : limits_.maxTextBytes,
                             emscripten_get_now(),
                             limits_.totalTimeoutSeconds};
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(limits_.totalTimeoutSeconds * 1000.0);
    attr.userData = job;
    attr.onsuccess = &HttpFetchCallbacks::OnSuccess;
    attr.onerror = &HttpFetchCallbacks::OnError;
    attr.onprogress = &HttpFetchCallbacks::OnProgress;
    emscripten_fetch_t* f = emscripten_fetch(&attr, url.c_str());
    if (!f) {
        delete job;
        PostFinished(id, NetworkFailure("HTTP client could not start the transfer"));
        return request;
    }
    // A fetch that failed at once has already posted its result and been closed.
    if (f->userData) Running().insert(f);
    return request;
}

bool HttpClient::WaitUntilIdle() {
    // The browser delivers replies only between frames: nothing to wait on here.
    return finished_.size() >= inFlight_.size();
}

bool HttpClient::WaitForFinished(std::size_t count, std::chrono::milliseconds) {
    return finished_.size() >= count;
}

void HttpClient::PostFinished(std::uint64_t id, HttpResult result) {
    finished_.push_back({id, std::move(result)});
}

void HttpClient::Pump() {
    std::vector<Finished> batch;
    batch.swap(finished_);
    // Requests that finished between two frames complete in the order they were started.
    std::sort(batch.begin(), batch.end(),
              [](const Finished& a, const Finished& b) { return a.id < b.id; });
    for (auto& f : batch) {
        auto it = inFlight_.find(f.id);
        if (it == inFlight_.end()) continue;
        std::shared_ptr<HttpRequest> request = std::move(it->second);
        inFlight_.erase(it);
        http_common::TraceCompletion(request->url(), f.result);
        request->Complete(std::move(f.result), true);
    }
}

}  // namespace lh
