/*
 * Turns a LightmapAsset into bytes and back. The serializer writes the body into one buffer,
 * deflates it, and puts a plain header in front with the input hash, bake revision, both body
 * lengths and the CRC. The parser walks the same fields in the same order and stops at the first
 * value that breaks a limit, so a change to one side needs the same change in the other and a new
 * kLightmapFormatVersion. Fnv64 is separate from the format: its running value depends on the
 * order in which inputs are fed.
 */
#include "engine/render/lightmap_asset.h"

#include <zlib.h>

#include <cmath>
#include <cstring>

#include <glm/gtc/packing.hpp>

namespace lh {
namespace {

constexpr char kMagic[4] = {'L', 'H', 'L', 'M'};
// Magic, version, input hash, bake revision, raw length, packed length and checksum: 36 bytes in
// all. PeekLightmapHash reads at fixed offsets 8 and 16, so these fields cannot be reordered on
// their own.
constexpr std::size_t kHeaderSize = 4 + 4 + 8 + 4 + 4 + 4 + 8;
// The largest atlas the parser accepts, 2048 x 2048 with 12 channels, takes 50331648 bytes of
// texels and fits under this limit of 67108864.
constexpr std::size_t kMaxBody = 64u << 20;  // no real bake comes near this
constexpr int kMaxProbeSide = 256;

// Appends values in the machine's own byte order and without padding; Reader copies them back the
// same way, so both ends need the same endianness.
class Writer {
public:
    void U8(std::uint8_t v) { out.push_back(v); }
    void U16(std::uint16_t v) { Raw(&v, 2); }
    void U32(std::uint32_t v) { Raw(&v, 4); }
    void U64(std::uint64_t v) { Raw(&v, 8); }
    void F32(float v) { Raw(&v, 4); }
    void Str(const std::string& s) {
        U16(static_cast<std::uint16_t>(s.size()));
        Raw(s.data(), s.size());
    }
    void Raw(const void* p, std::size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    }
    std::vector<std::uint8_t> out;
};

// Reads from memory it does not own, which must outlive it. A failed read clears ok_ for good and
// leaves p_ where it was, so callers can read several fields and test ok() once before they rely
// on them.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : p_(data), end_(data + size) {}
    bool Raw(void* dst, std::size_t n) {
        if (static_cast<std::size_t>(end_ - p_) < n) return ok_ = false;
        std::memcpy(dst, p_, n);
        p_ += n;
        return true;
    }
    // A value as the writer stored its bytes; 0 once the bytes run out.
    template <class T>
    T Value() {
        T v{};
        Raw(&v, sizeof v);
        return v;
    }
    std::uint8_t U8() { return Value<std::uint8_t>(); }
    std::uint16_t U16() { return Value<std::uint16_t>(); }
    std::uint32_t U32() { return Value<std::uint32_t>(); }
    std::uint64_t U64() { return Value<std::uint64_t>(); }
    float F32() { return Value<float>(); }
    std::string Str() {
        const std::uint16_t n = U16();
        std::string s(n, '\0');
        if (n) Raw(s.data(), n);
        return s;
    }
    bool ok() const { return ok_; }
    bool done() const { return p_ == end_; }
    std::size_t left() const { return static_cast<std::size_t>(end_ - p_); }

private:
    const std::uint8_t* p_;
    const std::uint8_t* end_;
    bool ok_ = true;
};

bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what;
    return false;
}

}  // namespace

// XORs each byte in before multiplying, the order FNV-1a requires. Splitting the data over several
// calls gives the same value as one call on the joined bytes.
void Fnv64::Bytes(const void* data, std::size_t size) {
    const auto* b = static_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        value ^= b[i];
        value *= 1099511628211ull;
    }
}

// Rounds to whole quarter millimetres: 1.0 and 1.00001 both become 4000. Negative lengths round to
// negative integers, whose conversion to unsigned is well defined and keeps them distinct.
void Fnv64::Metres(float v) {
    const long long q = std::llround(static_cast<double>(v) * 4000.0);
    U64(static_cast<std::uint64_t>(q));
}

