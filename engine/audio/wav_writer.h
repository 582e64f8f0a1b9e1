#pragma once
// RIFF/WAVE encoding: 16-bit PCM. A clip (mono) for the sound dump tool, so a person can
// listen to the bank; a stream of rendered output (--audio-out) written as it is mixed.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/audio/clip.h"

namespace lh {

class WavWriter {
public:
    // The whole file, header and samples, in memory.
    static std::vector<uint8_t> Encode(const Clip& clip);
    // Writes the file at `path`; false with a reason in `error` when it cannot.
    static bool Save(const Clip& clip, const std::string& path, std::string* error);
};

// A WAV file written a block at a time; its sizes are filled in when it closes.
class WavStream {
public:
    WavStream() = default;
    WavStream(const WavStream&) = delete;
    WavStream& operator=(const WavStream&) = delete;
    ~WavStream() { Close(); }

    bool Open(const std::string& path, int channels, int rate, std::string* error);
    bool open() const { return file_ != nullptr; }
    // Appends `frames` frames of interleaved samples in [-1, 1] (clamped).
    void Write(const float* interleaved, size_t frames);
    // Finishes the file; false with a reason when any write failed.
    bool Close(std::string* error = nullptr);

private:
    std::FILE* file_ = nullptr;
    std::string path_;
    uint16_t channels_ = 2;
    uint32_t rate_ = 0;
    uint32_t dataBytes_ = 0;
    bool failed_ = false;
};

}  // namespace lh
