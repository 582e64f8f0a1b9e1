/*
 * Sends each line to stderr unless quieted, to every live capture and, while tracing is on, to the
 * trace. Captures form a linked list through previous_, newest first, with capture_ as its head.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/trace.h"

namespace lh {

Log::Capture* Log::capture_ = nullptr;
static bool gQuiet = false;

void Log::SetQuiet(bool quiet) { gQuiet = quiet; }

void Log::Line(std::string_view text) {
    // A string_view need not end in a null, so the precision bounds the read.
    if (!gQuiet) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    for (Capture* c = capture_; c; c = c->previous_) c->lines_.emplace_back(text);
    if (Trace::enabled()) Trace::Emit("log", {{"text", std::string(text)}});
}

Log::Capture::Capture() : previous_(Log::capture_) { Log::capture_ = this; }

Log::Capture::~Capture() {
    // Captures nest like scopes; unlink ourselves wherever we sit.
    Capture** link = &Log::capture_;
    while (*link && *link != this) link = &(*link)->previous_;
    if (*link) *link = previous_;
}

bool Log::Capture::Contains(std::string_view needle) const { return Count(needle) > 0; }

// Counts matching lines, not occurrences: a line holding the needle twice adds one.
int Log::Capture::Count(std::string_view needle) const {
    int n = 0;
    for (const auto& l : lines_)
        if (l.find(needle) != std::string::npos) ++n;
    return n;
}

}  // namespace lh
