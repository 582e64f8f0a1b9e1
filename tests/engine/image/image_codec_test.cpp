#include "engine/image/image_codec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/image/image_header.h"

namespace lh {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Put(Bytes& b, const std::string& s) { b.insert(b.end(), s.begin(), s.end()); }
void Le16(Bytes& b, std::uint32_t v) { b.insert(b.end(), {std::uint8_t(v), std::uint8_t(v >> 8)}); }
void Le32(Bytes& b, std::uint32_t v) {
    Le16(b, v & 0xFFFF);
    Le16(b, v >> 16);
}
void Be16(Bytes& b, std::uint32_t v) { b.insert(b.end(), {std::uint8_t(v >> 8), std::uint8_t(v)}); }
void Be32(Bytes& b, std::uint32_t v) {
    Be16(b, v >> 16);
    Be16(b, v & 0xFFFF);
}

std::uint32_t Crc32(const std::uint8_t* p, size_t n) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return ~c;
}

void PngChunk(Bytes& b, const std::string& type, const Bytes& data) {
    Be32(b, static_cast<std::uint32_t>(data.size()));
    const size_t start = b.size();
    Put(b, type);
    b.insert(b.end(), data.begin(), data.end());
    Be32(b, Crc32(b.data() + start, b.size() - start));
}

// A well-formed PNG head (valid CRCs) declaring w x h RGBA pixels, with a token of image data.
Bytes TinyPng(std::uint32_t w, std::uint32_t h) {
    Bytes b{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    Be32(ihdr, w);
    Be32(ihdr, h);
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    PngChunk(b, "IHDR", ihdr);
    PngChunk(b, "IDAT", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
    PngChunk(b, "IEND", {});
    return b;
}

// The classic 43-byte 1x1 GIF with its logical screen and its frame resized.
Bytes TinyGif(std::uint32_t screenW, std::uint32_t screenH, std::uint32_t frameW, std::uint32_t frameH) {
    Bytes b;
    Put(b, "GIF89a");
    Le16(b, screenW);
    Le16(b, screenH);
    b.insert(b.end(), {0x80, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00});
    b.insert(b.end(), {0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00});
    b.insert(b.end(), {0x2C, 0x00, 0x00, 0x00, 0x00});
    Le16(b, frameW);
    Le16(b, frameH);
    b.insert(b.end(), {0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B});
    return b;
}

// A JPEG head: JFIF segment, then a baseline frame header for w x h with three components.
Bytes TinyJpeg(std::uint32_t w, std::uint32_t h) {
    Bytes b{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
    b.insert(b.end(), {0xFF, 0xC0, 0x00, 0x11, 0x08});
    Be16(b, h);
    Be16(b, w);
    b.insert(b.end(), {3, 1, 0x22, 0, 2, 0x11, 0, 3, 0x11, 0});
    b.insert(b.end(), {0xFF, 0xD9});
    return b;
}

Bytes TinyBmp(std::int32_t w, std::int32_t h) {
    Bytes b;
    Put(b, "BM");
    Le32(b, 58);
    Le32(b, 0);
    Le32(b, 54);
    Le32(b, 40);
    Le32(b, static_cast<std::uint32_t>(w));
    Le32(b, static_cast<std::uint32_t>(h));
    Le16(b, 1);
    Le16(b, 24);
    for (int i = 0; i < 6; ++i) Le32(b, 0);
    Le32(b, 0);
    return b;
}

Bytes TinyOs2Bmp(std::uint32_t w, std::uint32_t h) {
    Bytes b;
    Put(b, "BM");
    Le32(b, 30);
    Le32(b, 0);
    Le32(b, 26);
    Le32(b, 12);
    Le16(b, w);
    Le16(b, h);
    Le16(b, 1);
    Le16(b, 24);
    Le32(b, 0);
    return b;
}

Bytes TinyWebpCanvas(std::uint32_t w, std::uint32_t h) {
    Bytes b;
    Put(b, "RIFF");
    Le32(b, 22);
    Put(b, "WEBPVP8X");
    Le32(b, 10);
    Le32(b, 0);
    b.insert(b.end(), {std::uint8_t(w - 1), std::uint8_t((w - 1) >> 8), std::uint8_t((w - 1) >> 16)});
    b.insert(b.end(), {std::uint8_t(h - 1), std::uint8_t((h - 1) >> 8), std::uint8_t((h - 1) >> 16)});
    return b;
}

Bytes TinyWebpLossless(std::uint32_t w, std::uint32_t h) {
    Bytes b;
    Put(b, "RIFF");
    Le32(b, 18);
    Put(b, "WEBPVP8L");
    Le32(b, 5);
    b.push_back(0x2F);
    Le32(b, ((w - 1) & 0x3FFF) | ((h - 1) & 0x3FFF) << 14);
    b.push_back(0);
    return b;
}

// A QOI file of w x h; with pixels, a 1x1 picture of one colour.
Bytes TinyQoi(std::uint32_t w, std::uint32_t h, bool withPixel) {
    Bytes b;
    Put(b, "qoif");
    Be32(b, w);
    Be32(b, h);
    b.insert(b.end(), {4, 0});
    if (withPixel) b.insert(b.end(), {0xFE, 200, 100, 50});
    b.insert(b.end(), {0, 0, 0, 0, 0, 0, 0, 1});
    return b;
}

Bytes FromSurface(int w, int h, bool jpeg) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB24);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 40, 120, 200));
    Bytes out(1 << 20);
    SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    EXPECT_EQ(jpeg ? IMG_SaveJPG_RW(s, rw, 0, 90) : SDL_SaveBMP_RW(s, rw, 0), 0) << SDL_GetError();
    out.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

