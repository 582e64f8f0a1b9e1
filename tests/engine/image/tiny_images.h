#pragma once
// Image files of a few dozen bytes built byte by byte, each declaring whatever size a test asks
// for: the hostile "tiny file, gigantic picture" downloads, and small valid pictures.
#include <cstdint>
#include <string>
#include <vector>

#include <zlib.h>

namespace lh::test::tiny_images {

using Bytes = std::vector<std::uint8_t>;

inline void Put(Bytes& b, const std::string& s) { b.insert(b.end(), s.begin(), s.end()); }
inline void Le16(Bytes& b, std::uint32_t v) {
    b.insert(b.end(), {std::uint8_t(v), std::uint8_t(v >> 8)});
}
inline void Le32(Bytes& b, std::uint32_t v) {
    Le16(b, v & 0xFFFF);
    Le16(b, v >> 16);
}
inline void Be16(Bytes& b, std::uint32_t v) {
    b.insert(b.end(), {std::uint8_t(v >> 8), std::uint8_t(v)});
}
inline void Be32(Bytes& b, std::uint32_t v) {
    Be16(b, v >> 16);
    Be16(b, v & 0xFFFF);
}

inline std::uint32_t Crc32(const std::uint8_t* p, size_t n) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return ~c;
}

inline void PngChunk(Bytes& b, const std::string& type, const Bytes& data) {
    Be32(b, static_cast<std::uint32_t>(data.size()));
    const size_t start = b.size();
    Put(b, type);
    b.insert(b.end(), data.begin(), data.end());
    Be32(b, Crc32(b.data() + start, b.size() - start));
}

// A well-formed PNG head (valid CRCs) declaring w x h RGBA pixels, with a token of image data.
inline Bytes TinyPng(std::uint32_t w, std::uint32_t h) {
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

// A valid w x h RGBA PNG whose picture data inflates to `inflatedBytes` of zeros, far more than
// the picture's rows need: megabytes of work hidden in a small file.
inline Bytes InflationBombPng(std::uint32_t w, std::uint32_t h, std::size_t inflatedBytes) {
    Bytes b{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    Be32(ihdr, w);
    Be32(ihdr, h);
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    PngChunk(b, "IHDR", ihdr);
    const Bytes zeros(inflatedBytes, 0);
    uLongf size = compressBound(static_cast<uLong>(zeros.size()));
    Bytes idat(size);
    compress2(idat.data(), &size, zeros.data(), static_cast<uLong>(zeros.size()), 9);
    idat.resize(size);
    PngChunk(b, "IDAT", idat);
    PngChunk(b, "IEND", {});
    return b;
}

// The classic 43-byte 1x1 GIF with its logical screen and its frame resized.
inline Bytes TinyGif(std::uint32_t screenW, std::uint32_t screenH, std::uint32_t frameW,
                     std::uint32_t frameH) {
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
inline Bytes TinyJpeg(std::uint32_t w, std::uint32_t h) {
    Bytes b{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
    b.insert(b.end(), {0xFF, 0xC0, 0x00, 0x11, 0x08});
    Be16(b, h);
    Be16(b, w);
    b.insert(b.end(), {3, 1, 0x22, 0, 2, 0x11, 0, 3, 0x11, 0});
    b.insert(b.end(), {0xFF, 0xD9});
    return b;
}

inline Bytes TinyBmp(std::int32_t w, std::int32_t h) {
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

inline Bytes TinyOs2Bmp(std::uint32_t w, std::uint32_t h) {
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

inline Bytes TinyWebpCanvas(std::uint32_t w, std::uint32_t h) {
    Bytes b;
    Put(b, "RIFF");
    Le32(b, 22);
    Put(b, "WEBPVP8X");
    Le32(b, 10);
    Le32(b, 0);
    b.insert(b.end(),
             {std::uint8_t(w - 1), std::uint8_t((w - 1) >> 8), std::uint8_t((w - 1) >> 16)});
    b.insert(b.end(),
             {std::uint8_t(h - 1), std::uint8_t((h - 1) >> 8), std::uint8_t((h - 1) >> 16)});
    return b;
}

inline Bytes TinyWebpLossless(std::uint32_t w, std::uint32_t h) {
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
inline Bytes TinyQoi(std::uint32_t w, std::uint32_t h, bool withPixel) {
    Bytes b;
    Put(b, "qoif");
    Be32(b, w);
    Be32(b, h);
    b.insert(b.end(), {4, 0});
    if (withPixel) b.insert(b.end(), {0xFE, 200, 100, 50});
    b.insert(b.end(), {0, 0, 0, 0, 0, 0, 0, 1});
    return b;
}

}  // namespace lh::test::tiny_images
