#pragma once
// The baked light of a level's static geometry, as the bake tool writes it and the game reads
// it: an atlas of light per channel (channel 0 is the ambient light's occlusion; each other
// channel one group of lamps that switch or fade together), where every chart of every lit
// static mesh lies in it, and a grid of light probes for the things that move.
//
// A texel's light is the sum over channels of channel colour x stored value; the game scales
// each channel by its lamps' current state. Values are stored as 8-bit square roots of
// value / channel scale (fine steps in the dark).
//
// File: "LHLM", format version, the hash of the inputs the bake saw, the bake's revision, then a
// zlib-compressed
// body with its own length and CRC-32. A file that does not parse is refused whole.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/lightmap_unwrap.h"

namespace lh {

struct LightmapChannel {
    std::string name;
    // What the lamps of the channel weighed in the bake: sum of intensity x mean of the
    // squared colour. The game divides its lamps' current weight by this.
    float bakedWeight = 0.0f;
    float scale = 1.0f;  // the stored 255 means this much light
};

// L1 irradiance per probe and channel: E(n) = a + dot(b, n).
struct ProbeGrid {
    glm::vec3 origin{0.0f};  // centre of probe (0, 0, 0), world metres
    float spacing = 1.0f;
    glm::ivec3 dims{0};
    std::vector<std::uint64_t> cells;  // visibility cells each probe lies in; 0: inside a solid
    std::vector<glm::vec4> sh;         // [probe * channels + channel]: (a, b.x, b.y, b.z)

    std::size_t count() const { return static_cast<std::size_t>(dims.x) * dims.y * dims.z; }
    std::size_t Index(int x, int y, int z) const {
        return (static_cast<std::size_t>(z) * dims.y + y) * dims.x + x;
    }
};

struct LightmapAsset {
    std::uint64_t inputHash = 0;
    std::uint32_t bakeRevision = 0;  // of the bake's own method (the tool bakes again on a new one)
    int width = 0, height = 0;       // atlas texels
    std::vector<LightmapChannel> channels;
    // Charts of the lit static meshes, mesh after mesh in the order the bake met them.
    std::vector<std::uint32_t> chartsPerMesh;
    std::vector<lightmap::ChartRect> charts;
    // One plane per channel, row after row (top row first): width x height bytes each. (The
    // file stores each row as differences from the left neighbour.)
    std::vector<std::uint8_t> texels;
    ProbeGrid probes;
    // Filled by baked_light::Pack for the game, which then drops `texels`: the four channels each
    // chart keeps (lightmap_pack.h), chart by chart, and the one RGBA atlas they make.
    std::vector<std::array<std::uint8_t, 4>> chartPicks;
    std::vector<std::uint8_t> packedAtlas;

    std::size_t planeSize() const { return static_cast<std::size_t>(width) * height; }
};

inline constexpr std::uint32_t kLightmapFormatVersion = 4;
inline constexpr int kMaxLightmapChannels = 12;  // three RGBA textures
inline constexpr int kMaxLightmapSide = 2048;

std::vector<std::uint8_t> SerializeLightmap(const LightmapAsset& asset);
// False with `error` set for anything that is not a whole, consistent file.
bool ParseLightmap(const std::vector<std::uint8_t>& bytes, LightmapAsset* asset,
                   std::string* error);
// Only the input hash and bake revision from the header (cheap, for the bake's cache check).
bool PeekLightmapHash(const std::vector<std::uint8_t>& bytes, std::uint64_t* hash,
                      std::uint32_t* bakeRevision = nullptr);

// 64-bit FNV-1a, the hash of the bake's inputs.
struct Fnv64 {
    std::uint64_t value = 1469598103934665603ull;
    void Bytes(const void* data, std::size_t size);
    void U64(std::uint64_t v) { Bytes(&v, sizeof v); }
    void I32(std::int32_t v) { Bytes(&v, sizeof v); }
    // A length quantised to 1/4 mm, so the last bits of float maths never change the hash.
    void Metres(float v);
    void Vec3(glm::vec3 v) {
        Metres(v.x);
        Metres(v.y);
        Metres(v.z);
    }
};

}  // namespace lh
