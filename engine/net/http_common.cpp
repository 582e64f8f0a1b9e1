/*
 * Builds failure results and trace records, and carries a request from in flight to done.
 * Complete() stores the result before it sets isDone, so OnComplete() can serve a late callback
 * straight from the stored result. At shutdown, SettleInFlightAsAborted() sends the remaining
 * requests through that same Complete(), then empties the map.
 */
#include "engine/net/http_common.h"

#include <cctype>
#include <cstdio>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/trace.h"
#include "engine/net/http_client.h"

namespace lh {

namespace http_common {

std::string Seconds(double s) {
    char buf[32];
    // %g drops trailing zeros: 45.0 becomes "45 s", while 2.5 stays "2.5 s".
    std::snprintf(buf, sizeof buf, "%g s", s);
    return buf;
}

std::string SchemeOf(const std::string& url) {
    const auto colon = url.find("://");
    if (colon == std::string::npos) return {};
    std::string scheme = url.substr(0, colon);
    // The cast matters because a non-ASCII byte may be negative as plain char, which tolower()
    // does not accept.
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

HttpResult NetworkFailure(std::string why) {
    HttpResult r;
    r.networkError = true;
    r.error = std::move(why);
    return r;
}

void TraceCompletion(const std::string& url, const HttpResult& result) {
    Trace::Emit("http", {{"url", url},
                         {"status", result.status},
                         {"error", result.error.empty() ? nlohmann::json(nullptr)
                                                        : nlohmann::json(result.error)}});
}

}  // namespace http_common

void HttpRequest::OnComplete(std::function<void(const HttpResult&)> callback) {
    if (isDone) {
        if (callback) callback(result);
        return;
    }
    callback_ = std::move(callback);
}

void HttpRequest::Abandon() { callback_ = nullptr; }

void HttpRequest::Complete(HttpResult r, bool runCallback) {
    result = std::move(r);
    isDone = true;
    // Move the callback out first: it may drop the last outside reference to this request.
    auto callback = std::move(callback_);
    // A moved-from std::function may still hold a target, so it is cleared explicitly.
    callback_ = nullptr;
    if (runCallback && callback) callback(result);
}

// What both clients (curl on desktops, fetch in the browser) share of their own members.
HttpClient& HttpClient::Shared() {
    static HttpClient client;
    return client;
}

void HttpClient::SettleInFlightAsAborted() {
    const HttpResult aborted = http_common::NetworkFailure("aborted: HTTP client shut down");
    // With callbacks off, no caller's code can change inFlight_ during this loop.
    for (auto& [id, request] : inFlight_) request->Complete(aborted, false);
    inFlight_.clear();
}

}  // namespace lh
