/*
 * Checks the encoder's header and samples byte by byte, then uses the encoder as the measure for
 * the saver. The first test reads fields back through two little-endian readers of its own, so a
 * mistake in the encoder's byte order cannot hide behind shared code. The second needs only that
 * the saved file equals the encoded bytes and that a failed save names its path.
 */
#include "engine/audio/wav_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace lh {
namespace {

// The top byte is widened before its shift: as a promoted int, 0x80 or more shifted by 24 would
// not fit. Callers must have four bytes from at onward.
uint32_t Read32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24);
}

uint16_t Read16(const std::vector<uint8_t>& b, size_t at) { return b[at] | (b[at + 1] << 8); }

TEST(WavWriter, EncodesMono16BitPcmLittleEndian) {
    Clip clip;
    clip.id = "t";
    clip.rate = 22050;
    clip.samples = {0, 1, -1, 32767, -32768};
    const std::vector<uint8_t> b = WavWriter::Encode(clip);
    ASSERT_EQ(b.size(), 44u + 10u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    // The size field leaves out the first 8 bytes: 54 - 8 = 46.
    EXPECT_EQ(Read32(b, 4), b.size() - 8);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(Read16(b, 20), 1);  // PCM
    EXPECT_EQ(Read16(b, 22), 1);  // mono
    EXPECT_EQ(Read32(b, 24), 22050u);
    EXPECT_EQ(Read32(b, 28), 44100u);  // bytes per second
    EXPECT_EQ(Read16(b, 32), 2);       // block align
    EXPECT_EQ(Read16(b, 34), 16);
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    EXPECT_EQ(Read32(b, 40), 10u);
    const int16_t expected[] = {0, 1, -1, 32767, -32768};
    // The cast restores the sign: 0xFFFF reads as 65535 and becomes -1.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(static_cast<int16_t>(Read16(b, 44 + 2 * i)), expected[i]);
}

TEST(WavWriter, SaveWritesTheFileOrSaysWhyNot) {
    Clip clip;
    clip.id = "t";
    clip.rate = 22050;
    clip.samples = {5, -5};
    const std::string path = ::testing::TempDir() + "wav_writer_test.wav";
    std::string error;
    ASSERT_TRUE(WavWriter::Save(clip, path, &error)) << error;
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes, WavWriter::Encode(clip));
    std::remove(path.c_str());

    EXPECT_FALSE(WavWriter::Save(clip, "/nonexistent-dir/x.wav", &error));
    EXPECT_NE(error.find("/nonexistent-dir/x.wav"), std::string::npos);
}

}  // namespace
}  // namespace lh
