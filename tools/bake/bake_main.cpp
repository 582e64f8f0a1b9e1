// lullaby_bake: bakes the house's light into the lightmap asset the levels load.
//
//   lullaby_bake --out FILE [--cache DIR] [--threads N] [--force]
//   lullaby_bake --measure-load FILE   (what loading FILE into a freshly built house costs)
//
// The bake is keyed by the hash of its inputs (the static house, its lamps, the texel density):
// when FILE already holds a bake of these inputs nothing is done; when DIR holds one
// (DIR/<hash>.lhlm) it is copied; otherwise the house is baked and written to both.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "engine/render/baked_lighting.h"
#include "game/house/house.h"
#include "game/house/house_light_channels.h"
#include "tools/bake/baker.h"

namespace {

namespace fs = std::filesystem;

// Replaces what bytes held. Reaching the end of the file does not set the bad bit, so an empty
// file reads as success with no bytes, while one that cannot be opened returns false.
bool ReadAll(const fs::path& path, std::vector<std::uint8_t>* bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteAll(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    // A failure to create the folder is not reported here: opening the file below then fails and
    // returns false.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    // Written aside and renamed, so a reader never sees half a file.
    const fs::path part = path.string() + ".part";
    {
        // The block ends the stream's life before the rename, so the buffer is flushed and the
        // file closed by the time it takes its final name.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    fs::rename(part, path, ec);
    return !ec;
}

// True when `path` parses whole and was baked from `hash` by this revision of the bake.
bool Holds(const fs::path& path, std::uint64_t hash, std::vector<std::uint8_t>* bytes) {
    // The hash and revision are checked first, which spares the full parse for a bake of other
    // inputs. The parse then turns away a file with a good header and a damaged rest. On success
    // bytes holds the whole file, which main copies from the cache to the output.
    std::uint64_t got = 0;
    std::uint32_t revision = 0;
    if (!ReadAll(path, bytes) || !lh::PeekLightmapHash(*bytes, &got, &revision) || got != hash ||
        revision != lh::bake::kBakeRevision)
        return false;
    lh::LightmapAsset asset;
    return lh::ParseLightmap(*bytes, &asset, nullptr);
}

// Returns the exit code 2, which main also uses when the output cannot be written; a failed bake
// or load measurement exits with 1.
int Usage(const std::string& what) {
    std::fprintf(
        stderr,
        "lullaby_bake: %s\nusage: lullaby_bake --out FILE [--cache DIR] [--threads N] [--force]\n"
        "       lullaby_bake --measure-load FILE\n",
        what.c_str());
    return 2;
}

// The mask keeps the lowest four bits, so higher bits and the sign of v do not matter.
char Hex(int v) { return "0123456789abcdef"[v & 15]; }

// Bakes kept in the cache: a few recent houses (switching branches back and forth stays quick).
constexpr std::size_t kCachedBakes = 8;

// Removes all but the newest kCachedBakes bakes from the cache folder.
void PruneCache(const fs::path& dir) {
    // Errors are collected here and not acted on, since a cache that could not be trimmed does not
    // spoil the bake.
    std::error_code ec;
    std::vector<std::pair<fs::file_time_type, fs::path>> bakes;
    for (const fs::directory_entry& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".lhlm") bakes.emplace_back(e.last_write_time(ec), e.path());
    if (bakes.size() <= kCachedBakes) return;
    // Newest first, so the entries from index 8 on are the ones to drop: of ten bakes, the two
    // oldest go.
    std::sort(bakes.begin(), bakes.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = kCachedBakes; i < bakes.size(); ++i) fs::remove(bakes[i].second, ec);
}

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Reading and attaching a bake as a level does, timed.
int MeasureLoad(const std::string& file) {
    lh::World world;
    lh::BuildHouse(world);
    // The clock starts after the house is built, so the read time covers the file alone.
    const auto start = std::chrono::steady_clock::now();
    auto asset = std::make_shared<lh::LightmapAsset>();
    std::string error;
    if (!lh::baked_light::LoadFile(file, asset.get(), &error)) {
        std::fprintf(stderr, "lullaby_bake: %s\n", error.c_str());
        return 1;
    }
    const double read = MsSince(start);
    const auto attachStart = std::chrono::steady_clock::now();
    if (!lh::baked_light::Attach(world, asset, lh::house::kLightmapTexelsPerMetre, &error)) {
        std::fprintf(stderr, "lullaby_bake: %s %s\n", file.c_str(), error.c_str());
        return 1;
    }
    const double attach = MsSince(attachStart);
    // Choosing the channels for each chart counts as part of the packing time. The same picks then
    // serve DroppedShare, so the share printed belongs to the atlas that was packed.
    const auto packStart = std::chrono::steady_clock::now();
    const std::vector<lh::lightmap::ChartChannels> picks = lh::lightmap::PickChartChannels(*asset);
    const std::vector<std::uint8_t> packed = lh::lightmap::PackAtlas(*asset, picks);
    std::printf(
        "lullaby_bake: reading %s took %.1f ms, attaching it %.1f ms, packing its atlas %.1f ms "
        "(%zu bytes); the packed atlas leaves out %.2f %% of the stored light\n",
        file.c_str(), read, attach, MsSince(packStart), packed.size(),
        100.0 * lh::lightmap::DroppedShare(*asset, picks));
    return 0;
}

}  // namespace

// Parses the arguments, builds the house to get its hash, then tries the output file, the cache
// and a real bake in that order. --measure-load leaves from within the argument loop, so arguments
// after it are not looked at.
int main(int argc, char** argv) {
    std::string out, cache;
    bool force = false;
    lh::bake::BakeSettings settings;
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one thread.
    settings.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Steps i on to the next argument, so the loop does not read an option's value as an
        // option; gives null when nothing follows.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--out") {
            const char* v = value();
            if (!v) return Usage("--out needs a file");
            out = v;
        } else if (a == "--cache") {
            const char* v = value();
            if (!v) return Usage("--cache needs a folder");
            cache = v;
        } else if (a == "--threads") {
            const char* v = value();
            char* end = nullptr;
            const long n = v ? std::strtol(v, &end, 10) : 0;
            // A missing value is caught before end is read. *end rejects trailing text such as
            // "4x", and an empty value parses as 0 and fails the lower bound.
            if (!v || *end || n < 1 || n > 256) return Usage("--threads needs 1..256");
            settings.threads = static_cast<int>(n);
        } else if (a == "--force") {
            force = true;
        } else if (a == "--measure-load") {
            const char* v = value();
            if (!v) return Usage("--measure-load needs a file");
            return MeasureLoad(v);
        } else {
            return Usage("unknown argument " + a);
        }
    }
    if (out.empty()) return Usage("--out is required");

