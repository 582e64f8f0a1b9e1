// Reachability in the browser: the browser's own idea of being online (navigator.onLine).
#include <emscripten/emscripten.h>

#include <atomic>

#include "engine/net/reachability.h"

namespace lh {

namespace {
std::atomic<int> gForced{-1};  // -1: not forced, 0: forced offline, 1: forced online
}  // namespace

bool Reachability::IsReachable() {
    const int forced = gForced.load();
    if (forced >= 0) return forced == 1;
    return EM_ASM_INT({ return (typeof navigator === 'undefined' || navigator.onLine) ? 1 : 0; }) == 1;
}

std::optional<bool> Reachability::forced() {
    const int forced = gForced.load();
    return forced < 0 ? std::nullopt : std::optional<bool>(forced == 1);
}

void Reachability::Force(std::optional<bool> value) {
    gForced.store(value ? (*value ? 1 : 0) : -1);
}

}  // namespace lh
