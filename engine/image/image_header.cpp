#include "engine/image/image_header.h"

#include <algorithm>
#include <cstring>

namespace lh {

namespace {

// Bounds-checked little and big endian reads over the file's bytes.
class Bytes {
public:
    explicit Bytes(std::span<const std::uint8_t> b) : b_(b) {}
    size_t size() const { return b_.size(); }
    bool has(size_t pos, size_t count) const {
        return pos <= b_.size() && count <= b_.size() - pos;
    }
    std::uint8_t u8(size_t pos) const { return b_[pos]; }
    std::uint32_t le16(size_t pos) const { return b_[pos] | b_[pos + 1] << 8; }
    std::uint32_t le24(size_t pos) const { return le16(pos) | std::uint32_t(b_[pos + 2]) << 16; }
    std::uint32_t le32(size_t pos) const { return le24(pos) | std::uint32_t(b_[pos + 3]) << 24; }
    std::uint32_t be16(size_t pos) const { return b_[pos] << 8 | b_[pos + 1]; }
    std::uint32_t be32(size_t pos) const { return be16(pos) << 16 | be16(pos + 2); }
    bool starts(size_t pos, const char* text) const {
        const size_t n = std::strlen(text);
        return has(pos, n) && std::memcmp(b_.data() + pos, text, n) == 0;
    }

private:
    std::span<const std::uint8_t> b_;
};

using Result = std::optional<ImageHeader>;

// The LZW minimum code sizes the GIF format allows, bits.
constexpr std::uint8_t kMinGifCodeBits = 2;
constexpr std::uint8_t kMaxGifCodeBits = 8;

Result Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
}

Result Sized(ImageFormat f, std::uint32_t w, std::uint32_t h) { return ImageHeader{f, w, h}; }

// The signature, then IHDR, which must be the first chunk.
Result ReadPng(const Bytes& b, std::string* error) {
    if (!b.has(0, 24) || b.be32(8) != 13 || !b.starts(12, "IHDR"))
        return Fail(error, "PNG without its IHDR header");
    return Sized(ImageFormat::kPng, b.be32(16), b.be32(20));
}

// Walks the marker segments as the JPEG library does, up to the first frame header (SOFn).
Result ReadJpeg(const Bytes& b, std::string* error) {
    size_t pos = 2;
    for (;;) {
        while (pos < b.size() && b.u8(pos) != 0xFF) ++pos;  // stray bytes are skipped
        while (pos < b.size() && b.u8(pos) == 0xFF) ++pos;  // fill bytes
        if (pos >= b.size()) return Fail(error, "JPEG cut short before its frame header");
        const std::uint8_t marker = b.u8(pos++);
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA)
            return Fail(error, "JPEG without a frame header before its image data");
        if (!b.has(pos, 2)) return Fail(error, "JPEG cut short before its frame header");
        if (b.be16(pos) < 2) return Fail(error, "JPEG with a broken segment");
        const std::uint32_t length = b.be16(pos);
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 8 || !b.has(pos, 8)) return Fail(error, "JPEG with a short frame header");
            const std::uint32_t components = b.u8(pos + 7);
            // Grey, colour and CMYK are all we convert; more components only cost memory.
            if (components != 1 && components != 3 && components != 4)
                return Fail(error,
                            "JPEG with " + std::to_string(components) + " colour components");
            return Sized(ImageFormat::kJpeg, b.be16(pos + 5), b.be16(pos + 3));
        }
        pos += length;
    }
}

void SkipSubBlocks(const Bytes& b, size_t& pos) {
    while (pos < b.size()) {
        const std::uint8_t n = b.u8(pos++);
        if (n == 0) return;
        pos += n;
    }
}

// The logical screen and the first frame, which may be larger than the screen it sits on. The
// decoder reads that frame only, unless it cannot use it: then it scans on for another one, and
// may find it where a walk over the file would not. So a first frame it would pass over (empty,
// or with an LZW code size beyond the format's 8 bits) has the whole file refused, and so has a
// code size below 2, which the decoder mishandles (it frees memory it does not own).
Result ReadGif(const Bytes& b, std::string* error) {
    if (!b.has(0, 13)) return Fail(error, "GIF cut short in its header");
    const std::uint32_t screenW = b.le16(6), screenH = b.le16(8);
    size_t pos = 13;
    if (b.u8(10) & 0x80) pos += 3u << ((b.u8(10) & 7) + 1);
    while (pos < b.size()) {
        const std::uint8_t c = b.u8(pos++);
        if (c == ';') break;
        if (c == '!') {
            ++pos;  // the extension's label
            SkipSubBlocks(b, pos);
        } else if (c == ',') {
            if (!b.has(pos, 9)) break;
            const std::uint32_t w = b.le16(pos + 4), h = b.le16(pos + 6);
            const std::uint8_t flags = b.u8(pos + 8);
            pos += 9;
            if (flags & 0x80) pos += 3u << ((flags & 7) + 1);
            if (w == 0 || h == 0) return Fail(error, "GIF with an empty frame");
            if (pos >= b.size()) break;
            if (b.u8(pos) < kMinGifCodeBits || b.u8(pos) > kMaxGifCodeBits)
                return Fail(error, "GIF with a bad LZW code size");
            return Sized(ImageFormat::kGif, std::max(screenW, w), std::max(screenH, h));
        }
        // Any other byte is skipped, as the decoder does.
    }
    return Fail(error, "GIF without a frame");
}

