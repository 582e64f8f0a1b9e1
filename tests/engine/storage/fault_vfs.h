#pragma once
// An SQLite VFS over the platform's own that can make the disk full or read-only on demand, so
// tests (and bench/durability) see exactly what SQLite reports on such a disk without mounting
// one. Files opened through it behave as on the platform's VFS while no fault is set.
namespace lh::test {

enum class DiskFault {
    None,
    Full,      // every write fails as on a disk with no space left (SQLITE_FULL, ENOSPC)
    ReadOnly,  // files open read-only and new files cannot be made, as on a read-only mount
};

// The VFS's name for SettingsOptions::vfs; registered on first use.
const char* FaultVfsName();
// Applies from the next file operation on, to every file opened through the VFS.
void SetDiskFault(DiskFault fault);

}  // namespace lh::test
