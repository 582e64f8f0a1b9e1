#pragma once
// The system calls that write a file of the data folder, behind one seam, so tests can make
// them fail exactly as a full or read-only disk does (a short write, a failing fsync or close)
// without a disk of that kind. Calls return what the POSIX call returns and leave errno set.
#include <sys/types.h>

#include <cstddef>

namespace lh {

class FileLayer {
public:
    virtual ~FileLayer() = default;
    virtual int Create(const char* path);  // open for writing, created or truncated
    virtual ssize_t Write(int fd, const void* data, std::size_t size);
    virtual int Sync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const char* from, const char* to);
    virtual int Remove(const char* path);

    // The layer in use; the platform's own unless a test set another.
    static FileLayer& Current();
    // `layer` (kept by the caller) replaces the platform's; nullptr brings it back.
    static void Set(FileLayer* layer);
};

}  // namespace lh