std::vector<std::uint8_t> SerializeLightmap(const LightmapAsset& a) {
    Writer body;
    body.U16(static_cast<std::uint16_t>(a.width));
    body.U16(static_cast<std::uint16_t>(a.height));
    body.U8(static_cast<std::uint8_t>(a.channels.size()));
    for (const LightmapChannel& c : a.channels) {
        body.Str(c.name);
        body.F32(c.bakedWeight);
        body.F32(c.scale);
    }
    body.U32(static_cast<std::uint32_t>(a.chartsPerMesh.size()));
    for (std::uint32_t n : a.chartsPerMesh) body.U32(n);
    body.U32(static_cast<std::uint32_t>(a.charts.size()));
    for (const lightmap::ChartRect& r : a.charts) {
        body.U16(static_cast<std::uint16_t>(r.x));
        body.U16(static_cast<std::uint16_t>(r.y));
        body.U16(static_cast<std::uint16_t>(r.width));
        body.U16(static_cast<std::uint16_t>(r.height));
    }
    // Each row as differences from the texel to its left: smooth light deflates better.
    std::vector<std::uint8_t> rows(a.texels.size());
    // The subtraction wraps modulo 256, so no difference needs a ninth bit: texels 100, 102, 101
    // are stored as 100, 2, 255, and the parser's running sum gives 100, 102, 101 again.
    for (std::size_t row = 0; row < rows.size(); row += a.width)
        for (std::size_t i = row; i < row + a.width; ++i)
            rows[i] = static_cast<std::uint8_t>(a.texels[i] - (i > row ? a.texels[i - 1] : 0));
    body.Raw(rows.data(), rows.size());
    const ProbeGrid& g = a.probes;
    for (int k = 0; k < 3; ++k) body.F32(g.origin[k]);
    body.F32(g.spacing);
    for (int k = 0; k < 3; ++k) body.U16(static_cast<std::uint16_t>(g.dims[k]));
    for (std::uint64_t c : g.cells) body.U64(c);
    for (const glm::vec4& s : g.sh)
        for (int k = 0; k < 4; ++k) body.U16(glm::packHalf1x16(s[k]));

    uLongf packedSize = compressBound(body.out.size());
    std::vector<std::uint8_t> packed(packedSize);
    compress2(packed.data(), &packedSize, body.out.data(), body.out.size(), 9);
    packed.resize(packedSize);
    const std::uint64_t check = crc32(0L, body.out.data(), static_cast<uInt>(body.out.size()));

    Writer file;
    file.Raw(kMagic, 4);
    file.U32(kLightmapFormatVersion);
    file.U64(a.inputHash);
    file.U32(a.bakeRevision);
    file.U32(static_cast<std::uint32_t>(body.out.size()));
    file.U32(static_cast<std::uint32_t>(packed.size()));
    file.U64(check);
    file.Raw(packed.data(), packed.size());
    return std::move(file.out);
}

// Checks the magic and version but not the body, so true does not mean ParseLightmap will accept
// the bytes. hash must not be null; neither output is written on false.
bool PeekLightmapHash(const std::vector<std::uint8_t>& bytes, std::uint64_t* hash,
                      std::uint32_t* bakeRevision) {
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, 4) != 0) return false;
    std::uint32_t version = 0;
    std::memcpy(&version, bytes.data() + 4, 4);
    if (version != kLightmapFormatVersion) return false;
    std::memcpy(hash, bytes.data() + 8, 8);
    if (bakeRevision) std::memcpy(bakeRevision, bytes.data() + 16, 4);
    return true;
}

