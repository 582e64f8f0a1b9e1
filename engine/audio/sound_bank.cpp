#include "engine/audio/sound_bank.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/audio/dsp.h"
#include "engine/audio/horror_sounds.h"
#include "engine/audio/house_sounds.h"
#include "engine/audio/voice_sounds.h"

namespace lh {

namespace {

constexpr float kEdgeFadeSeconds = 0.003f;  // removes steps at a clip's start and end
constexpr float kSilenceFloor = 1e-4f;      // trailing samples quieter than this are cut

using Recipe = std::function<dsp::Buffer(float rate)>;

// Peaks are set per clip so the mix is balanced without runtime gain: handling sounds and
// footsteps sit below voices, and the jump scare is the loudest thing in the game.
struct Entry {
    std::string id;
    float peak;  // linear, of full scale
    Recipe recipe;
};

std::vector<Entry> Recipes() {
    std::vector<Entry> entries = {
        {"PickingItem", 0.6f, HouseSounds::PickingItem},
        {"DoorOPEN", 0.85f, HouseSounds::DoorOpen},
        {"DoorCLOSE", 0.8f, HouseSounds::DoorClose},
        {"FartAfterEat", 0.8f, HouseSounds::Fart},
        {"BabyCallMommy", 0.85f, VoiceSounds::BabyCallMommy},
        {"BabyIsCrying", 0.85f, VoiceSounds::BabyCrying},
        {"superNatural", 0.7f, HorrorSounds::SuperNatural},
        {"babyLaauughing", 0.85f, VoiceSounds::BabyLaughing},
        {"HorrorAlerted", 0.9f, HorrorSounds::HorrorAlerted},
        {"scarySurprise", 0.97f, HorrorSounds::ScarySurprise},
        {"laserbeaam", 0.8f, HorrorSounds::Laser},
    };
    for (int v = 0; v < SoundBank::kFootstepCount; ++v)
        entries.push_back({SoundBank::FootstepId(v), 0.5f,
                           [v](float rate) { return HouseSounds::Footstep(rate, v); }});
    return entries;
}

Clip Finish(std::string id, dsp::Buffer buffer, float peak) {
    dsp::RemoveDc(buffer);
    // Decays are exponential; cut the inaudible tail rather than keep zeros around.
    size_t end = buffer.size();
    float biggest = 0;
    for (float s : buffer) biggest = std::max(biggest, std::fabs(s));
    while (end > 0 && std::fabs(buffer[end - 1]) < kSilenceFloor * biggest) --end;
    buffer.resize(end);
    dsp::FadeEdges(buffer, SoundBank::kSampleRate, kEdgeFadeSeconds);
    dsp::Normalize(buffer, peak);
    Clip clip;
    clip.id = std::move(id);
    clip.rate = SoundBank::kSampleRate;
    clip.samples.resize(buffer.size());
    for (size_t i = 0; i < buffer.size(); ++i) {
        const float x = std::clamp(buffer[i], -1.0f, 1.0f) * 32767.0f;
        clip.samples[i] = static_cast<int16_t>(x + (x >= 0 ? 0.5f : -0.5f));
    }
    return clip;
}

}  // namespace

SoundBank::SoundBank() {
    for (Entry& e : Recipes())
        clips_.push_back(Finish(std::move(e.id), e.recipe(kSampleRate), e.peak));
}

const Clip* SoundBank::Find(std::string_view id) const {
    for (const Clip& c : clips_)
        if (c.id == id) return &c;
    return nullptr;
}

std::vector<std::string> SoundBank::ids() const {
    std::vector<std::string> out;
    out.reserve(clips_.size());
    for (const Clip& c : clips_) out.push_back(c.id);
    return out;
}

std::string SoundBank::FootstepId(int variant) {
    const int v = ((variant % kFootstepCount) + kFootstepCount) % kFootstepCount;
    return "footstep" + std::to_string(v);
}

}  // namespace lh
