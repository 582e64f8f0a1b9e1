/*
 * Drives OpenAL for the mixer: one source per voice, a low-pass filter per source where EFX is
 * there, and two effect slots that take turns carrying a room's reverb. Open has to succeed before
 * anything sounds; without a context the voice, buffer and listener calls return early, so a
 * silent run can make the same calls. Start binds a buffer to a source, and Update rewrites its
 * position, distance and gain settings. SetRoom only chooses where the two slots' gains should go,
 * and Step moves them there as time passes.
 */
#include "engine/audio/al_output.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace lh {

namespace {

// EFX entry points, looked up once a context is current.
LPALGENEFFECTS alGenEffectsFn;
LPALDELETEEFFECTS alDeleteEffectsFn;
LPALEFFECTI alEffectiFn;
LPALEFFECTF alEffectfFn;
LPALGENFILTERS alGenFiltersFn;
LPALDELETEFILTERS alDeleteFiltersFn;
LPALFILTERI alFilteriFn;
LPALFILTERF alFilterfFn;
LPALGENAUXILIARYEFFECTSLOTS alGenAuxiliaryEffectSlotsFn;
LPALDELETEAUXILIARYEFFECTSLOTS alDeleteAuxiliaryEffectSlotsFn;
LPALAUXILIARYEFFECTSLOTI alAuxiliaryEffectSlotiFn;
LPALAUXILIARYEFFECTSLOTF alAuxiliaryEffectSlotfFn;

// Whole-house ears: sounds placed on the listener itself (distance 0) still come from the
// front rather than from nowhere.
constexpr float kMinimumDistance = 0.05f;

// Reading the error also clears it, so ask once per failure. The number is printed in decimal:
// ALC_INVALID_VALUE (0xA004) shows as 40964.
std::string AlcError(ALCdevice* device) {
    const ALCenum e = alcGetError(device);
    return e == ALC_NO_ERROR ? std::string("no error") : "ALC error " + std::to_string(e);
}

// OpenAL's frame is right-handed with -Z ahead; the world's is left-handed with +Z ahead.
void ToAl(Vec3 v, float out[3]) {
    // Flipping one axis changes the handedness: (1, 2, 3) becomes (1, 2, -3). Positions and
    // directions both pass through here, which keeps sources and listener in the same frame.
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

// The header stores both handles as void* so that its users need no OpenAL headers; these two cast
// them back.
ALCdevice* Dev(void* d) { return static_cast<ALCdevice*>(d); }
ALCcontext* Ctx(void* c) { return static_cast<ALCcontext*>(c); }

// Fills `fn` by name and reports whether it was found, so that lookups can be chained and stop at
// the first one missing.
template <class Fn>
bool Load(Fn& fn, const char* name) {
    fn = reinterpret_cast<Fn>(alGetProcAddress(name));
    return fn != nullptr;
}

}  // namespace

// Closes whatever was open first, so it also serves as a restart. The steps depend on each other:
// the device answers the extension queries, these shape the context's attributes, and sources need
// a current context.
bool AlOutput::Open(const Config& config, std::string* why) {
    Close();
    config_ = config;
    std::vector<ALCint> attributes = {ALC_FREQUENCY, config.rate};
    if (config.loopback) {
        // The query passes no device because none is open yet.
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
            if (why) *why = "OpenAL has no loopback device (ALC_SOFT_loopback)";
            return false;
        }
        // If the entry point is missing, device_ stays null and the check below reports it like
        // any device that failed to open.
        auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        device_ = openLoopback ? openLoopback(nullptr) : nullptr;
        attributes.insert(attributes.end(), {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                                             ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT});
    } else {
        device_ = alcOpenDevice(nullptr);
    }
    if (!device_) {
        if (why) *why = "no sound device could be opened";
        return false;
    }
    // Kept for SetHeadphones, which can only switch HRTF later if the device has the extension.
    hrtfExtension_ = alcIsExtensionPresent(Dev(device_), "ALC_SOFT_HRTF") == ALC_TRUE;
    if (hrtfExtension_)
        attributes.insert(attributes.end(),
                          {ALC_HRTF_SOFT, config.headphones ? ALC_TRUE : ALC_FALSE});
    const bool hasEfx = alcIsExtensionPresent(Dev(device_), ALC_EXT_EFX_NAME) == ALC_TRUE;
    // Two sends per source, because a placed voice feeds both room slots at once during a
    // crossfade.
    if (hasEfx) attributes.insert(attributes.end(), {ALC_MAX_AUXILIARY_SENDS, 2});
    attributes.insert(attributes.end(), {ALC_MONO_SOURCES, config.voices + 4});
    // OpenAL reads the list as name and value pairs up to this 0.
    attributes.push_back(0);
    context_ = alcCreateContext(Dev(device_), attributes.data());
    if (!context_ || !alcMakeContextCurrent(Ctx(context_))) {
        // The error text is fetched before the device is closed, since it is the device that holds
        // the error.
        if (why) *why = "cannot start OpenAL on the device: " + AlcError(Dev(device_));
        if (context_) alcDestroyContext(Ctx(context_));
        context_ = nullptr;
        alcCloseDevice(Dev(device_));
        device_ = nullptr;
        return false;
    }
    // Gain is ref / (ref + rolloff * (d - ref)) with d held between the reference and maximum
    // distance. DistanceGain in audio.cpp computes the same for the trace, so change both
    // together.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    sources_.assign(static_cast<size_t>(config.voices), 0);
    alGenSources(config.voices, sources_.data());
    if (alGetError() != AL_NO_ERROR) {
        if (why) *why = "cannot make the mixer's voices";
        // A failed alGenSources makes no sources, so the list is emptied to keep Close from
        // stopping and deleting names that were never made.
        sources_.clear();
        Close();
        return false;
    }
    // Comes after the sources because the filters are counted from them.
    if (hasEfx) LoadEfx();
    if (!efx_) {
        static bool told = false;  // once a process: every restart would say it again
        if (!told) Log::Line("audio: the sound device has no EFX; rooms play without reverb");
        told = true;
    }
    return true;
}

