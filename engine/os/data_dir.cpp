#include "engine/os/data_dir.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/os/durable_sync.h"

namespace lh {

namespace {
std::string gDir;
}

std::string DataDir::Default() {
    char* p = SDL_GetPrefPath("LullabyHouse", "LullabyHouse");
    std::string out = p ? p : "./lullaby-data/";
    SDL_free(p);
    return out;
}

bool DataDir::Set(const std::string& dir, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir, ec)) {
        if (error) *error = "data folder " + dir + " cannot be created";
        return false;
    }
    gDir = dir;
    if (!gDir.empty() && gDir.back() != '/') gDir += '/';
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

bool DataDir::Read(const std::string& name, std::vector<unsigned char>& out) {
    const std::string p = File(name);
    if (p.empty()) return false;
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool DataDir::Write(const std::string& name, const std::vector<unsigned char>& bytes) {
    const std::string p = File(name);
    if (p.empty()) return false;
    const std::string tmp = p + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, p, ec);
    if (ec) return false;
    DurableSync::AfterWrite();
    return true;
}

bool DataDir::Delete(const std::string& name) {
    const std::string p = File(name);
    std::error_code ec;
    if (p.empty() || !std::filesystem::remove(p, ec)) return false;
    DurableSync::AfterWrite();
    return true;
}

}  // namespace lh
