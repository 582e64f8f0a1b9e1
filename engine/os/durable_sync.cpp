#include "engine/os/durable_sync.h"

namespace lh::DurableSync {
// The file system's own writes are durable here (SQLite's transactions, the data folder's
// rename): nothing more to do.
void AfterWrite() {}
}  // namespace lh::DurableSync
