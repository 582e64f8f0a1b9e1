/*
 * Judges a picture file by two fixed-size reads, one at each end, so the cost does not grow with
 * the picture. The checks go from the file's size to its header and then to its ending, and the
 * first one that fails supplies the reason.
 */
#include "game/services/moregames/promo_cache.h"

#include <array>
#include <cstring>
#include <fstream>

#include "engine/image/image_codec.h"
#include "engine/image/image_header.h"

namespace lh::promo_cache {

namespace {
// Signature, IHDR length, type and data: enough for the header reader.
constexpr std::size_t kHeadBytes = 33;
// The closing chunk of a PNG carries no data, so its twelve bytes are fixed and can be compared
// whole.
constexpr std::array<std::uint8_t, 12> kIendChunk = {0,   0,   0,   0,   'I',  'E',
                                                     'N', 'D', 0xAE, 0x42, 0x60, 0x82};

bool Fail(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}
}  // namespace

bool IsUsable(const std::string& path, std::string* why, std::int64_t* bytes) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return Fail(why, "no such file");
    const std::streamoff size = in.tellg();
    // Set before the checks below, so a caller gets the size of a rejected file too.
    if (bytes) *bytes = size;
    if (size == 0) return Fail(why, "the file is empty");
    // At least 45 bytes, so the seek back from the end stays inside the file and the two reads do
    // not overlap.
    if (size < static_cast<std::streamoff>(kHeadBytes + kIendChunk.size()))
        return Fail(why, "the file is cut short");
    std::array<std::uint8_t, kHeadBytes> head{};
    std::array<std::uint8_t, 12> tail{};
    in.seekg(0);
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    in.seekg(size - static_cast<std::streamoff>(tail.size()));
    in.read(reinterpret_cast<char*>(tail.data()), tail.size());
    if (!in) return Fail(why, "the file cannot be read");
    std::string header;
    const auto h = ImageHeader::Read(head, &header);
    if (!h || h->format != ImageFormat::kPng) return Fail(why, "not a PNG file: " + header);
    if (h->width == 0 || h->height == 0 || h->width > ImageCodec::kMaxSidePixels ||
        h->height > ImageCodec::kMaxSidePixels ||
        static_cast<long long>(h->width) * h->height > ImageCodec::kMaxPixels)
        return Fail(why, "a PNG of " + std::to_string(h->width) + "x" +
                             std::to_string(h->height) + " pixels, larger than the game takes");
    if (std::memcmp(tail.data(), kIendChunk.data(), tail.size()) != 0)
        return Fail(why, "the PNG is cut short (no end chunk)");
    return true;
}

}  // namespace lh::promo_cache