// The old 12-byte header has 16-bit sizes, every later one 32-bit signed sizes, a negative
// height meaning rows from the top.
Result ReadBmp(const Bytes& b, std::string* error) {
    if (!b.has(0, 18)) return Fail(error, "BMP cut short in its header");
    const std::uint32_t infoSize = b.le32(14);
    if (infoSize == 12) {
        if (!b.has(18, 4)) return Fail(error, "BMP cut short in its header");
        return Sized(ImageFormat::kBmp, b.le16(18), b.le16(20));
    }
    if (!b.has(18, 8)) return Fail(error, "BMP cut short in its header");
    const auto w = static_cast<std::int32_t>(b.le32(18));
    const auto h = static_cast<std::int64_t>(static_cast<std::int32_t>(b.le32(22)));
    if (w <= 0 || h == 0) return Fail(error, "BMP with no pixels");
    const std::int64_t rows = h < 0 ? -h : h;
    return Sized(ImageFormat::kBmp, static_cast<std::uint32_t>(w),
                 static_cast<std::uint32_t>(std::min<std::int64_t>(rows, UINT32_MAX)));
}

// The first chunk: the extended header's canvas (which the decoder holds the picture to), or
// the lossy or lossless bitstream's own size.
Result ReadWebp(const Bytes& b, std::string* error) {
    if (b.starts(12, "VP8X") && b.has(0, 30))
        return Sized(ImageFormat::kWebp, 1 + b.le24(24), 1 + b.le24(27));
    if (b.starts(12, "VP8L") && b.has(0, 25) && b.u8(20) == 0x2F) {
        const std::uint32_t bits = b.le32(21);
        return Sized(ImageFormat::kWebp, 1 + (bits & 0x3FFF), 1 + ((bits >> 14) & 0x3FFF));
    }
    if (b.starts(12, "VP8 ") && b.has(0, 30) && b.u8(23) == 0x9D && b.u8(24) == 0x01 &&
        b.u8(25) == 0x2A)
        return Sized(ImageFormat::kWebp, b.le16(26) & 0x3FFF, b.le16(28) & 0x3FFF);
    return Fail(error, "WebP without a picture header");
}

Result ReadQoi(const Bytes& b, std::string* error) {
    if (!b.has(0, 14)) return Fail(error, "QOI cut short in its header");
    return Sized(ImageFormat::kQoi, b.be32(4), b.be32(8));
}

}  // namespace

std::optional<ImageHeader> ImageHeader::Read(std::span<const std::uint8_t> bytes,
                                             std::string* error) {
    const Bytes b(bytes);
    static const std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.has(0, 8) && std::memcmp(bytes.data(), kPngSignature, 8) == 0) return ReadPng(b, error);
    if (b.has(0, 3) && b.u8(0) == 0xFF && b.u8(1) == 0xD8 && b.u8(2) == 0xFF)
        return ReadJpeg(b, error);
    if (b.starts(0, "GIF87a") || b.starts(0, "GIF89a")) return ReadGif(b, error);
    if (b.starts(0, "BM")) return ReadBmp(b, error);
    if (b.starts(0, "RIFF") && b.starts(8, "WEBP")) return ReadWebp(b, error);
    if (b.starts(0, "qoif")) return ReadQoi(b, error);
    return Fail(error, "not an image in a format we read (PNG, JPEG, BMP, WebP or QOI)");
}

const char* ImageFormatName(ImageFormat format) {
    switch (format) {
        case ImageFormat::kPng: return "PNG";
        case ImageFormat::kJpeg: return "JPEG";
        case ImageFormat::kGif: return "GIF";
        case ImageFormat::kBmp: return "BMP";
        case ImageFormat::kWebp: return "WebP";
        case ImageFormat::kQoi: return "QOI";
    }
    return "?";
}

}  // namespace lh
