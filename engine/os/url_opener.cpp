/*
 * Checks a link, records it as a trace event and, in a windowed run, hands it to SDL. The order
 * matters: a refused link is logged but leaves no trace, and an accepted one is traced before any
 * attempt to open it. Open's result therefore tells of acceptance alone: a failure in SDL_OpenURL
 * is logged and still returns true.
 */
#include "engine/os/url_opener.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace lh {

namespace {

bool StartsWithNoCase(const std::string& s, const char* prefix) {
    for (size_t i = 0; prefix[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i])
            return false;
    return true;
}

bool IsWebLink(const std::string& url) {
    const size_t rest = StartsWithNoCase(url, "https://")  ? 8
                        : StartsWithNoCase(url, "http://") ? 7
                                                           : 0;
    if (rest == 0 || url.size() == rest) return false;
    // Control characters (a newline in a catalogue, say) have no business in a link.
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

bool MayOpenForReal() {
    // LH_TEST counts by being set at all, even to 0.
    if (std::getenv("LH_TEST")) return false;
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

}  // namespace

bool UrlOpener::Open(const std::string& url) {
    if (!IsWebLink(url)) {
        Log::Line("UrlOpener: refusing to open \"" + url +
                  "\": only http and https links are opened");
        return false;
    }
    Trace::Emit("open_url", {{"url", url}});
    if (MayOpenForReal() && SDL_OpenURL(url.c_str()) != 0)
        Log::Line("UrlOpener: the platform could not open " + url + ": " + SDL_GetError());
    return true;
}

}  // namespace lh
