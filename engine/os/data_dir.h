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
    static bool Set(const std::string& dir, std::string* error);
    static const std::string& path();
    // `name` inside the data folder. Names with path separators or ".." are refused (empty).
    static std::string File(const std::string& name);

    static bool Exists(const std::string& name);
    static bool Read(const std::string& name, std::vector<unsigned char>& out);
    // Written whole to a temporary file and renamed, so a crash never leaves half a file.
    static bool Write(const std::string& name, const std::vector<unsigned char>& bytes);
    static bool Delete(const std::string& name);
};

}  // namespace lh
