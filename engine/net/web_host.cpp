/*
 * Keeps one base URL for the process, joins paths to it and makes links found in fetched files
 * absolute. The URL starts from the build's LH_WEB_HOST; SetWebHost changes it only after its
 * checks have passed, so a refused value leaves the old one in place. WebHost and WebUrl read that
 * shared string, while ResolveUrl works purely on its arguments.
 */
#include "engine/net/web_host.h"

#include <algorithm>
#include <cctype>

#ifndef LH_WEB_HOST
#error "LH_WEB_HOST must be defined by the build (see engine/net/CMakeLists.txt)"
#endif

namespace lh {

namespace {

std::string WithSlash(std::string url) {
    if (url.empty() || url.back() != '/') url += '/';
    return url;
}

// Set up on the first call and returned by reference, so SetWebHost can assign through it.
std::string& Current() {
    static std::string host = WithSlash(LH_WEB_HOST);
    return host;
}

// Only `text` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

std::string WebHost() { return Current(); }

std::string DefaultWebHost() { return WithSlash(LH_WEB_HOST); }

std::string WebUrl(std::string_view path) {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    return Current() + std::string(path);
}

bool SetWebHost(std::string_view url, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "bad web host \"" + std::string(url) + "\": " + why;
        return false;
    };
    size_t schemeLength = 0;
    if (StartsWithNoCase(url, "https://"))
        schemeLength = 8;
    else if (StartsWithNoCase(url, "http://"))
        schemeLength = 7;
    else
        return fail("must start with http:// or https://");

    for (unsigned char c : url)
        if (std::isspace(c) || std::iscntrl(c))
            return fail("contains blanks or control characters");
    const std::string_view rest = url.substr(schemeLength);
    const size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view host = rest.substr(0, hostEnd);
    if (host.empty() || host.front() == ':' || host.front() == '@') return fail("has no host name");
    if (rest.find_first_of("?#") != std::string_view::npos)
        return fail("must not carry a query or fragment");

    Current() = WithSlash(std::string(url));
    return true;
}

std::string ResolveUrl(std::string_view base, std::string_view link) {
    // A scheme is letters, digits, "+", "-" and "." up to a ":", before any "/", "?" or "#".
    const size_t colon = link.find(':');
    // "img/a:b.png" has its "/" before the colon and so counts as relative; with no "/", "?" or
    // "#" the search gives npos, which is greater than any colon position.
    if (colon != std::string_view::npos && colon > 0 &&
        std::isalpha(static_cast<unsigned char>(link[0])) && link.find_first_of("/?#") > colon &&
        std::all_of(link.begin(), link.begin() + colon, [](unsigned char c) {
            return std::isalnum(c) || c == '+' || c == '-' || c == '.';
        }))
        return std::string(link);
    const size_t schemeEnd = base.find("://");
    if (schemeEnd == std::string_view::npos) return std::string(link);
    if (link.substr(0, 2) == "//")
        return std::string(base.substr(0, schemeEnd + 1)) + std::string(link);
    const size_t pathStart = base.find('/', schemeEnd + 3);
    const std::string_view origin = base.substr(0, pathStart);
    if (!link.empty() && link.front() == '/') return std::string(origin) + std::string(link);
    std::string_view path = pathStart == std::string_view::npos ? "/" : base.substr(pathStart);
    path = path.substr(0, path.find_first_of("?#"));
    return std::string(origin) + std::string(path.substr(0, path.rfind('/') + 1)) +
           std::string(link);
}

}  // namespace lh
