/*
 * Feeds the image decoder small hand-built files and encoded pictures, and checks that it either
 * returns the right pixels' dimensions or refuses with the right reason. Refusals are matched by a
 * fragment of the error text, so a file turned down by the wrong check still fails its row. Limits
 * are tested from both sides: on each side's length, on the total pixel count and on how far PNG
 * data may inflate. One test also watches SDL's allocator to show that oversized pictures are
 * refused before memory is asked for. The last test reads headers alone, where those limits do not
 * apply.
 */
#include "engine/image/image_codec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/image/image_header.h"
#include "tests/engine/image/tiny_images.h"

namespace lh {
namespace {

using namespace test::tiny_images;

// Draws one flat colour and encodes it through SDL, as JPEG or else as BMP, so that the decoder
// gets files from a real encoder and not just hand-built ones.
Bytes FromSurface(int w, int h, bool jpeg) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB24);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 40, 120, 200));
    // The memory stream cannot grow its buffer, so it starts at 1 MiB, ample for the pictures of
    // at most 33x17 drawn here, and is cut to the written length afterwards.
    Bytes out(1 << 20);
    SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    EXPECT_EQ(jpeg ? IMG_SaveJPG_RW(s, rw, 0, 90) : SDL_SaveBMP_RW(s, rw, 0), 0) << SDL_GetError();
    // The write position is the file's length, and has to be read before the stream is closed.
    out.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

// SDL's allocator, watched: records the largest single request while a decode runs. Requests
// above what a picture at the size limit needs are refused outright, so a decoder that would try
// one fails here instead of taking the machine's memory.
struct AllocationWatch {
    // The saved functions and the record are static because SDL takes plain function pointers,
    // which can carry no object. Watches therefore share this state and must not overlap.
    static inline SDL_malloc_func realMalloc;
    static inline SDL_calloc_func realCalloc;
    static inline SDL_realloc_func realRealloc;
    static inline SDL_free_func realFree;
    static inline size_t largest = 0;
    // 4096 x 4096 pixels at 4 bytes each: 67108864 bytes, or 64 MiB.
    static constexpr size_t kLimitBytes =
        size_t(ImageCodec::kMaxSidePixels) * ImageCodec::kMaxSidePixels * 4;

    // Records the request before judging it, so that a refused one still shows up in largest.
    static bool Note(size_t bytes) {
        largest = std::max(largest, bytes);
        return bytes <= kLimitBytes;
    }
    AllocationWatch() {
        // The real functions must be fetched before the hooks go in, because the hooks call them
        // from the first request on.
        SDL_GetMemoryFunctions(&realMalloc, &realCalloc, &realRealloc, &realFree);
        largest = 0;
        SDL_SetMemoryFunctions(
            [](size_t n) { return Note(n) ? realMalloc(n) : nullptr; },
            [](size_t n, size_t size) { return Note(n * size) ? realCalloc(n, size) : nullptr; },
            [](void* p, size_t n) { return Note(n) ? realRealloc(p, n) : nullptr; },
            [](void* p) { realFree(p); });
    }
    // Blocks allocated during the watch came from the real functions underneath, so they can still
    // be freed after these are put back.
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
        // Keeps the rows honest: the huge size must come from what the header declares, not from a
        // large file.
        EXPECT_LT(c.bytes.size(), 100u);
        std::string error;
        std::optional<DecodedImage> image;
        {
            // The watch covers the decode alone and ends before the checks. The result is declared
            // outside so that it outlives this scope, and largest is static, so it can still be
            // read.
            AllocationWatch watch;
            image = ImageCodec::Decode(c.bytes, &error);
        }
        EXPECT_FALSE(image);
        EXPECT_NE(error.find(std::string(c.size) + " pixels is outside 1..4096"), std::string::npos)
            << error;
        // Only requests through SDL count here. A full 16384x100 picture at 4 bytes a pixel would
        // take 6553600 bytes, a hundred times this bound.
        EXPECT_LE(AllocationWatch::largest, 64u * 1024) << "bytes asked of the allocator at once";
    }
}