// SDL's allocator, watched: records the largest single request while a decode runs. Requests
// above what a picture at the size limit needs are refused outright, so a decoder that would try
// one fails here instead of taking the machine's memory.
struct AllocationWatch {
    static inline SDL_malloc_func realMalloc;
    static inline SDL_calloc_func realCalloc;
    static inline SDL_realloc_func realRealloc;
    static inline SDL_free_func realFree;
    static inline size_t largest = 0;
    static constexpr size_t kLimitBytes =
        size_t(ImageCodec::kMaxSidePixels) * ImageCodec::kMaxSidePixels * 4;

    static bool Note(size_t bytes) {
        largest = std::max(largest, bytes);
        return bytes <= kLimitBytes;
    }
    AllocationWatch() {
        SDL_GetMemoryFunctions(&realMalloc, &realCalloc, &realRealloc, &realFree);
        largest = 0;
        SDL_SetMemoryFunctions(
            [](size_t n) { return Note(n) ? realMalloc(n) : nullptr; },
            [](size_t n, size_t size) { return Note(n * size) ? realCalloc(n, size) : nullptr; },
            [](void* p, size_t n) { return Note(n) ? realRealloc(p, n) : nullptr; },
            [](void* p) { realFree(p); });
    }
    ~AllocationWatch() { SDL_SetMemoryFunctions(realMalloc, realCalloc, realRealloc, realFree); }
};

