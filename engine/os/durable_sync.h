#pragma once
// After a stored write has landed (a settings transaction, a file in the data folder): makes it
// survive the app's end where the platform needs a step of its own for that. On desktops (and
// Android) the write itself is durable and this does nothing; in the browser the data folder is
// an in-memory file system copied to IndexedDB, and this starts that copy (writes that land
// while one runs are covered by one more copy after it). The page also copies it when hidden.
namespace lh::DurableSync {
void AfterWrite();
}  // namespace lh::DurableSync