TEST(ImageCodec, PicturesWithinTheLimitDecodeInEveryFormatRead) {
    DecodedImage wide;
    wide.width = ImageCodec::kMaxSidePixels;
    wide.height = 2;
    // 4096 x 2 pixels at 4 bytes each give 32768 bytes: as wide as allowed, yet cheap to encode.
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
        {"QOI", TinyQoi(1, 1, true), 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto image = ImageCodec::Decode(c.bytes, &error);
        // Stops the test on failure, because the lines below dereference the optional.
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->width, c.w);
        EXPECT_EQ(image->height, c.h);
        // The result has four bytes a pixel whatever the source held: the 33x17 JPEG, made from a
        // surface without alpha, gives 2244.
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
    // An empty first frame, then a large one behind it: the decoder would skip to the second.
    Bytes emptyFrameFirst = TinyGif(1, 1, 256, 0);
    // The file's last byte is dropped so that the second frame can follow the first; the inserted
    // bytes bring an ending of their own.
    emptyFrameFirst.pop_back();
    emptyFrameFirst.insert(emptyFrameFirst.end(),
                           {0x2C, 0, 0, 0, 0, 0x88, 0x13, 0x88, 0x13, 0, 2, 2, 0x44, 1, 0, 0x3B});
    // Copied after the second frame went in. Its first frame then gets a height of 1, so it is no
    // longer empty and the refusal has to come from the code size.
    Bytes badCodeSize = emptyFrameFirst;
    badCodeSize[34] = 1;  // the first frame 256x1, its code size 13
    badCodeSize[37] = 13;
    Bytes zeroCodeSize = TinyGif(1, 1, 1, 1);
    zeroCodeSize[37] = 0;
    Bytes pnm;
    // SDL_image itself can load this format, so the refusal shows that the codec decides by its
    // own list of formats.
    Put(pnm, "P6\n1 1\n255\n");
    pnm.insert(pnm.end(), {1, 2, 3});
    const Bytes png = TinyPng(2, 2);
    struct Case {
        const char* name;
        Bytes bytes;
        const char* reason;
    };
    // A row's reason names the check expected to refuse it. The broken GIFs are refused for their
    // particular fault, and a well-formed one because GIF is not read at all.
    const Case cases[] = {
        {"empty", {}, "no image data"},
        {"PNG cut in its signature", Bytes(png.begin(), png.begin() + 12), "IHDR"},
        {"PNG with no pixels", TinyPng(0, 5), "0x5 pixels"},
        {"JPEG scan before its frame", sosFirst, "frame header"},
        {"JPEG cut short", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0x00}, "cut short"},
        {"JPEG with five components", fiveComponents, "5 colour components"},
        {"GIF without a frame", noFrame, "without a frame"},
        {"GIF with an empty frame before a large one", emptyFrameFirst, "empty frame"},
        {"GIF whose first frame has a code size beyond 8 bits", badCodeSize, "bad LZW code size"},
        {"GIF whose first frame has a code size of 0", zeroCodeSize, "bad LZW code size"},
        {"GIF within the limit: not read", TinyGif(1, 1, 1, 1), "GIF pictures are not read"},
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

TEST(ImageCodec, PicturesBeyondAFewMegapixelsOrInflatingPastTheirSizeAreRefused) {
    DecodedImage atCap;
    // 2048 x 2048 is 4194304 pixels, exactly the most a picture may have, so this one must still
    // decode.
    atCap.width = 2048;
    atCap.height = 2048;
    atCap.rgba.assign(size_t(atCap.width) * atCap.height * 4, 120);
    Bytes atCapPng;
    ASSERT_TRUE(ImageCodec::EncodePng(atCap, atCapPng, nullptr));
    // Exactly what its rows need (a filter byte and four bytes a pixel): not a bomb.
    const Bytes exact = InflationBombPng(2, 2, 2 * (1 + 2 * 4));
    struct Case {
        const char* name;
        Bytes bytes;
        const char* reason;  // nullptr: decodes
    };
    // The needed sizes follow the same sum: 1x1 takes 1 + 4 = 5 bytes, and 64x64 takes 64 * (1 +
    // 256) = 16448. 4096x4096 passes the limit on each side but has 16777216 pixels; 2049x2048 is
    // over the cap by a single column of 2048.
    const Case cases[] = {
        {"1x1 PNG whose data inflates to 8 MiB", InflationBombPng(1, 1, 8u << 20),
         "PNG whose data inflates past the 5 bytes its 1x1 picture needs"},
        {"64x64 PNG whose data inflates to 16 MiB", InflationBombPng(64, 64, 16u << 20),
         "inflates past the 16448 bytes its 64x64 picture needs"},
        {"PNG 4096x4096", TinyPng(4096, 4096),
         "PNG image of 4096x4096 pixels is more than the 4194304 pixels a picture may have"},
        {"JPEG 2049x2048", TinyJpeg(2049, 2048), "more than the 4194304 pixels"},
        {"PNG 2048x2048, at the cap", atCapPng, nullptr},
        {"PNG whose data is exactly its rows", exact, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto image = ImageCodec::Decode(c.bytes, &error);
        // A row without a reason has to decode, and skips the refusal checks below.
        if (!c.reason) {
            EXPECT_TRUE(image) << error;
            continue;
        }
        EXPECT_FALSE(image);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // The formats named to the reader are the ones read.
    std::string error;
    ImageCodec::Decode(Bytes{'<', 'h', 't', 'm', 'l', '>'}, &error);
    EXPECT_EQ(error.find("GIF"), std::string::npos) << error;
}

TEST(ImageHeader, ReadsTheDeclaredSizeOfEachFormat) {
    struct Case {
        const char* name;
        Bytes bytes;
        ImageFormat format;
        // Unsigned, because the lowest BMP height, INT32_MIN, has a magnitude of 2147483648, one
        // more than a signed 32-bit value can hold.
        std::uint32_t w, h;
    };
    // The GIF row takes the larger value for each side separately: width 100 from the screen (100
    // against 30), height 40 from the frame (20 against 40). A negative BMP height counts by its
    // magnitude, so -9 reads as 9.
    const Case cases[] = {
        {"PNG", TinyPng(640, 480), ImageFormat::kPng, 640, 480},
        {"JPEG", TinyJpeg(300, 200), ImageFormat::kJpeg, 300, 200},
        {"GIF: the larger of screen and frame", TinyGif(100, 20, 30, 40), ImageFormat::kGif, 100,
         40},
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