TEST(ImageCodec, TinyFilesDeclaringHugePicturesAreRefusedBeforeDecoding) {
    struct Case {
        const char* name;
        Bytes bytes;
        const char* size;
    };
    const Case cases[] = {
        {"PNG 16000x16000", TinyPng(16000, 16000), "16000x16000"},
        {"PNG 100000x100000", TinyPng(100000, 100000), "100000x100000"},
        {"PNG one pixel too wide", TinyPng(4097, 1), "4097x1"},
        {"GIF screen 33798x52137", TinyGif(33798, 52137, 1, 1), "33798x52137"},
        {"GIF frame larger than its 1x1 screen", TinyGif(1, 1, 33798, 52137), "33798x52137"},
        {"JPEG 30000x30000", TinyJpeg(30000, 30000), "30000x30000"},
        {"BMP 20000x20000 rows from the top", TinyBmp(20000, -20000), "20000x20000"},
        {"BMP with the old header", TinyOs2Bmp(5000, 5000), "5000x5000"},
        {"WebP canvas 16384x16384", TinyWebpCanvas(16384, 16384), "16384x16384"},
        {"WebP lossless 16384x100", TinyWebpLossless(16384, 100), "16384x100"},
        {"QOI 100000x100000", TinyQoi(100000, 100000, false), "100000x100000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_LT(c.bytes.size(), 100u);
        std::string error;
        std::optional<DecodedImage> image;
        {
            AllocationWatch watch;
            image = ImageCodec::Decode(c.bytes, &error);
        }
        EXPECT_FALSE(image);
        EXPECT_NE(error.find(std::string(c.size) + " pixels is outside 1..4096"), std::string::npos) << error;
        EXPECT_LE(AllocationWatch::largest, 64u * 1024) << "bytes asked of the allocator at once";
    }
}

TEST(ImageCodec, PicturesWithinTheLimitDecodeInEveryFormatRead) {
    DecodedImage wide;
    wide.width = ImageCodec::kMaxSidePixels;
    wide.height = 2;
    wide.rgba.assign(size_t(wide.width) * 2 * 4, 90);
    Bytes widePng;
    ASSERT_TRUE(ImageCodec::EncodePng(wide, widePng, nullptr));
    struct Case {
        const char* name;
        Bytes bytes;
        int w, h;
    };
    const Case cases[] = {
        {"PNG at the width limit", widePng, 4096, 2},
        {"JPEG", FromSurface(33, 17, true), 33, 17},
        {"BMP", FromSurface(5, 3, false), 5, 3},
        {"GIF", TinyGif(1, 1, 1, 1), 1, 1},
        {"QOI", TinyQoi(1, 1, true), 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto image = ImageCodec::Decode(c.bytes, &error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->width, c.w);
        EXPECT_EQ(image->height, c.h);
        EXPECT_EQ(image->rgba.size(), size_t(c.w) * c.h * 4);
    }
}

TEST(ImageCodec, MalformedOrUnknownFilesAreRefusedWithAReason) {
    Bytes sosFirst{0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x08, 1, 1, 0, 0, 0x3F, 0};
    Bytes fiveComponents = TinyJpeg(8, 8);
    fiveComponents[29] = 5;
    Bytes noFrame = TinyGif(1, 1, 1, 1);
    noFrame.resize(27);
    noFrame.push_back(0x3B);
    Bytes pnm;
    Put(pnm, "P6\n1 1\n255\n");
    pnm.insert(pnm.end(), {1, 2, 3});
    const Bytes png = TinyPng(2, 2);
    struct Case {
        const char* name;
        Bytes bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", {}, "no image data"},
        {"PNG cut in its signature", Bytes(png.begin(), png.begin() + 12), "IHDR"},
        {"PNG with no pixels", TinyPng(0, 5), "0x5 pixels"},
        {"JPEG scan before its frame", sosFirst, "frame header"},
        {"JPEG cut short", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0x00}, "cut short"},
        {"JPEG with five components", fiveComponents, "5 colour components"},
        {"GIF without a frame", noFrame, "without a frame"},
        {"BMP with a negative width", TinyBmp(-4, 4), "no pixels"},
        {"PNM, a format we do not read", pnm, "not an image in a format we read"},
        {"text", Bytes{'<', 'h', 't', 'm', 'l', '>'}, "not an image in a format we read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(ImageCodec::Decode(c.bytes, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(ImageHeader, ReadsTheDeclaredSizeOfEachFormat) {
    struct Case {
        const char* name;
        Bytes bytes;
        ImageFormat format;
        std::uint32_t w, h;
    };
    const Case cases[] = {
        {"PNG", TinyPng(640, 480), ImageFormat::kPng, 640, 480},
        {"JPEG", TinyJpeg(300, 200), ImageFormat::kJpeg, 300, 200},
        {"GIF: the larger of screen and frame", TinyGif(100, 20, 30, 40), ImageFormat::kGif, 100, 40},
        {"BMP rows from the bottom", TinyBmp(7, 9), ImageFormat::kBmp, 7, 9},
        {"BMP rows from the top", TinyBmp(7, -9), ImageFormat::kBmp, 7, 9},
        {"BMP with the lowest height", TinyBmp(7, INT32_MIN), ImageFormat::kBmp, 7, 2147483648u},
        {"WebP canvas", TinyWebpCanvas(512, 256), ImageFormat::kWebp, 512, 256},
        {"WebP lossless", TinyWebpLossless(3, 4), ImageFormat::kWebp, 3, 4},
        {"QOI", TinyQoi(12, 34, false), ImageFormat::kQoi, 12, 34},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto header = ImageHeader::Read(c.bytes, &error);
        ASSERT_TRUE(header) << error;
        EXPECT_EQ(header->format, c.format);
        EXPECT_EQ(header->width, c.w);
        EXPECT_EQ(header->height, c.h);
    }
}

}  // namespace
}  // namespace lh
