#pragma once
// libcurl opened on first use instead of linked: curl pulls in its TLS, SSH, LDAP and Kerberos
// libraries, whose loading and start-up code cost several megabytes of memory in a process
// that never downloads anything (most levels). The entry points the HTTP client calls are
// looked up once; a missing library logs a line and every request then fails cleanly.
#include <string>

#include <curl/curl.h>

namespace lh::curl_library {

struct Api {
    CURLcode (*global_init)(long flags);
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

// The library's entry points with curl_global_init done, loading it on the first call (any
// thread); null when it cannot be loaded or initialised, with `error` saying why. Later calls
// give the same answer without trying again.
const Api* Get(std::string* error = nullptr);

}  // namespace lh::curl_library
