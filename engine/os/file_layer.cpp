/*
 * Passes each file step straight to its POSIX or C library call, unless a layer given to Set
 * overrides it; callers reach the layer through Current.
 */
#include "engine/os/file_layer.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace lh {

namespace {
FileLayer gPlatform;
std::atomic<FileLayer*> gCurrent{&gPlatform};
}  // namespace

int FileLayer::Create(const char* path) {
    return ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}
ssize_t FileLayer::Write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}
int FileLayer::Sync(int fd) { return ::fsync(fd); }
int FileLayer::Close(int fd) { return ::close(fd); }
int FileLayer::Rename(const char* from, const char* to) { return std::rename(from, to); }
int FileLayer::Remove(const char* path) { return ::unlink(path); }

FileLayer& FileLayer::Current() { return *gCurrent.load(); }

// Only the pointer is stored, so `layer` must stay alive while it is in use.
void FileLayer::Set(FileLayer* layer) { gCurrent = layer ? layer : &gPlatform; }

}  // namespace lh
