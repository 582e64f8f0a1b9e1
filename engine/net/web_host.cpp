#include "engine/net/web_host.h"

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

std::string& Current() {
    static std::string host = WithSlash(LH_WEB_HOST);
    return host;
}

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
    if (StartsWithNoCase(url, "https://")) schemeLength = 8;
    else if (StartsWithNoCase(url, "http://")) schemeLength = 7;
    else return fail("must start with http:// or https://");

    for (unsigned char c : url)
        if (std::isspace(c) || std::iscntrl(c)) return fail("contains blanks or control characters");
    const std::string_view rest = url.substr(schemeLength);
    const size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view host = rest.substr(0, hostEnd);
    if (host.empty() || host.front() == ':' || host.front() == '@') return fail("has no host name");
    if (rest.find_first_of("?#") != std::string_view::npos)
        return fail("must not carry a query or fragment");

    Current() = WithSlash(std::string(url));
    return true;
}

}  // namespace lh
