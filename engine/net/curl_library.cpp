/*
 * Opens libcurl at run time, binds its functions into one table and counts who holds it. The first
 * Acquire loads the library and publishes the table through `current`; the last Release withdraws
 * it and closes the library. A mutex guards the counting and loading, while Current reads the
 * atomic pointer without it.
 */
#include "engine/net/curl_library.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>

namespace lh::curl_library {
namespace {

// The soname of libcurl 7.x and 8.x; the bare name is what a development install adds.
constexpr const char* kLibraryNames[] = {"libcurl.so.4", "libcurl.so"};

struct State {
    std::mutex mutex;
    void* library = nullptr;
    int holds = 0;
    bool failed = false;  // a load failed: never tried again
    std::string error;
    Api api{};
    std::atomic<const Api*> current{nullptr};
};

State& Shared() {
    static State s;
    return s;
}

// Fn is deduced from the Api member, so each symbol is cast to that member's own signature.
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

// Opens and initialises the library into `s`; false with s.error set when it cannot.
bool Load(State& s) {
    void* library = nullptr;
    for (const char* name : kLibraryNames)
        if ((library = dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
    if (!library) {
        // dlerror reports the latest failure, so with both names missing the text is about the
        // second.
        const char* why = dlerror();
        s.error = std::string("cannot load libcurl: ") + (why ? why : "not found");
        return false;
    }
    Api& a = s.api;
    std::string& e = s.error;
    // Stops at the first missing symbol, which `e` then names; a library lacking one function is
    // refused whole.
    const bool bound = Bind(library, "curl_global_init", &a.global_init, &e) &&
                       Bind(library, "curl_global_cleanup", &a.global_cleanup, &e) &&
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
    if (!bound) {
        // Entries bound so far now point into a closed library, but `current` is still null, so
        // nobody is handed them.
        dlclose(library);
        return false;
    }
    if (a.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        s.error = "curl_global_init failed";
        dlclose(library);
        return false;
    }
    s.library = library;
    return true;
}

}  // namespace

const Api* Acquire(std::string* error) {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    // With two holders the count goes 0, 1, 2 and only the first loads; both get the same table.
    if (s.holds == 0) {
        // After a failure Load is skipped and later callers get the first error text again.
        if (s.failed || !Load(s)) {
            s.failed = true;
            if (error) *error = s.error;
            return nullptr;
        }
        s.current.store(&s.api);
    }
    ++s.holds;
    return &s.api;
}

void Release() {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    // A Release with no hold outstanding does nothing, so the count cannot go below zero.
    if (s.holds == 0 || --s.holds > 0) return;
    // Withdrawn first so Current stops handing out the table; the cleanup must run before dlclose,
    // as its code lives in the library.
    s.current.store(nullptr);
    s.api.global_cleanup();
    dlclose(s.library);
    s.library = nullptr;
    s.api = {};
}

const Api* Current() { return Shared().current.load(); }

bool Loaded() {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    return s.library != nullptr;
}

}  // namespace lh::curl_library
