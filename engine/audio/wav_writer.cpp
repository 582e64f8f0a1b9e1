/*
 * Builds 16-bit PCM WAV files in two ways that share PutHeader and the low-byte-first writers.
 * WavWriter encodes a whole mono clip in memory, where the sizes are known up front, and saves it
 * in one write. WavStream opens with a header that claims zero data bytes, appends blocks while
 * counting their bytes, and rewrites the header in Close. A failed write is remembered in failed_,
 * which stops later writes and makes Close return false.
 */
#include "engine/audio/wav_writer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace lh {

namespace {

constexpr uint16_t kPcmFormat = 1;
constexpr uint16_t kChannels = 1;
constexpr uint16_t kBitsPerSample = 16;
// RIFF tag and size 8, WAVE 4, fmt chunk 24, data tag and size 8: PutHeader must emit exactly this
// many.
constexpr uint32_t kHeaderBytes = 44;

void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xff));
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

void PutHeader(std::vector<uint8_t>& out, uint16_t channels, uint32_t rate, uint32_t dataBytes) {
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 200 data bytes give 44 - 8 + 200 = 236.
    Put32(out, kHeaderBytes - 8 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, kPcmFormat);
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, rate * channels * kBitsPerSample / 8);
    Put16(out, static_cast<uint16_t>(channels * kBitsPerSample / 8));
    Put16(out, kBitsPerSample);
    PutTag(out, "data");
    Put32(out, dataBytes);
}

}  // namespace

std::vector<uint8_t> WavWriter::Encode(const Clip& clip) {
    const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * sizeof(int16_t));
    const uint32_t rate = static_cast<uint32_t>(clip.rate > 0 ? clip.rate : 0);
    std::vector<uint8_t> out;
    out.reserve(kHeaderBytes + dataBytes);
    PutHeader(out, kChannels, rate, dataBytes);
    // WAV is little-endian whatever the host is.
    for (int16_t s : clip.samples) Put16(out, static_cast<uint16_t>(s));
    return out;
}

bool WavWriter::Save(const Clip& clip, const std::string& path, std::string* error) {
    const std::vector<uint8_t> bytes = Encode(clip);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        if (error) *error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    const bool wrote = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Buffered bytes may reach the disk only in fclose, so its result counts too; it runs even
    // after a short write.
    const bool closed = std::fclose(f) == 0;
    if (!wrote || !closed) {
        if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool WavStream::Open(const std::string& path, int channels, int rate, std::string* error) {
    Close();
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        if (error) *error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    path_ = path;
    channels_ = static_cast<uint16_t>(channels);
    rate_ = static_cast<uint32_t>(rate);
    dataBytes_ = 0;
    failed_ = false;
    // The sizes are written again when the stream closes.
    std::vector<uint8_t> header;
    PutHeader(header, channels_, rate_, 0);
    // Open still returns true when this write fails; Close reports it.
    failed_ = std::fwrite(header.data(), 1, header.size(), file_) != header.size();
    return true;
}

void WavStream::Write(const float* interleaved, size_t frames) {
    if (!file_ || failed_) return;
    std::vector<uint8_t> bytes;
    bytes.reserve(frames * channels_ * 2);
    for (size_t i = 0; i < frames * channels_; ++i) {
        // Full scale maps to 32767 either way, so -32768 is not produced; 0.5 gives 16383.5, which
        // lround takes to 16384.
        const float x = std::clamp(interleaved[i], -1.0f, 1.0f) * 32767.0f;
        Put16(bytes, static_cast<uint16_t>(static_cast<int16_t>(std::lround(x))));
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        failed_ = true;
        return;
    }
    dataBytes_ += static_cast<uint32_t>(bytes.size());
}

bool WavStream::Close(std::string* error) {
    if (!file_) return true;
    bool ok = !failed_;
    std::vector<uint8_t> header;
    PutHeader(header, channels_, rate_, dataBytes_);
    // The final header is as long as the first one, so it replaces just that and leaves the
    // samples alone.
    ok = ok && std::fseek(file_, 0, SEEK_SET) == 0 &&
         std::fwrite(header.data(), 1, header.size(), file_) == header.size();
    // fclose stands first in the condition so that the file is closed even when ok is already
    // false.
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    if (!ok && error) *error = "cannot write " + path_ + ": " + std::strerror(errno);
    return ok;
}

}  // namespace lh
