#pragma once
// Opens a web or store link in the platform's browser or store app. Only http:// and https://
// links are passed on; anything else is logged and refused. Every accepted link is traced as
// {"ev":"open_url","url":...}; headless and test runs (no SDL video, or LH_TEST set) stop at the
// trace, so QA can see the tap without a browser opening.
#include <string>

namespace lh {

class UrlOpener {
public:
    // True when the link was accepted (traced, and handed to the platform in windowed runs).
    static bool Open(const std::string& url);
};

}  // namespace lh