// Builds a local asset and moves it to out as the last step, so a failure leaves the caller's
// asset as it was.
bool ParseLightmap(const std::vector<std::uint8_t>& bytes, LightmapAsset* out, std::string* error) {
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, 4) != 0)
        return Fail(error, "not a lightmap file");
    Reader head(bytes.data(), kHeaderSize);
    head.U32();
    const std::uint32_t version = [&] {
        std::uint32_t v = 0;
        std::memcpy(&v, bytes.data() + 4, 4);
        return v;
    }();
    if (version != kLightmapFormatVersion)
        return Fail(error, "format version " + std::to_string(version) + ", expected " +
                               std::to_string(kLightmapFormatVersion));
    head.U32();
    LightmapAsset a;
    a.inputHash = head.U64();
    a.bakeRevision = head.U32();
    const std::uint32_t rawSize = head.U32(), packedSize = head.U32();
    const std::uint64_t checksum = head.U64();
    // bytes.size() is at least kHeaderSize here, so the subtraction cannot wrap. The exact match
    // refuses cut files and files with extra bytes before the body is allocated.
    if (rawSize > kMaxBody || packedSize != bytes.size() - kHeaderSize)
        return Fail(error, "body length does not match the file");
    std::vector<std::uint8_t> body(rawSize);
    // On input got is the room in body, on output the bytes produced; a stream that ends early is
    // caught by comparing it with rawSize.
    uLongf got = rawSize;
    if (uncompress(body.data(), &got, bytes.data() + kHeaderSize, packedSize) != Z_OK ||
        got != rawSize)
        return Fail(error, "body does not decompress");
    if (crc32(0L, body.data(), static_cast<uInt>(body.size())) != checksum)
        return Fail(error, "body checksum mismatch");

    Reader r(body.data(), body.size());
    a.width = r.U16();
    a.height = r.U16();
    if (a.width <= 0 || a.height <= 0 || a.width > kMaxLightmapSide || a.height > kMaxLightmapSide)
        return Fail(error, "atlas size out of range");
    const int channels = r.U8();
    if (channels < 1 || channels > kMaxLightmapChannels)
        return Fail(error, "channel count out of range");
    for (int c = 0; c < channels && r.ok(); ++c) {
        LightmapChannel ch;
        ch.name = r.Str();
        ch.bakedWeight = r.F32();
        ch.scale = r.F32();
        if (!std::isfinite(ch.bakedWeight) || !std::isfinite(ch.scale) || ch.scale < 0 ||
            ch.bakedWeight < 0)
            return Fail(error, "channel " + std::to_string(c) + " has a bad weight or scale");
        a.channels.push_back(std::move(ch));
    }
    const std::uint32_t meshes = r.U32();
    // Each count takes 4 bytes, which bounds the loop below even when the stored number is
    // damaged.
    if (!r.ok() || meshes > body.size() / 4) return Fail(error, "mesh count out of range");
    // 64 bits wide, so the sum of many 32-bit counts cannot wrap round and match charts by
    // accident.
    std::uint64_t total = 0;
    for (std::uint32_t i = 0; i < meshes; ++i) {
        a.chartsPerMesh.push_back(r.U32());
        total += a.chartsPerMesh.back();
    }
    const std::uint32_t charts = r.U32();
    if (!r.ok() || charts != total || charts > r.left() / 8)
        return Fail(error, "chart count does not match its meshes");
    // Each chart takes 8 of the bytes left, so this reserves no more than the file holds (and
    // spares the copies of a growing vector).
    a.charts.reserve(charts);
    for (std::uint32_t i = 0; i < charts; ++i) {
        // Braced initialisers run left to right, so the four reads fill x, y, width and height in
        // file order.
        lightmap::ChartRect c{r.U16(), r.U16(), r.U16(), r.U16()};
        if (c.width <= 2 * lightmap::kChartPadding || c.height <= 2 * lightmap::kChartPadding ||
            c.x + c.width > a.width || c.y + c.height > a.height)
            return Fail(error, "chart " + std::to_string(i) + " lies outside the atlas");
        a.charts.push_back(c);
    }
    // Sizes are checked against the bytes left before anything is allocated: a few damaged
    // bytes must not make the reader reserve megabytes.
    const std::size_t texels = a.planeSize() * a.channels.size();
    if (!r.ok() || r.left() < texels) return Fail(error, "texels cut short");
    a.texels.resize(texels);
    r.Raw(a.texels.data(), texels);
    std::uint8_t* t = a.texels.data();
    for (std::size_t row = 0; row < texels; row += a.width) {
        // Starts again at 0 for each row because the writer stores a row's first texel unchanged.
        std::uint8_t sum = 0;
        for (std::size_t i = row; i < row + a.width; ++i)
            t[i] = sum = static_cast<std::uint8_t>(sum + t[i]);
    }
    ProbeGrid& g = a.probes;
    for (int k = 0; k < 3; ++k) g.origin[k] = r.F32();
    g.spacing = r.F32();
    for (int k = 0; k < 3; ++k) g.dims[k] = r.U16();
    if (!r.ok() || !std::isfinite(g.spacing) || g.spacing <= 0 ||
        !std::isfinite(g.origin.x + g.origin.y + g.origin.z))
        return Fail(error, "probe grid placement is bad");
    for (int k = 0; k < 3; ++k)
        if (g.dims[k] > kMaxProbeSide) return Fail(error, "probe grid too large");
    // Each probe: its cells (8 bytes) and four halves per channel.
    if (r.left() / (8 + 8 * a.channels.size()) < g.count()) return Fail(error, "probes cut short");
    g.cells.resize(g.count());
    for (std::uint64_t& c : g.cells) c = r.U64();
    g.sh.resize(g.count() * a.channels.size());
    for (glm::vec4& s : g.sh)
        for (int k = 0; k < 4; ++k) s[k] = glm::unpackHalf1x16(r.U16());
    if (!r.ok()) return Fail(error, "probes cut short");
    if (!r.done()) return Fail(error, "trailing bytes after the probes");
    // Half floats can encode infinity and NaN, so the unpacked values are tested too.
    for (const glm::vec4& s : g.sh)
        if (!std::isfinite(s.x + s.y + s.z + s.w)) return Fail(error, "a probe is not finite");
    *out = std::move(a);
    return true;
}

}  // namespace lh
