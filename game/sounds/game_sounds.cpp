#include "game/sounds/game_sounds.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/audio/audio.h"
#include "engine/audio/dsp.h"
#include "game/sounds/ambience_sounds.h"
#include "game/sounds/horror_sounds.h"
#include "game/sounds/house_sounds.h"
#include "game/sounds/sound_ids.h"
#include "game/sounds/voice_sounds.h"

namespace lh {

namespace {

constexpr float kEdgeFadeSeconds = 0.003f;  // removes steps at a clip's start and end
constexpr float kSilenceFloor = 1e-4f;      // trailing samples quieter than this are cut

using Recipe = std::function<dsp::Buffer(float rate)>;

// How far a clip carries, metres (see Clip): the baby's crying and the stingers fill the house,
// a door is heard from the next room, a switch or a footstep only close by.
struct Reach {
    float reference, maximum, rolloff;
};
constexpr Reach kHandReach{0.4f, 6.0f, 1.5f};
constexpr Reach kDoorReach{1.0f, 14.0f, 1.0f};
constexpr Reach kStepReach{0.8f, 8.0f, 1.2f};
constexpr Reach kVoiceReach{1.0f, 25.0f, 1.0f};
constexpr Reach kStingReach{3.0f, 30.0f, 0.5f};
constexpr Reach kBedReach{0.6f, 9.0f, 1.4f};

// Peaks are set per clip so the mix is balanced without runtime gain: handling sounds and
// footsteps sit below voices, the ambience beds well below everything, and the jump scare is
// the loudest thing in the game.
struct Entry {
    std::string_view id;
    float peak;  // linear, of full scale
    Reach reach;
    Recipe recipe;
    bool loop = false;  // plays until stopped
    bool bed = false;   // an ambience bed: made to loop at its full length, never trimmed
};

std::vector<Entry> Recipes() {
    using namespace sounds;
    std::vector<Entry> entries = {
        {kPickingItem, 0.6f, kHandReach, HouseSounds::PickingItem},
        {kDoorOpen, 0.85f, kDoorReach, HouseSounds::DoorOpen},
        {kDoorClose, 0.8f, kDoorReach, HouseSounds::DoorClose},
        {kFartAfterEat, 0.8f, kHandReach, HouseSounds::Fart},
        {kBabyCallMommy, 0.85f, kVoiceReach, VoiceSounds::BabyCallMommy},
        // The baby cries until the story stops it (or the scene ends), so the player can follow the
        // crying to wherever the baby is.
        {kBabyIsCrying, 0.85f, kVoiceReach, VoiceSounds::BabyCrying, true},
        {kSuperNatural, 0.7f, kStingReach, HorrorSounds::SuperNatural},
        {kBabyLaughing, 0.85f, kVoiceReach, VoiceSounds::BabyLaughing},
        {kHorrorAlerted, 0.9f, kStingReach, HorrorSounds::HorrorAlerted},
        {kScarySurprise, 0.97f, kStingReach, HorrorSounds::ScarySurprise},
        {kLaserBeam, 0.8f, kStingReach, HorrorSounds::Laser},
        {kFridgeHum, 0.16f, kBedReach, AmbienceSounds::FridgeHum, true, true},
        {kClockTick, 0.12f, kBedReach, AmbienceSounds::ClockTick, true, true},
        {kWindAtWindows, 0.12f, kBedReach, AmbienceSounds::Wind, true, true},
        {kTvMurmur, 0.16f, kBedReach, AmbienceSounds::TvMurmur, true, true},
        {kRedLightBed, 0.2f, kStingReach, AmbienceSounds::RedLightDrone, true, true},
    };
    for (int v = 0; v < kFootstepCount; ++v)
        entries.push_back({kFootstepIds[v], 0.5f, kStepReach,
                           [v](float rate) { return HouseSounds::Footstep(rate, v); }});
    return entries;
}

Clip Finish(const Entry& e, dsp::Buffer buffer) {
    dsp::RemoveDc(buffer);
    // Decays are exponential; cut the inaudible tail rather than keep zeros around. A bed is
    // made to join end to start and keeps its length.
    size_t end = buffer.size();
    float biggest = 0;
    for (float s : buffer) biggest = std::max(biggest, std::fabs(s));
    if (!e.bed) {
        while (end > 0 && std::fabs(buffer[end - 1]) < kSilenceFloor * biggest) --end;
        buffer.resize(end);
        dsp::FadeEdges(buffer, GameSounds::kSampleRate, kEdgeFadeSeconds);
    }
    dsp::Normalize(buffer, e.peak);
    Clip clip;
    clip.id = std::string(e.id);
    clip.rate = GameSounds::kSampleRate;
    clip.referenceDistance = e.reach.reference;
    clip.maxDistance = e.reach.maximum;
    clip.rolloff = e.reach.rolloff;
    clip.loop = e.loop;
    clip.samples.resize(buffer.size());
    for (size_t i = 0; i < buffer.size(); ++i) {
        const float x = std::clamp(buffer[i], -1.0f, 1.0f) * 32767.0f;
        clip.samples[i] = static_cast<int16_t>(x + (x >= 0 ? 0.5f : -0.5f));
    }
    return clip;
}

}  // namespace

SoundBank GameSounds::Build() {
    std::vector<Clip> clips;
    for (const Entry& e : Recipes()) clips.push_back(Finish(e, e.recipe(kSampleRate)));
    return SoundBank(std::move(clips));
}

void GameSounds::Install() { Audio::SetBankSource(&GameSounds::Build); }

}  // namespace lh
