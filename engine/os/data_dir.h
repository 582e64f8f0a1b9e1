#pragma once
// The app's persistent data folder (stored settings, cached images, screenshots).
#include <string>
#include <vector>

namespace lh {

class DataDir {
public:
    // SDL's per-user preference path for the game.
    static std::string Default();
    // Makes `dir` the data folder, creating it; false with a reason when it cannot be used.
    // Temporary files a crash left behind are removed.
    static bool Set(const std::string& dir, std::string* error);
    static const std::string& path();
    // `name` inside the data folder. Names with path separators or ".." are refused (empty).
    static std::string File(const std::string& name);

    static bool Exists(const std::string& name);
    // False with what happened in `error` ("no such file", ...).
    static bool Read(const std::string& name, std::vector<unsigned char>& out,
                     std::string* error = nullptr);
    // Written whole to a temporary file, flushed to the disk and renamed, so a crash or a full
    // disk never leaves half a file under `name`; on failure the temporary is deleted and
    // `error` says what happened ("the disk is full"). Safe off the main thread (it never logs)
    // for a plain name.
    static bool Write(const std::string& name, const std::vector<unsigned char>& bytes,
                      std::string* error = nullptr);
    static bool Delete(const std::string& name);
    // What a failed file call's errno means, in words for a log line.
    static std::string DescribeError(int errnoValue);
};

}  // namespace lh
