// Downloaded images: any bytes are decoded or refused, nothing decoded is larger than the size
// limit, and no single allocation of the decoder goes past what a picture at the limit needs.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/image/image_codec.h"
#include "engine/image/image_header.h"

namespace {

constexpr std::size_t kLimitBytes =
    std::size_t(lh::ImageCodec::kMaxSidePixels) * lh::ImageCodec::kMaxSidePixels * 4;

void Check(std::size_t bytes) {
    if (bytes > kLimitBytes) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SDL_SetMemoryFunctions(
        [](std::size_t n) { return Check(n), std::malloc(n); },
        [](std::size_t n, std::size_t s) { return Check(n * s), std::calloc(n, s); },
        [](void* p, std::size_t n) { return Check(n), std::realloc(p, n); },
        [](void* p) { std::free(p); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    std::string error;
    const auto header = lh::ImageHeader::Read(bytes, nullptr);
    const auto image = lh::ImageCodec::Decode(bytes, &error);
    if (!image) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    // Decoded only after its header was read, and never above the limit.
    if (!header || image->width > lh::ImageCodec::kMaxSidePixels ||
        image->height > lh::ImageCodec::kMaxSidePixels ||
        image->rgba.size() != std::size_t(image->width) * image->height * 4)
        __builtin_trap();
    return 0;
}
