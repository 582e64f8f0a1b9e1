/*
 * Computes how many bytes a PNG's rows can take up when unpacked, then walks the chunks and
 * test-inflates the IDAT data against that limit. The output goes to one scratch buffer that is
 * overwritten each round, so memory use stays constant however far the data expands.
 */
#include "engine/image/png_inflation.h"

#include <zlib.h>

#include <array>
#include <cstring>

namespace lh {

namespace {

constexpr std::size_t kSignatureBytes = 8;
// Interlaced pictures add a filter byte per row of each of the seven passes.
constexpr std::uint64_t kInterlaceRoomBytes = 64 * 1024;

std::uint32_t Be32(std::span<const std::uint8_t> b, std::size_t pos) {
    return std::uint32_t(b[pos]) << 24 | std::uint32_t(b[pos + 1]) << 16 |
           std::uint32_t(b[pos + 2]) << 8 | std::uint32_t(b[pos + 3]);
}

int ChannelsOf(std::uint8_t colourType) {
    switch (colourType) {
        case 0: return 1;  // grey
        case 2: return 3;  // RGB
        case 3: return 1;  // palette
        case 4: return 2;  // grey and alpha
        case 6: return 4;  // RGBA
        default: return 4;
    }
}

}  // namespace

std::uint64_t PngInflatedBytesAllowed(std::span<const std::uint8_t> png) {
    // The interlace flag at byte 28 is the last IHDR field read here. A shorter file gets 0, so
    // its first inflated byte is already too many.
    if (png.size() < 29) return 0;
    const std::uint64_t width = Be32(png, 16), height = Be32(png, 20);
    const std::uint64_t depth = png[24] == 0 ? 8 : png[24];
    const std::uint64_t rowBits = width * static_cast<std::uint64_t>(ChannelsOf(png[25])) * depth;
    // Each row is rounded up to whole bytes plus one filter byte. A 3x2 RGB picture at 8 bits has
    // 72 bits a row, so 2 * (1 + 9) = 20 bytes.
    const std::uint64_t rows = height * (1 + (rowBits + 7) / 8);
    return png[28] ? rows + height * 7 + kInterlaceRoomBytes : rows;
}

std::optional<std::string> CheckPngInflation(std::span<const std::uint8_t> png) {
    const std::uint64_t allowed = PngInflatedBytesAllowed(png);
    // One stream serves all IDAT chunks, since together they hold a single zlib stream that may be
    // split anywhere.
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return "cannot check the PNG's compressed data";
    std::array<std::uint8_t, 64 * 1024> scratch;
    std::uint64_t inflated = 0;
    std::optional<std::string> verdict;
    bool ended = false;
    for (std::size_t pos = kSignatureBytes; pos + 12 <= png.size() && !ended && !verdict;) {
        const std::uint32_t length = Be32(png, pos);
        // The 12 bytes are length, type and CRC. Subtracting them from what is left, which the
        // loop condition allows, avoids a sum that could wrap.
        if (length > png.size() - pos - 12) break;  // cut short: the decoder says so itself
        const bool idat = std::memcmp(png.data() + pos + 4, "IDAT", 4) == 0;
        if (std::memcmp(png.data() + pos + 4, "IEND", 4) == 0) break;
        if (idat) {
            z.next_in = const_cast<Bytef*>(png.data() + pos + 8);
            z.avail_in = length;
            while (z.avail_in > 0 && !ended) {
                z.next_out = scratch.data();
                z.avail_out = static_cast<uInt>(scratch.size());
                const int rc = inflate(&z, Z_NO_FLUSH);
                inflated += scratch.size() - z.avail_out;
                // Tested after every buffer, so at most 64 KiB past the limit is ever inflated.
                if (inflated > allowed) {
                    verdict = "PNG whose data inflates past the " + std::to_string(allowed) +
                              " bytes its " + std::to_string(Be32(png, 16)) + "x" +
                              std::to_string(Be32(png, 20)) + " picture needs";
                    break;
                }
                if (rc == Z_STREAM_END) ended = true;
                else if (rc != Z_OK) {
                    verdict = std::string("PNG with broken compressed data (") +
                              (z.msg ? z.msg : "inflate failed") + ")";
                    break;
                } else if (z.avail_out != 0 && z.avail_in == 0) {
                    break;  // wants the next chunk
                }
            }
        }
        pos += 12 + length;
    }
    inflateEnd(&z);
    return verdict;
}

}  // namespace lh
