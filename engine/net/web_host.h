#pragma once
// The base URL of the game's web host (remote flag files, the more-games catalogue). The build
// sets the default (CMake cache variable LH_WEB_HOST); --web-host replaces it at run time.
// The value always ends with "/", so callers append a relative path.
#include <string>
#include <string_view>

namespace lh {

// The current web host, ending with "/".
std::string WebHost();
// The host the build was made with, ending with "/".
std::string DefaultWebHost();
// WebHost() followed by `path` (a leading "/" of `path` is dropped).
std::string WebUrl(std::string_view path);
// Replaces the web host. Accepts only an http:// or https:// URL with a host name; adds the
// final "/" when missing. On a bad value returns false, keeps the old host and says why.
bool SetWebHost(std::string_view url, std::string* error = nullptr);
// A link found in a file fetched from `base`, made absolute: a link with a scheme stays as it
// is, "//host/..." takes base's scheme, "/path" base's scheme and host, anything else is taken
// relative to base's folder (a catalogue names its images next to itself, on any host).
std::string ResolveUrl(std::string_view base, std::string_view link);

}  // namespace lh
