#include <emscripten/emscripten.h>

#include "engine/os/durable_sync.h"

namespace lh::DurableSync {
// The page's platform script (web/platform.js) mounts the data folder on IndexedDB and owns
// the copy: it coalesces requests and reports a failed copy in the log.
void AfterWrite() {
    EM_ASM({
        if (Module.lhSyncData) Module.lhSyncData();
    });
}
}  // namespace lh::DurableSync
