#pragma once
// Image bytes to pixels and pixels to PNG bytes, all in memory (downloads in, cache files out).
// PNG, JPEG, BMP, WebP and QOI are read, each only after its header has declared a size within
// the limit (a GIF's header is read for its size, but the picture is refused); the output is
// always PNG. Safe to call without SDL_Init and without a window.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lh {

// A decoded picture: tightly packed RGBA, 8 bits a channel, rows from the top.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

class ImageCodec {
public:
    // Larger pictures are refused: promo art is small and a hostile header must not make us
    // allocate gigabytes.
    static constexpr int kMaxSidePixels = 4096;
    // A few megapixels are plenty for a panel tile; more only costs decoding time and memory.
    static constexpr long long kMaxPixels = 4LL * 1024 * 1024;

    // Decodes `bytes` (PNG, JPEG, ...); nothing with a reason in `error` when they are not an
    // image, declare a side larger than kMaxSidePixels or more than kMaxPixels, or (PNG) hold
    // data that inflates past what the picture needs (all refused before decoding).
    static std::optional<DecodedImage> Decode(std::span<const std::uint8_t> bytes,
                                              std::string* error);
    // `image` scaled down (bilinear, keeping its shape) so neither side passes `maxSide`; an
    // image within it comes back as it is.
    static DecodedImage FitWithin(const DecodedImage& image, int maxSide);
    // Encodes `image` as a PNG file's bytes; false with a reason when it cannot.
    static bool EncodePng(const DecodedImage& image, std::vector<std::uint8_t>& out,
                          std::string* error);
};

}  // namespace lh