// EFX is used whole or not at all: one missing entry point leaves efx_ false, and the other
// methods then test only that flag before calling through the pointers.
void AlOutput::LoadEfx() {
    efx_ = Load(alGenEffectsFn, "alGenEffects") && Load(alDeleteEffectsFn, "alDeleteEffects") &&
           Load(alEffectiFn, "alEffecti") && Load(alEffectfFn, "alEffectf") &&
           Load(alGenFiltersFn, "alGenFilters") && Load(alDeleteFiltersFn, "alDeleteFilters") &&
           Load(alFilteriFn, "alFilteri") && Load(alFilterfFn, "alFilterf") &&
           Load(alGenAuxiliaryEffectSlotsFn, "alGenAuxiliaryEffectSlots") &&
           Load(alDeleteAuxiliaryEffectSlotsFn, "alDeleteAuxiliaryEffectSlots") &&
           Load(alAuxiliaryEffectSlotiFn, "alAuxiliaryEffectSloti") &&
           Load(alAuxiliaryEffectSlotfFn, "alAuxiliaryEffectSlotf");
    if (!efx_) return;
    filters_.assign(sources_.size(), 0);
    alGenFiltersFn(static_cast<ALsizei>(filters_.size()), filters_.data());
    // A new filter has the null type; the low-pass gains that Update writes exist only once the
    // type is set.
    for (unsigned f : filters_) alFilteriFn(f, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
    MakeRoomSlots();
    // One check covers all the calls above, as OpenAL holds on to an error until it is read.
    if (alGetError() != AL_NO_ERROR) {
        Log::Line("audio: cannot set up the room reverb; rooms play without reverb");
        efx_ = false;
    }
}

// Two slots let the room being left fade out while the one being entered fades in. The gains start
// equal to their targets, so Step has nothing to move before the first SetRoom.
void AlOutput::MakeRoomSlots() {
    alGenAuxiliaryEffectSlotsFn(2, slots_);
    alGenEffectsFn(2, effects_);
    for (int i = 0; i < 2; ++i) {
        alEffectiFn(effects_[i], AL_EFFECT_TYPE, AL_EFFECT_REVERB);
        // Empty until a room needs it: an idle reverb still costs the mixer.
        alAuxiliaryEffectSlotiFn(slots_[i], AL_EFFECTSLOT_EFFECT, AL_EFFECT_NULL);
        alAuxiliaryEffectSlotfFn(slots_[i], AL_EFFECTSLOT_GAIN, 0.0f);
        slotGain_[i] = slotTarget_[i] = 0;
    }
}

// Works from any half-open state and can be called twice, since the handles are null afterwards.
// config_ is kept, so loopback() goes on answering for the last Open.
void AlOutput::Close() {
    if (context_) {
        if (!sources_.empty()) {
            // One at a time: the browser build's OpenAL (emscripten's) fails on alSourceStopv.
            for (unsigned s : sources_) alSourceStop(s);
            // Done after the stop: OpenAL refuses to change the buffer of a source that is playing
            // or paused.
            for (unsigned s : sources_) alSourcei(s, AL_BUFFER, 0);
            alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
        }
        if (efx_) {
            // The sources are gone by now, which matters because a slot that a source still feeds
            // cannot be deleted.
            alDeleteFiltersFn(static_cast<ALsizei>(filters_.size()), filters_.data());
            alDeleteAuxiliaryEffectSlotsFn(2, slots_);
            alDeleteEffectsFn(2, effects_);
        }
        // A context must not be current when it is destroyed, and the device can close only after
        // its context.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(Ctx(context_));
    }
    if (device_) alcCloseDevice(Dev(device_));
    device_ = nullptr;
    context_ = nullptr;
    sources_.clear();
    filters_.clear();
    efx_ = false;
    // Forgotten so that the first SetRoom after a new Open is not skipped as "same room".
    room_ = nullptr;
    activeSlot_ = 0;
}

// Returns 0 for a clip with no samples, a bad rate or a refused upload, and also while closed;
// callers treat 0 as "no sound on the device".
unsigned AlOutput::MakeBuffer(const Clip& clip) {
    if (!open() || clip.samples.empty() || clip.rate <= 0) return 0;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // The size is in bytes: one second of 16-bit mono at 48000 Hz is 96000.
    alBufferData(buffer, AL_FORMAT_MONO16, clip.samples.data(),
                 static_cast<ALsizei>(clip.samples.size() * sizeof(int16_t)), clip.rate);
    if (alGetError() != AL_NO_ERROR) {
        Log::Line("audio: cannot load clip \"" + clip.id + "\" into the mixer");
        if (buffer) alDeleteBuffers(1, &buffer);
        return 0;
    }
    return buffer;
}

// Stop each voice that plays the buffer first, because OpenAL will not delete one that is still
// attached to a source.
void AlOutput::DeleteBuffer(unsigned buffer) {
    if (!open() || !buffer) return;
    ALuint b = buffer;
    alDeleteBuffers(1, &b);
}

// A placed voice feeds both slots, and the slots' own gains decide which room is heard. An
// unplaced voice gets the null slot and stays dry. The filter goes on the sends too, so volume and
// door muffling reach the reverb as well as the direct sound.
void AlOutput::ApplySends(int index, bool placed) {
    if (!efx_) return;
    const ALuint source = sources_[static_cast<size_t>(index)];
    const ALint filter = static_cast<ALint>(filters_[static_cast<size_t>(index)]);
    for (int i = 0; i < 2; ++i)
        alSource3i(source, AL_AUXILIARY_SEND_FILTER,
                   placed ? static_cast<ALint>(slots_[i]) : AL_EFFECTSLOT_NULL, i, filter);
}

void AlOutput::Start(int index, unsigned buffer, bool loop, const VoiceMix& mix, bool paused) {
    if (!open() || index < 0 || index >= static_cast<int>(sources_.size())) return;
    const ALuint source = sources_[static_cast<size_t>(index)];
    // The source may still hold an earlier sound, and its buffer can be changed only once it is
    // stopped.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    // An unplaced voice sits at the listener's own origin and follows it, so turning or walking
    // does not change it.
    alSourcei(source, AL_SOURCE_RELATIVE, mix.placed ? AL_FALSE : AL_TRUE);
    Update(index, mix);
    ApplySends(index, mix.placed);
    // Rewinding leaves the source in AL_INITIAL, the state ResumeAll looks for in voices that have
    // yet to start.
    if (paused)
        alSourceRewind(source);
    else
        alSourcePlay(source);
}

void AlOutput::Update(int index, const VoiceMix& mix) {
    if (!open() || index < 0 || index >= static_cast<int>(sources_.size())) return;
    const ALuint source = sources_[static_cast<size_t>(index)];
    float p[3] = {0, 0, 0};
    if (mix.placed) ToAl(mix.position, p);
    alSourcefv(source, AL_POSITION, p);
    alSourcef(source, AL_REFERENCE_DISTANCE, std::max(kMinimumDistance, mix.referenceDistance));
    // The maximum is never below the reference: reference 3 with maximum 2 sends 3.
    alSourcef(source, AL_MAX_DISTANCE, std::max(mix.referenceDistance, mix.maxDistance));
    // A rolloff of 0 switches distance attenuation off for unplaced voices.
    alSourcef(source, AL_ROLLOFF_FACTOR, mix.placed ? std::max(0.0f, mix.rolloff) : 0.0f);
    if (efx_) {
        const ALuint filter = filters_[static_cast<size_t>(index)];
        // With EFX the volume sits in the filter, which the direct path and the sends share, so
        // the source's own gain stays at 1. Without it the volume goes on the source and gainHF
        // has no effect.
        alFilterfFn(filter, AL_LOWPASS_GAIN, std::clamp(mix.gain, 0.0f, 1.0f));
        alFilterfFn(filter, AL_LOWPASS_GAINHF, std::clamp(mix.gainHF, 0.0f, 1.0f));
        // A filter is copied when it is set: set it again after each change.
        alSourcei(source, AL_DIRECT_FILTER, static_cast<ALint>(filter));
        ApplySends(index, mix.placed);
        alSourcef(source, AL_GAIN, 1.0f);
    } else {
        alSourcef(source, AL_GAIN, std::clamp(mix.gain, 0.0f, 1.0f));
    }
}

void AlOutput::Stop(int index) {
    if (!open() || index < 0 || index >= static_cast<int>(sources_.size())) return;
    const ALuint source = sources_[static_cast<size_t>(index)];
    alSourceStop(source);
    // Detaching the buffer is what lets DeleteBuffer succeed afterwards.
    alSourcei(source, AL_BUFFER, 0);
}

void AlOutput::PauseAll() {
    if (!open()) return;
    for (ALuint s : sources_) {
        ALint state = 0;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        // Pausing only what plays leaves finished and waiting voices in their own states, which
        // ResumeAll tells apart.
        if (state == AL_PLAYING) alSourcePause(s);
    }
}

void AlOutput::ResumeAll(const std::vector<int>& ready) {
    if (!open()) return;
    for (size_t i = 0; i < sources_.size(); ++i) {
        ALint state = 0;
        alGetSourcei(sources_[i], AL_SOURCE_STATE, &state);
        // A source that has not played yet is also AL_INITIAL, so the state alone cannot tell a
        // waiting voice from an unused one; the caller's list does.
        const bool waiting =
            std::find(ready.begin(), ready.end(), static_cast<int>(i)) != ready.end();
        if (state == AL_PAUSED || (waiting && state == AL_INITIAL)) alSourcePlay(sources_[i]);
    }
}

void AlOutput::SetListener(Vec3 position, Quat rotation) {
    if (!open()) return;
    float p[3];
    ToAl(position, p);
    float at[3], up[3];
    ToAl(rotation * kForward, at);
    ToAl(rotation * kUp, up);
    // OpenAL wants the facing direction first, then up, as six floats in a row.
    const float orientation[6] = {at[0], at[1], at[2], up[0], up[1], up[2]};
    alListenerfv(AL_POSITION, p);
    alListenerfv(AL_ORIENTATION, orientation);
}

void AlOutput::WriteReverb(unsigned effect, const Reverb& r) {
    alEffectfFn(effect, AL_REVERB_DENSITY, r.density);
    alEffectfFn(effect, AL_REVERB_DIFFUSION, r.diffusion);
    alEffectfFn(effect, AL_REVERB_GAIN, r.gain);
    alEffectfFn(effect, AL_REVERB_GAINHF, r.gainHF);
    alEffectfFn(effect, AL_REVERB_DECAY_TIME, r.decayTime);
    alEffectfFn(effect, AL_REVERB_DECAY_HFRATIO, r.decayHFRatio);
    alEffectfFn(effect, AL_REVERB_REFLECTIONS_GAIN, r.reflectionsGain);
    alEffectfFn(effect, AL_REVERB_REFLECTIONS_DELAY, r.reflectionsDelay);
    alEffectfFn(effect, AL_REVERB_LATE_REVERB_GAIN, r.lateReverbGain);
    alEffectfFn(effect, AL_REVERB_LATE_REVERB_DELAY, r.lateReverbDelay);
    alEffectfFn(effect, AL_REVERB_AIR_ABSORPTION_GAINHF, r.airAbsorptionGainHF);
    alEffectfFn(effect, AL_REVERB_ROOM_ROLLOFF_FACTOR, r.roomRolloffFactor);
    alEffectiFn(effect, AL_REVERB_DECAY_HFLIMIT, r.decayHFLimit ? AL_TRUE : AL_FALSE);
}

// Rooms are told apart by pointer, so calling this every frame with the same preset costs nothing,
// but a preset edited in place is not noticed.
void AlOutput::SetRoom(const Reverb* reverb, float fadeSeconds) {
    if (!efx_ || reverb == room_) return;
    room_ = reverb;
    fadeSeconds_ = std::max(0.0f, fadeSeconds);
    // The slots swap roles: with slot 0 active, the new room goes into slot 1, whose target
    // becomes 1 while slot 0 heads for 0. If another room comes before the fade ends, the slot
    // still fading out is taken over at the gain it has.
    const int next = 1 - activeSlot_;
    if (reverb) {
        WriteReverb(effects_[next], *reverb);
        // A slot takes a copy of its effect: attach it again after the change.
        alAuxiliaryEffectSlotiFn(slots_[next], AL_EFFECTSLOT_EFFECT,
                                 static_cast<ALint>(effects_[next]));
    }
    slotTarget_[next] = reverb ? 1.0f : 0.0f;
    slotTarget_[activeSlot_] = 0.0f;
    activeSlot_ = next;
    if (fadeSeconds_ <= 0) Step(1.0f);
}

// Moves each gain in a straight line: with a fade of 0.35 s, a step of 0.07 s changes it by 0.2,
// so a full fade takes five such calls. A fade of 0 finishes in one.
void AlOutput::Step(float dtSeconds) {
    if (!efx_) return;
    const float step = fadeSeconds_ > 0 ? dtSeconds / fadeSeconds_ : 1.0f;
    for (int i = 0; i < 2; ++i) {
        // Exact comparison works here because min and max below end on the target value itself.
        if (slotGain_[i] == slotTarget_[i]) continue;
        slotGain_[i] = slotGain_[i] < slotTarget_[i]
                           ? std::min(slotTarget_[i], slotGain_[i] + step)
                           : std::max(slotTarget_[i], slotGain_[i] - step);
        alAuxiliaryEffectSlotfFn(slots_[i], AL_EFFECTSLOT_GAIN, slotGain_[i]);
        // A faded-out room lets go of its reverb, so only one reverb is mixed once settled.
        if (slotGain_[i] == 0)
            alAuxiliaryEffectSlotiFn(slots_[i], AL_EFFECTSLOT_EFFECT, AL_EFFECT_NULL);
    }
}

// The choice is recorded even without HRTF. With it, the device is reset in place, so sources and
// buffers survive the switch.
void AlOutput::SetHeadphones(bool on) {
    if (!open() || config_.headphones == on) return;
    config_.headphones = on;
    if (!hrtfExtension_) return;
    auto reset = reinterpret_cast<LPALCRESETDEVICESOFT>(
        alcGetProcAddress(Dev(device_), "alcResetDeviceSOFT"));
    // Repeats the rate, loopback format and send count that Open asked for, so that the reset
    // keeps them.
    std::vector<ALCint> attributes = {ALC_FREQUENCY, config_.rate, ALC_HRTF_SOFT,
                                      on ? ALC_TRUE : ALC_FALSE};
    if (config_.loopback)
        attributes.insert(attributes.end(), {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                                             ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT});
    if (efx_) attributes.insert(attributes.end(), {ALC_MAX_AUXILIARY_SENDS, 2});
    attributes.push_back(0);
    if (!reset || !reset(Dev(device_), attributes.data()))
        Log::Line("audio: cannot switch headphone sound " + std::string(on ? "on" : "off"));
}

// `interleaved` must hold frames * 2 floats. It is left as it was if nothing can be rendered.
void AlOutput::Render(float* interleaved, int frames) {
    if (!open() || !config_.loopback || frames <= 0) return;
    static const auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (render) render(Dev(device_), interleaved, frames);
}

}  // namespace lh
