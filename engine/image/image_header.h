#pragma once
// The format and pixel size an image file declares, read from its first bytes without decoding
// it. The decoder checks the size here first, so a tiny hostile file declaring a gigantic
// picture is refused before anything is allocated for its pixels.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace lh {

enum class ImageFormat { kPng, kJpeg, kGif, kBmp, kWebp, kQoi };

struct ImageHeader {
    ImageFormat format = ImageFormat::kPng;
    // The largest size the decoder may allocate for, in pixels (GIF: the larger of the logical
    // screen and the first frame, the one decoded).
    std::uint32_t width = 0;
    std::uint32_t height = 0;

    // Reads the header of `bytes`; nothing with a reason in `error` when the format is not one
    // the decoder takes or the header is cut short or malformed.
    static std::optional<ImageHeader> Read(std::span<const std::uint8_t> bytes, std::string* error);
};

const char* ImageFormatName(ImageFormat format);

}  // namespace lh
