#include "engine/net/curl_library.h"

#include <dlfcn.h>

#include <mutex>

namespace lh::curl_library {
namespace {

// The soname of libcurl 7.x and 8.x; the bare name is what a development install adds.
constexpr const char* kLibraryNames[] = {"libcurl.so.4", "libcurl.so"};

struct Loaded {
    Api api{};
    bool ok = false;
    std::string error;
};

template <typename Fn>
bool Bind(void* library, const char* name, Fn* out, std::string* error) {
    void* symbol = dlsym(library, name);
    if (!symbol) {
        *error = std::string("libcurl has no ") + name;
        return false;
    }
    *out = reinterpret_cast<Fn>(symbol);
    return true;
}

Loaded Load() {
    Loaded l;
    void* library = nullptr;
    for (const char* name : kLibraryNames)
        if ((library = dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
    if (!library) {
        const char* why = dlerror();
        l.error = std::string("cannot load libcurl: ") + (why ? why : "not found");
        return l;
    }
    // Kept loaded for the rest of the process: the worker and its handles use it until exit.
    Api& a = l.api;
    std::string& e = l.error;
    const bool bound = Bind(library, "curl_global_init", &a.global_init, &e) &&
                       Bind(library, "curl_easy_init", &a.easy_init, &e) &&
                       Bind(library, "curl_easy_cleanup", &a.easy_cleanup, &e) &&
                       Bind(library, "curl_easy_setopt", &a.easy_setopt, &e) &&
                       Bind(library, "curl_easy_getinfo", &a.easy_getinfo, &e) &&
                       Bind(library, "curl_easy_strerror", &a.easy_strerror, &e) &&
                       Bind(library, "curl_multi_init", &a.multi_init, &e) &&
                       Bind(library, "curl_multi_cleanup", &a.multi_cleanup, &e) &&
                       Bind(library, "curl_multi_add_handle", &a.multi_add_handle, &e) &&
                       Bind(library, "curl_multi_remove_handle", &a.multi_remove_handle, &e) &&
                       Bind(library, "curl_multi_perform", &a.multi_perform, &e) &&
                       Bind(library, "curl_multi_poll", &a.multi_poll, &e) &&
                       Bind(library, "curl_multi_wakeup", &a.multi_wakeup, &e) &&
                       Bind(library, "curl_multi_info_read", &a.multi_info_read, &e);
    if (!bound) return l;
    if (a.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        l.error = "curl_global_init failed";
        return l;
    }
    l.ok = true;
    return l;
}

}  // namespace

const Api* Get(std::string* error) {
    static std::once_flag once;
    static Loaded loaded;
    std::call_once(once, [] { loaded = Load(); });
    if (!loaded.ok && error) *error = loaded.error;
    return loaded.ok ? &loaded.api : nullptr;
}

}  // namespace lh::curl_library
