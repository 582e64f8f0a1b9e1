#pragma once
// libcurl opened on first use instead of linked: curl pulls in its TLS, SSH, LDAP and Kerberos
// libraries, whose loading and start-up code cost several megabytes of memory in a process
// that never downloads anything (most levels). It is held while downloads run and closed again
// once nobody holds it (most of those pages go back; the TLS library pins itself and stays).
// A missing library logs a line and every request then fails cleanly.
#include <string>

#include <curl/curl.h>

namespace lh::curl_library {

struct Api {
    CURLcode (*global_init)(long flags);
    void (*global_cleanup)();
    CURL* (*easy_init)();
    void (*easy_cleanup)(CURL*);
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    const char* (*easy_strerror)(CURLcode);
    CURLM* (*multi_init)();
    CURLMcode (*multi_cleanup)(CURLM*);
    CURLMcode (*multi_add_handle)(CURLM*, CURL*);
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
    CURLMcode (*multi_perform)(CURLM*, int*);
    CURLMcode (*multi_poll)(CURLM*, curl_waitfd*, unsigned, int, int*);
    CURLMcode (*multi_wakeup)(CURLM*);
    CURLMsg* (*multi_info_read)(CURLM*, int*);
};

// Takes a hold on the library, opening it and running curl_global_init when nobody holds it
// (any thread); null when it cannot be loaded or initialised, with `error` saying why, and then
// no hold is taken. A library that failed to load is not tried again.
const Api* Acquire(std::string* error = nullptr);
// Gives back a hold taken by Acquire; the last one runs curl_global_cleanup and closes the
// library. Nothing of curl may be in use by then (handles cleaned up, threads that used it done).
void Release();
// The entry points while someone holds the library, null otherwise.
const Api* Current();
// Whether the library is open now (for tests and memory figures).
bool Loaded();

}  // namespace lh::curl_library
