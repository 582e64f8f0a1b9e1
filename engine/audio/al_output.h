#pragma once
// The OpenAL side of the mixer: the device (a sound card, or a loopback that renders on
// request), one source per voice, the clips' buffers, and the room reverb on two EFX slots
// that crossfade when the listener changes rooms. Plain OpenAL 1.1 with the EFX, ALC_SOFT_HRTF
// and ALC_SOFT_loopback extensions, each used only when the device has it.
#include <string>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/audio/room_acoustics.h"
#include "engine/math/math.h"

namespace lh {

class AlOutput {
public:
    struct Config {
        int voices = 32;
        int rate = 48000;
        bool loopback = false;  // render on request instead of a sound card
        bool headphones = false;
    };
    // What a voice sounds like this frame. Positions are world metres (left-handed).
    struct VoiceMix {
        bool placed = false;
        Vec3 position{0};
        float gain = 1;    // own volume × master × doors
        float gainHF = 1;  // of the highs, after doors (a low-pass; needs EFX)
        float referenceDistance = 1, maxDistance = 20, rolloff = 1;
        bool operator==(const VoiceMix&) const = default;
    };

    AlOutput() = default;
    AlOutput(const AlOutput&) = delete;
    AlOutput& operator=(const AlOutput&) = delete;
    ~AlOutput() { Close(); }

    // Opens the device; false with a reason means silent.
    bool Open(const Config& config, std::string* why);
    void Close();
    bool open() const { return context_ != nullptr; }
    bool efx() const { return efx_; }
    bool loopback() const { return config_.loopback; }

    // A buffer holding `clip`; 0 when it cannot be made.
    unsigned MakeBuffer(const Clip& clip);
    void DeleteBuffer(unsigned buffer);

    // Starts voice `index` playing `buffer` (paused: left ready for Resume).
    void Start(int index, unsigned buffer, bool loop, const VoiceMix& mix, bool paused);
    void Update(int index, const VoiceMix& mix);
    // Stops the voice and lets go of its buffer.
    void Stop(int index);
    void PauseAll();
    // Plays again every voice that was paused, and those in `ready` that never started.
    void ResumeAll(const std::vector<int>& ready);

    void SetListener(Vec3 position, Quat rotation);
    // The room the listener is in now (nullptr: none, dry); crossfades over `fadeSeconds`.
    void SetRoom(const Reverb* reverb, float fadeSeconds);
    // Advances the room crossfade.
    void Step(float dtSeconds);
    void SetHeadphones(bool on);

    // Renders `frames` stereo frames of float samples (loopback only).
    void Render(float* interleaved, int frames);

private:
    void LoadEfx();
    void MakeRoomSlots();
    void ApplySends(int index, bool placed);
    void WriteReverb(unsigned effect, const Reverb& r);

    Config config_;
    void* device_ = nullptr;   // ALCdevice*
    void* context_ = nullptr;  // ALCcontext*
    bool efx_ = false;
    bool hrtfExtension_ = false;
    std::vector<unsigned> sources_;
    std::vector<unsigned> filters_;  // one low-pass per voice (EFX)
    unsigned slots_[2] = {0, 0};
    unsigned effects_[2] = {0, 0};
    float slotGain_[2] = {0, 0};
    float slotTarget_[2] = {0, 0};
    float fadeSeconds_ = 0.4f;
    int activeSlot_ = 0;
    const Reverb* room_ = nullptr;
};

}  // namespace lh
