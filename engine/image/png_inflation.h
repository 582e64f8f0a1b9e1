#pragma once
// How much a PNG's compressed picture data inflates to, checked before the decoder sees it. The
// decoder inflates every byte of the data, also far past what the picture's rows need, so a tiny
// picture with megabytes of compressed zeros would hold it for seconds: such a file is refused
// once its data inflates past what its declared size can use.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace lh {

// The most bytes a PNG's picture data may inflate to: its rows for the declared size, depth and
// colour type (with their filter bytes), and a little room for interlacing.
std::uint64_t PngInflatedBytesAllowed(std::span<const std::uint8_t> png);

// Inflates the IDAT data of `png` (whose IHDR was already read) without keeping it; a reason
// when it inflates past PngInflatedBytesAllowed or is not a valid stream, nothing when fine.
std::optional<std::string> CheckPngInflation(std::span<const std::uint8_t> png);

}  // namespace lh
