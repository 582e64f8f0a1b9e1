/*
 * Stateless helpers that turn a time limit into text, a URL into its lower-case scheme and a
 * reason into a failed HttpResult.
 */
#include "engine/net/http_result_text.h"

#include <cctype>
#include <cstdio>

namespace lh::http_text {

std::string Seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g s", s);
    return buf;
}

std::string SchemeOf(const std::string& url) {
    // Matching the whole "://" means "localhost:80/x" yields no scheme.
    const auto colon = url.find("://");
    if (colon == std::string::npos) return {};
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

HttpResult NetworkFailure(std::string why) {
    HttpResult r;
    r.networkError = true;
    r.error = std::move(why);
    return r;
}

}  // namespace lh::http_text
