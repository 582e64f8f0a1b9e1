#pragma once
// What both HTTP clients (curl on desktops, fetch in the browser) share: the words of their
// failures, so one reads the same on every platform, the trace record of a completion, and the
// request's own completion (HttpRequest's members are defined in http_common.cpp).
#include <string>

#include "engine/net/http_client.h"

namespace lh::http_common {

// "2.5 s": a limit as the error text names it.
std::string Seconds(double s);
// The URL's scheme in lower case ("https"), or "" when it has none.
std::string SchemeOf(const std::string& url);
// A result with no usable reply, saying why.
HttpResult NetworkFailure(std::string why);
// The trace's "http" record of a finished request.
void TraceCompletion(const std::string& url, const HttpResult& result);

}  // namespace lh::http_common
