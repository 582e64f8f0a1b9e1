/*
 * Turns encoded picture bytes into tightly packed RGBA pixels, scales such pixels down, and writes
 * them as PNG, using SDL and SDL_image. Decode works through a row of checks on the raw bytes
 * first, and only input that passes them reaches the one decoder matching its header. The pixels
 * then go through SDL surfaces, which are freed before returning. Failures come back as an empty
 * result or false with an optional message, except in FitWithin, which falls back to a copy of its
 * input.
 */
#include "engine/image/image_codec.h"

#include "engine/image/image_header.h"
#include "engine/image/png_inflation.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

namespace lh {

namespace {

// Callers may pass null when they don't want the message.
void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// An SDL stream that appends whatever is written to a byte vector.
struct VectorSink {
    static SDL_RWops* Open(std::vector<std::uint8_t>& out) {
        SDL_RWops* rw = SDL_AllocRW();
        if (!rw) return nullptr;
        rw->type = SDL_RWOPS_UNKNOWN;
        // The stream only borrows the vector, which must outlive it and stay at the same address.
        rw->hidden.unknown.data1 = &out;
        rw->hidden.unknown.data2 = nullptr;
        rw->size = [](SDL_RWops* ctx) -> Sint64 { return static_cast<Sint64>(Bytes(ctx).size()); };
        rw->seek = [](SDL_RWops* ctx, Sint64 offset, int whence) -> Sint64 {
            // PNG writing only appends; seeking is answered for the "where am I" query.
            const auto size = static_cast<Sint64>(Bytes(ctx).size());
            // Data is only appended, so the current position and the end are both the vector's
            // size. Other seeks fail with -1.
            if ((whence == RW_SEEK_CUR || whence == RW_SEEK_END) && offset == 0) return size;
            return -1;
        };
        rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
        rw->write = [](SDL_RWops* ctx, const void* ptr, size_t size, size_t num) -> size_t {
            auto& bytes = Bytes(ctx);
            const auto* p = static_cast<const std::uint8_t*>(ptr);
            bytes.insert(bytes.end(), p, p + size * num);
            // SDL expects the number of objects written, not bytes: size 4 and num 10 append 40
            // bytes and return 10.
            return num;
        };
        rw->close = [](SDL_RWops* ctx) -> int {
            // Frees the stream object alone; the bytes stay with the caller's vector.
            SDL_FreeRW(ctx);
            return 0;
        };
        return rw;
    }
    static std::vector<std::uint8_t>& Bytes(SDL_RWops* ctx) {
        return *static_cast<std::vector<std::uint8_t>*>(ctx->hidden.unknown.data1);
    }
};

// Only the decoder of the format whose header was checked ever sees the bytes: letting SDL_image
// guess could hand them to a decoder whose size nobody looked at.
SDL_Surface* LoadAs(ImageFormat format, SDL_RWops* in) {
    // The loaders leave the stream open, so closing it is up to the caller.
    switch (format) {
        case ImageFormat::kPng: return IMG_LoadPNG_RW(in);
        case ImageFormat::kJpeg: return IMG_LoadJPG_RW(in);
        case ImageFormat::kGif: return nullptr;  // refused above
        case ImageFormat::kBmp: return IMG_LoadBMP_RW(in);
        case ImageFormat::kWebp: return IMG_LoadWEBP_RW(in);
        case ImageFormat::kQoi: return IMG_LoadQOI_RW(in);
    }
    return nullptr;
}

}  // namespace

std::optional<DecodedImage> ImageCodec::Decode(std::span<const std::uint8_t> bytes,
                                               std::string* error) {
    if (bytes.empty()) {
        SetError(error, "no image data");
        return std::nullopt;
    }
    // The size is checked on the header, before the decoder allocates anything for the pixels.
    std::string why;
    // The header names the format and size that the following checks and LoadAs go by; why
    // receives the reason if it cannot be read.
    const std::optional<ImageHeader> header = ImageHeader::Read(bytes, &why);
    if (!header) {
        SetError(error, "not a readable image: " + why);
        return std::nullopt;
    }
    auto outside = [](long long w, long long h) {
        return w <= 0 || h <= 0 || w > kMaxSidePixels || h > kMaxSidePixels;
    };
    auto sizeError = [](long long w, long long h) {
        return "image of " + std::to_string(w) + "x" + std::to_string(h) +
               " pixels is outside 1.." + std::to_string(kMaxSidePixels);
    };
    if (outside(header->width, header->height)) {
        SetError(error, std::string(ImageFormatName(header->format)) + " " +
                            sizeError(header->width, header->height));
        return std::nullopt;
    }
    // Each side can be within its limit while the area is still too large, so the product has its
    // own limit. It is computed in 64 bits to avoid overflowing int.
    const long long pixels = static_cast<long long>(header->width) * header->height;
    if (pixels > kMaxPixels) {
        SetError(error, std::string(ImageFormatName(header->format)) + " image of " +
                            std::to_string(header->width) + "x" + std::to_string(header->height) +
                            " pixels is more than the " + std::to_string(kMaxPixels) +
                            " pixels a picture may have");
        return std::nullopt;
    }
    if (header->format == ImageFormat::kPng) {
        // A returned text is the reason for refusal and is passed on as it is; no text lets
        // decoding go on.
        if (std::optional<std::string> why = CheckPngInflation(bytes)) {
            SetError(error, *why);
            return std::nullopt;
        }
    }
    if (header->format == ImageFormat::kGif) {
        // SDL_image's GIF reader searches on past a frame it cannot use, by its own reading of
        // the file, and mishandles odd code sizes (it frees memory it does not own): untrusted
        // GIFs are not given to it.
        SetError(error, "GIF pictures are not read; use PNG, JPEG, BMP, WebP or QOI");
        return std::nullopt;
    }
    // The stream reads straight from the caller's bytes without copying them, so they must stay in
    // place until decoding is done.
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = in ? LoadAs(header->format, in) : nullptr;
    if (in) SDL_RWclose(in);
    if (!loaded) {
        SetError(error, std::string("not a readable image: ") + IMG_GetError());
        return std::nullopt;
    }
    // The surface is measured again because the earlier checks saw only what the header announced,
    // while the copy below relies on the size actually decoded.
    if (outside(loaded->w, loaded->h)) {
        SetError(error, sizeError(loaded->w, loaded->h));
        SDL_FreeSurface(loaded);
        return std::nullopt;
    }
    // Decoders return various layouts, such as palettes or 24-bit colour. After this there are
    // four bytes per pixel in the memory order R, G, B, A on either endianness.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        SetError(error, std::string("cannot convert the image: ") + SDL_GetError());
        return std::nullopt;
    }
    DecodedImage out;
    out.width = rgba->w;
    out.height = rgba->h;
    // Rows are copied one at a time because SDL may pad them. With width 3 a row holds 12 bytes;
    // if the pitch were 16, row 2 would be read from byte 32 and written to byte 24.
    const size_t row = static_cast<size_t>(out.width) * 4;
    out.rgba.resize(row * static_cast<size_t>(out.height));
    SDL_LockSurface(rgba);
    for (int y = 0; y < out.height; ++y)
        std::memcpy(
            out.rgba.data() + row * static_cast<size_t>(y),
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->pitch) * y,
            row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

DecodedImage ImageCodec::FitWithin(const DecodedImage& image, int maxSide) {
    const int longest = std::max(image.width, image.height);
    // Pictures are not enlarged. One that already fits, a limit of 0 or less, and a pixel buffer
    // that does not match the stated size all give back an unchanged copy.
    if (longest <= maxSide || maxSide <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
        return image;
    const double scale = static_cast<double>(maxSide) / longest;
    DecodedImage out;
    // Rounds to the nearest pixel but keeps at least one. For maxSide 100, 1000x500 becomes
    // 100x50, while 2000x3 has a scaled height of 0.15, which rounds to 0 and is raised to 1.
    out.width = std::max(1, static_cast<int>(image.width * scale + 0.5));
    out.height = std::max(1, static_cast<int>(image.height * scale + 0.5));
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    // SDL only reads the source pixels, although the surface type is not const.
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_RGBA32);
    // This surface writes directly into out.rgba, so the vector must not be resized while the
    // surface exists.
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(out.rgba.data(), out.width, out.height,
                                                         32, out.width * 4, SDL_PIXELFORMAT_RGBA32);
    const bool ok = from && to && SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0;
    // Neither surface owns its pixels, so freeing them leaves both vectors intact. SDL accepts
    // null here, which covers a failed creation.
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    return ok ? out : image;
}

bool ImageCodec::EncodePng(const DecodedImage& image, std::vector<std::uint8_t>& out,
                           std::string* error) {
    const size_t expected =
        static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
    // On this early return out keeps its old content; later failures to write the PNG leave it
    // empty.
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) {
        SetError(error, "no pixels to encode");
        return false;
    }
    // SDL only reads the pixels here, although the surface type is not const.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        SetError(error, std::string("cannot wrap the pixels: ") + SDL_GetError());
        return false;
    }
    out.clear();
    SDL_RWops* sink = VectorSink::Open(out);
    // The final 1 hands the stream over to SDL_image, which closes it, so it must not be closed
    // again here.
    const bool ok = sink && IMG_SavePNG_RW(surface, sink, 1) == 0;
    SDL_FreeSurface(surface);
    if (!ok) {
        SetError(error, std::string("cannot encode PNG: ") + IMG_GetError());
        // A failed write may have appended part of a file, which must not be taken for a picture.
        out.clear();
    }
    return ok;
}

}  // namespace lh
