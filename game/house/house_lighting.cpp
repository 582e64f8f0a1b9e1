/*
 * Finds the house's lightmap file, keeps its packed form in a cache that outlives the level, and
 * attaches it to a world. Each attach call resolves the path afresh but reloads only when the path
 * or the file's write time has changed. Failures are logged and return false.
 */
#include "game/house/house_lighting.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/log.h"
#include "engine/render/baked_lighting.h"
#include "game/house/house_light_channels.h"

namespace lh {
namespace {

constexpr int kParentFoldersSearched = 3;

struct Cached {
    std::string path;
    std::filesystem::file_time_type stamp;
    std::shared_ptr<const LightmapAsset> asset;
};

}  // namespace

std::string HouseLightmapPath() {
    namespace fs = std::filesystem;
    // The override is returned unchecked, so a wrong path fails at loading instead of falling back
    // to the search.
    if (const char* env = std::getenv("LH_LIGHTMAP")) return env;
    if (char* base = SDL_GetBasePath()) {
        fs::path dir(base);
        SDL_free(base);
        if (!dir.has_filename()) dir = dir.parent_path();  // "…/bin/" names the folder itself
        std::error_code ec;
        // Tries up to four folders: the executable's own, then three above it.
        for (int up = 0; up <= kParentFoldersSearched && !dir.empty(); ++up) {
            const fs::path candidate = dir / "assets" / "lightmaps" / kHouseLightmapFile;
            if (fs::exists(candidate, ec)) return candidate.string();
            if (dir == dir.parent_path()) break;
            dir = dir.parent_path();
        }
    }
    return {};
}

bool AttachHouseLightmap(World& world) {
    static Cached cache;
    const std::string path = HouseLightmapPath();
    if (path.empty()) {
        Log::Line("Lightmap: no " + std::string(kHouseLightmapFile) +
                  " found; the house is lit in real time");
        return false;
    }
    std::error_code ec;
    const auto stamp = std::filesystem::last_write_time(path, ec);
    if (!cache.asset || cache.path != path || cache.stamp != stamp) {
        LightmapAsset asset;
        std::string error;
        // Emptied before loading, so a failed load leaves no old asset behind and the next call
        // tries again.
        cache = {};
        if (!baked_light::LoadFile(path, &asset, &error)) {
            Log::Line("Lightmap: " + error + "; the house is lit in real time");
            return false;
        }
        // Kept packed: the per-channel planes are only needed to build the atlas.
        cache = {path, stamp, baked_light::Pack(std::move(asset))};
    }
    std::string error;
    // Runs on a cache hit too, since each new world needs its own attachment.
    if (!baked_light::Attach(world, cache.asset, house::kLightmapTexelsPerMetre, &error)) {
        Log::Line("Lightmap: " + path + " " + error + "; the house is lit in real time");
        return false;
    }
    return true;
}

}  // namespace lh
