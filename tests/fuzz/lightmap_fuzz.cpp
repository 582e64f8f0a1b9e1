// Lightmap files: any bytes are read whole or refused with a reason, and a file that is read
// packs and weighs its charts within its planes and writes back to the same asset. An input that
// does not start with the file's magic is taken as a body and given a header that fits it (its
// lengths and CRC-32), so mutations reach the body's own checks instead of the checksum.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/render/lightmap_asset.h"
#include "engine/render/lightmap_pack.h"

namespace {

void Put(std::vector<std::uint8_t>& out, const void* p, std::size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    out.insert(out.end(), b, b + n);
}

std::vector<std::uint8_t> WithHeader(const std::uint8_t* body, std::size_t size) {
    uLongf packedSize = compressBound(size);
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, body, size, 1) != Z_OK) return {};
    packed.resize(packedSize);
    const std::uint32_t version = lh::kLightmapFormatVersion, revision = 0;
    const std::uint32_t rawSize = static_cast<std::uint32_t>(size);
    const std::uint32_t packedLength = static_cast<std::uint32_t>(packedSize);
    const std::uint64_t hash = 0, check = crc32(0L, body, static_cast<uInt>(size));
    std::vector<std::uint8_t> file;
    Put(file, "LHLM", 4);
    Put(file, &version, 4);
    Put(file, &hash, 8);
    Put(file, &revision, 4);
    Put(file, &rawSize, 4);
    Put(file, &packedLength, 4);
    Put(file, &check, 8);
    Put(file, packed.data(), packed.size());
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    if (size < 4 || std::memcmp(data, "LHLM", 4) != 0) bytes = WithHeader(data, size);
    lh::LightmapAsset asset;
    std::string error;
    if (!lh::ParseLightmap(bytes, &asset, &error)) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    const auto picks = lh::lightmap::PickChartChannels(asset);
    if (picks.size() != asset.charts.size()) __builtin_trap();
    if (lh::lightmap::PackAtlas(asset, picks).size() != asset.planeSize() * 4) __builtin_trap();
    const double dropped = lh::lightmap::DroppedShare(asset, picks);
    if (!(dropped >= -1e-9 && dropped <= 1.0 + 1e-9)) __builtin_trap();

    lh::LightmapAsset again;
    if (!lh::ParseLightmap(lh::SerializeLightmap(asset), &again, &error)) __builtin_trap();
    if (again.texels != asset.texels || again.charts.size() != asset.charts.size() ||
        again.chartsPerMesh != asset.chartsPerMesh || again.probes.sh.size() != asset.probes.sh.size())
        __builtin_trap();
    return 0;
}
