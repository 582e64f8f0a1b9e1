#pragma once
// Small pieces both HTTP clients (curl on desktops, fetch in the browser) word their results
// with, so a failure reads the same on every platform.
#include <string>

#include "engine/net/http_client.h"

namespace lh::http_text {

// "2.5 s": a limit as the error text names it.
std::string Seconds(double s);
// The URL's scheme in lower case ("https"), or "" when it has none.
std::string SchemeOf(const std::string& url);
// A result with no usable reply, saying why.
HttpResult NetworkFailure(std::string why);

}  // namespace lh::http_text
