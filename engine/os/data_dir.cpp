/*
 * Holds the path of one data folder and reads, writes and deletes plain files directly inside it.
 * Set has to succeed first, as File merely puts that stored path in front of the name. Exists,
 * Read, Write and Delete pass their name through File and treat its empty result as a refusal.
 * Write goes through the replaceable FileLayer up to the rename, and both Write and Delete end a
 * success with DurableSync::AfterWrite.
 */
#include "engine/os/data_dir.h"

#include <SDL.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/os/durable_sync.h"
#include "engine/os/file_layer.h"

namespace lh {

namespace {
std::string gDir;
}

std::string DataDir::Default() {
    // SDL allocates this string, so it is copied before the free; on null a folder relative to the
    // working directory is used.
    char* p = SDL_GetPrefPath("LullabyHouse", "LullabyHouse");
    std::string out = p ? p : "./lullaby-data/";
    SDL_free(p);
    return out;
}

bool DataDir::Set(const std::string& dir, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // Success is judged by whether the folder exists now, since create_directories also returns
    // false for one that was already there.
    if (!std::filesystem::is_directory(dir, ec)) {
        if (error) *error = "data folder " + dir + " cannot be created";
        return false;
    }
    gDir = dir;
    // File joins by plain concatenation: without the slash "/data" and "a.png" would become
    // "/dataa.png".
    if (!gDir.empty() && gDir.back() != '/') gDir += '/';
    // A write cut short by a crash leaves its temporary; nothing ever reads one.
    for (const auto& entry : std::filesystem::directory_iterator(gDir, ec))
        if (entry.path().extension() == ".tmp" && entry.is_regular_file(ec))
            std::filesystem::remove(entry.path(), ec);
    return true;
}

const std::string& DataDir::path() { return gDir; }

std::string DataDir::File(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos ||
        name.find('\\') != std::string::npos || name == "." || name == ".." ||
        name.find('\0') != std::string::npos) {
        Log::Line("data folder: refusing file name \"" + name + "\"");
        return {};
    }
    return gDir + name;
}

bool DataDir::Exists(const std::string& name) {
    const std::string p = File(name);
    std::error_code ec;
    return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

std::string DataDir::DescribeError(int e) {
    switch (e) {
        case ENOSPC:
        case EDQUOT: return "the disk is full";
        case EROFS: return "the disk is read-only";
        case EACCES:
        case EPERM: return "no permission to write in the data folder";
        case ENOENT: return "no such file";
        default: return std::strerror(e);
    }
}

bool DataDir::Read(const std::string& name, std::vector<unsigned char>& out, std::string* error) {
    const std::string p = File(name);
    if (p.empty()) {
        if (error) *error = "not a plain file name";
        return false;
    }
    // Cleared so that an older errno is not reported; if opening leaves it at zero, ENOENT stands
    // in.
    errno = 0;
    std::ifstream in(p, std::ios::binary);
    if (!in) {
        if (error) *error = DescribeError(errno ? errno : ENOENT);
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        if (error) *error = "read error";
        return false;
    }
    return true;
}

bool DataDir::Write(const std::string& name, const std::vector<unsigned char>& bytes,
                    std::string* error) {
    const std::string p = File(name);
    if (p.empty()) {
        if (error) *error = "not a plain file name";
        return false;
    }
    FileLayer& files = FileLayer::Current();
    const std::string tmp = p + ".tmp";
    auto fail = [&](int e, const char* step, bool created) {
        if (created) files.Remove(tmp.c_str());
        if (error) *error = std::string(step) + ": " + DescribeError(e);
        return false;
    };
    const int fd = files.Create(tmp.c_str());
    if (fd < 0) return fail(errno, "cannot create the file", false);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = files.Write(fd, bytes.data() + done, bytes.size() - done);
        // Interrupted before any byte was taken: the same range is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // errno is saved first because Close may overwrite it.
            const int e = n < 0 ? errno : ENOSPC;  // no progress: nowhere to put the bytes
            files.Close(fd);
            return fail(e, "cannot write the file", true);
        }
        // A write may take fewer bytes than offered: if 4 of 10 are taken, the next call offers 6
        // from offset 4.
        done += static_cast<std::size_t>(n);
    }
    // On the disk before it takes the name: a crash must find the old file or the whole new one.
    if (files.Sync(fd) != 0) {
        const int e = errno;
        files.Close(fd);
        return fail(e, "cannot flush the file", true);
    }
    // Some file systems report a failed write only at close, so the rename waits for its result.
    if (files.Close(fd) != 0) return fail(errno, "cannot close the file", true);
    if (files.Rename(tmp.c_str(), p.c_str()) != 0)
        return fail(errno, "cannot rename the file", true);
    // The rename itself is durable once the folder is.
    const int dirFd = ::open(gDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    DurableSync::AfterWrite();
    return true;
}

bool DataDir::Delete(const std::string& name) {
    const std::string p = File(name);
    std::error_code ec;
    // remove returns false for a missing file too, so deleting twice gives true, then false.
    if (p.empty() || !std::filesystem::remove(p, ec)) return false;
    DurableSync::AfterWrite();
    return true;
}

}  // namespace lh
