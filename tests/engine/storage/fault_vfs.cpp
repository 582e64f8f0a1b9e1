/*
 * Registers an SQLite VFS that passes file calls on to the platform's own file and makes some of
 * them fail while a fault is set. FaultVfsName fills the two shared tables once; SQLite then calls
 * Open, which lays out our header and the platform's file side by side, and the forwarders find
 * the second through Real. One process-wide flag is read in Write and Open, so a change of fault
 * also reaches files that are already open.
 */
#include "tests/engine/storage/fault_vfs.h"

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <mutex>

namespace lh::test {

namespace {

// Atomic because SQLite may read it on a writer thread while a test sets it.
std::atomic<DiskFault> gFault{DiskFault::None};
sqlite3_vfs* gReal = nullptr;
sqlite3_vfs gVfs;
sqlite3_io_methods gMethods;

// Our file: the platform's file lives right behind it.
struct FaultFile {
    // Must stay the first member: SQLite hands out a sqlite3_file pointer and Real casts it back
    // to FaultFile.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f)->real; }

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
    return Real(f)->pMethods->xRead(Real(f), p, n, o);
}
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
    if (gFault == DiskFault::Full) {
        errno = ENOSPC;
        return SQLITE_FULL;
    }
    // Reached by files opened read-write before the fault was set; Open deals with later ones.
    if (gFault == DiskFault::ReadOnly) return SQLITE_READONLY;
    return Real(f)->pMethods->xWrite(Real(f), p, n, o);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); }
int Unlock(sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); }
int CheckReserved(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int Device(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int pg, int sz, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), pg, sz, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int del) { return Real(f)->pMethods->xShmUnmap(Real(f), del); }
int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** pp) {
    return Real(f)->pMethods->xFetch(Real(f), o, n, pp);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) {
    return Real(f)->pMethods->xUnfetch(Real(f), o, p);
}

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* ff = reinterpret_cast<FaultFile*>(file);
    // SQLite calls xClose even after a failed open if pMethods is set, so it stays null until the
    // platform's open has worked.
    ff->base.pMethods = nullptr;
    ff->real = reinterpret_cast<sqlite3_file*>(ff + 1);
    if (gFault == DiskFault::ReadOnly && (flags & SQLITE_OPEN_READWRITE)) {
        // As the platform's VFS does on a read-only mount: a file that exists opens read-only.
        const bool exists = [&] {
            int found = 0;
            return name && gReal->xAccess(gReal, name, SQLITE_ACCESS_EXISTS, &found) == SQLITE_OK &&
                   found;
        }();
        if (!exists) {
            errno = EROFS;
            return SQLITE_CANTOPEN;
        }
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    int realOut = 0;
    const int rc = gReal->xOpen(gReal, name, ff->real, flags, &realOut);
    if (outFlags) *outFlags = realOut;
    if (rc != SQLITE_OK) return rc;
    // SQLite checks the version before it calls the shared-memory (2) or fetch (3) methods, so
    // taking the platform's keeps it from forwarders with no target.
    gMethods.iVersion = ff->real->pMethods->iVersion;
    ff->base.pMethods = &gMethods;
    return SQLITE_OK;
}

}  // namespace

const char* FaultVfsName() {
    static std::once_flag once;
    std::call_once(once, [] {
        sqlite3_initialize();
        gReal = sqlite3_vfs_find(nullptr);
        // The copy keeps the platform's path, delete, access and time functions; only the name,
        // file size and open differ.
        gVfs = *gReal;
        gVfs.zName = "lh_fault";
        // SQLite allocates this many bytes per file, which makes room for the platform's file at
        // ff + 1.
        gVfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + gReal->szOsFile;
        gVfs.xOpen = &Open;
        gMethods = {3,        &Close,    &Read,   &Write,      &Truncate,      &Sync,
                    &FileSize, &Lock,    &Unlock, &CheckReserved, &FileControl, &SectorSize,
                    &Device,   &ShmMap,  &ShmLock, &ShmBarrier, &ShmUnmap,     &Fetch,
                    &Unfetch};
        // Zero leaves the default VFS in place, so only connections that ask for this name meet
        // the faults.
        sqlite3_vfs_register(&gVfs, 0);
    });
    return gVfs.zName;
}

void SetDiskFault(DiskFault fault) { gFault = fault; }

}  // namespace lh::test