    lh::World world;
    lh::BuildHouse(world);
    settings.texelsPerMetre = lh::house::kLightmapTexelsPerMetre;
    const std::uint64_t hash = lh::baked_light::InputHash(world, settings.texelsPerMetre);
    std::string name(16, '0');
    // Writes the highest four bits first: k = 0 shifts by 60, k = 15 by 0. The cast drops high
    // bits, which Hex would mask away in any case.
    for (int k = 0; k < 16; ++k) name[k] = Hex(static_cast<int>(hash >> (60 - 4 * k)));
    std::vector<std::uint8_t> bytes;
    // --force skips this check and the cache lookup below, but a forced bake still refreshes the
    // cache.
    if (!force && Holds(out, hash, &bytes)) {
        std::printf("lullaby_bake: %s is up to date (%s)\n", out.c_str(), name.c_str());
        return 0;
    }
    // The revision is part of the name, so bakes of the same house by different revisions lie side
    // by side instead of overwriting each other.
    const fs::path cached =
        cache.empty()
            ? fs::path()
            : fs::path(cache) / (name + "-r" + std::to_string(lh::bake::kBakeRevision) + ".lhlm");
    if (!force && !cache.empty() && Holds(cached, hash, &bytes)) {
        if (!WriteAll(out, bytes)) return Usage("cannot write " + out);
        std::printf("lullaby_bake: %s from the cache (%s)\n", out.c_str(), name.c_str());
        return 0;
    }

    // A lamp's channel number indexes this list, so the names must stay in channel order.
    std::vector<std::string> channels;
    for (int c = 0; c < lh::house::kLightChannelCount; ++c)
        channels.push_back(lh::house::LightChannelName(c));
    const auto start = std::chrono::steady_clock::now();
    lh::LightmapAsset asset;
    lh::bake::BakeReport report;
    std::string error;
    if (!lh::bake::Bake(world, channels, settings, &asset, &report, &error)) {
        std::fprintf(stderr, "lullaby_bake: %s\n", error.c_str());
        return 1;
    }
    bytes = lh::SerializeLightmap(asset);
    if (!WriteAll(out, bytes)) return Usage("cannot write " + out);
    if (!cache.empty()) {
        // The output is already written at this point, so a cache that cannot be written gives a
        // warning and the program still exits with 0.
        if (WriteAll(cached, bytes))
            PruneCache(cache);
        else
            std::fprintf(stderr, "lullaby_bake: cannot write the cache %s\n",
                         cached.string().c_str());
    }
    // This time includes serialising and writing the files, besides the bake itself.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "lullaby_bake: %s baked (%s) in %.1f s on %d threads: %d meshes, %d charts, %d "
        "triangles, %dx%d atlas with %d texels, %d lamps, %d of %d probes, %zu bytes\n",
        out.c_str(), name.c_str(), seconds, settings.threads, report.meshes, report.charts,
        report.triangles, asset.width, asset.height, report.texels, report.lights,
        report.usableProbes, report.probes, bytes.size());
    return 0;
}
