#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <future>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/wav_writer.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/os/platform.h"

namespace lh {

namespace {

constexpr int kDeviceRateHz = 44100;
constexpr int kDeviceOutputChannels = 2;   // stereo: every phone and desktop device takes it
constexpr int kDeviceBufferFrames = 1024;  // ~23 ms at 44.1 kHz: low latency, no underruns

// One channel of the pool. `remaining` is the clip time left by the engine's clock; a voice
// whose time ran out is free, though the device may still be playing its last buffer.
struct Voice {
    std::string id;
    double remaining = 0;             // seconds
    Mix_Chunk* ownedChunk = nullptr;  // a PlayClip of a clip outside the bank
    float volume = 1;                 // the play's own volume, before the master volume
    bool active() const { return remaining > 0; }
};

struct State {
    bool initialised = false;
    bool audible = false;
    bool sdlAudioStarted = false;
    // One per bank clip, same order, each made when its clip first plays; empty when silent.
    std::vector<Mix_Chunk*> chunks;
    std::vector<bool> chunkMade;
    std::array<Voice, Audio::kChannels> voices;
    std::set<std::string, std::less<>> pausedBy;
};

struct PlayListener {
    int id;
    std::function<void(std::string_view)> fn;
};

std::vector<PlayListener>& PlayListeners() {
    static std::vector<PlayListener> listeners;
    return listeners;
}

void TellPlayListeners(std::string_view id) {
    // A listener may add or remove listeners: run a copy.
    const auto listeners = PlayListeners();
    for (const PlayListener& l : listeners)
        if (l.fn) l.fn(id);
}

State& S() {
    static State state;
    return state;
}

// The player's volume setting outlives Init and Shutdown.
float& Master() {
    static float master = 1.0f;
    return master;
}

int MixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

Mix_Chunk* MakeChunk(const Clip& clip) {
    const std::vector<uint8_t> wav = WavWriter::Encode(clip);
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    // The mixer converts to the device format and keeps its own copy.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) Log::Line("audio: cannot load clip \"" + clip.id + "\": " + Mix_GetError());
    return chunk;
}

// Frees a channel for reuse: the device stops it and an owned chunk is released.
void ReleaseVoice(int channel) {
    Voice& v = S().voices[channel];
    if (S().audible) Mix_HaltChannel(channel);
    if (v.ownedChunk) Mix_FreeChunk(v.ownedChunk);
    v = Voice{};
}

int PickChannel() {
    auto& voices = S().voices;
    int best = 0;
    for (int i = 0; i < Audio::kChannels; ++i) {
        if (!voices[i].active()) return i;
        if (voices[i].remaining < voices[best].remaining) best = i;
    }
    return best;
}

void TraceStop(std::string_view id) {
    Trace::Emit("sound", {{"op", "stop"}, {"id", std::string(id)}});
}

void LogUnknown(std::string_view id) {
    Log::Line("audio: unknown sound id \"" + std::string(id) + "\"");
}

void StartVoice(std::string_view id, const Clip& clip, Mix_Chunk* chunk, bool ownsChunk,
                float volume) {
    const int channel = PickChannel();
    ReleaseVoice(channel);
    Voice& v = S().voices[channel];
    v.id = std::string(id);
    v.remaining = clip.seconds();
    if (ownsChunk) v.ownedChunk = chunk;
    v.volume = std::clamp(volume, 0.0f, 1.0f);
    const float played = v.volume * Master();
    if (S().audible && chunk) {
        Mix_Volume(channel, MixerVolume(played));
        if (Mix_PlayChannel(channel, chunk, 0) < 0)
            Log::Line("audio: cannot play \"" + v.id + "\": " + Mix_GetError());
        else if (!S().pausedBy.empty())
            Mix_Pause(channel);
    }
    const double tracedVolume = std::round(static_cast<double>(played) * 1000) / 1000;
    Trace::Emit("sound", {{"op", "play"}, {"id", std::string(id)}, {"volume", tracedVolume}});
    TellPlayListeners(id);
}

bool OpenDevice() {
    State& s = S();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Line(std::string("audio: no sound device, running silent: ") + SDL_GetError());
        return false;
    }
    s.sdlAudioStarted = true;
    if (Mix_OpenAudio(kDeviceRateHz, AUDIO_S16SYS, kDeviceOutputChannels, kDeviceBufferFrames) !=
        0) {
        Log::Line(std::string("audio: cannot open the sound device, running silent: ") +
                  Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.sdlAudioStarted = false;
        return false;
    }
    Mix_AllocateChannels(Audio::kChannels);
    return true;
}

// The device's copy of bank clip `index`, made on its first play.
Mix_Chunk* BankChunk(size_t index, const Clip& clip) {
    State& s = S();
    if (!s.audible) return nullptr;
    if (s.chunks.empty()) {
        s.chunks.assign(Audio::bank().clips().size(), nullptr);
        s.chunkMade.assign(s.chunks.size(), false);
    }
    if (index >= s.chunks.size()) return nullptr;
    if (!s.chunkMade[index]) {
        s.chunks[index] = MakeChunk(clip);
        s.chunkMade[index] = true;
    }
    return s.chunks[index];
}

// The bank is synthesised on a worker thread, started by the first Init (or first use), so
// the window opens and the first frames draw meanwhile; the first caller that needs a clip
// waits for it. Synthesis touches nothing shared (its noise has its own fixed seeds).
std::shared_future<std::shared_ptr<const SoundBank>>& BankBuild() {
    static std::shared_future<std::shared_ptr<const SoundBank>> build;
    static std::once_flag started;
    std::call_once(started, [] {
        // Without threads (the browser) Init builds it at once, before the first frame.
        build = std::async(Platform::HasThreads() ? std::launch::async : std::launch::deferred,
                           [] { return std::make_shared<const SoundBank>(); })
                    .share();
    });
    return build;
}

}  // namespace

const SoundBank& Audio::bank() { return *BankBuild().get(); }

bool Audio::Init(bool headless) {
    // A restart keeps the pauses: the holders will still resume.
    auto pausedBy = std::move(S().pausedBy);
    if (S().initialised) Shutdown();
    if (Platform::HasThreads())
        BankBuild();
    else
        BankBuild().get();
    State& s = S();
    s.pausedBy = std::move(pausedBy);
    s.initialised = true;
    s.audible = !headless && OpenDevice();
    if (s.audible && !s.pausedBy.empty()) Mix_Pause(-1);
    return s.audible;
}

void Audio::Shutdown() {
    State& s = S();
    if (!s.initialised) return;
    for (int i = 0; i < kChannels; ++i) ReleaseVoice(i);
    for (Mix_Chunk* chunk : s.chunks)
        if (chunk) Mix_FreeChunk(chunk);
    s.chunks.clear();
    s.chunkMade.clear();
    if (s.audible) Mix_CloseAudio();
    if (s.sdlAudioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s = State{};
}

bool Audio::initialised() { return S().initialised; }

bool Audio::audible() { return S().audible; }

void Audio::Play(std::string_view id) {
    if (!S().initialised) Init(true);
    const SoundBank& b = bank();
    const Clip* clip = b.Find(id);
    if (!clip) {
        LogUnknown(id);
        return;
    }
    const size_t index = static_cast<size_t>(clip - b.clips().data());
    StartVoice(id, *clip, BankChunk(index, *clip), false, 1.0f);
}

void Audio::PlayClip(const Clip& clip, float volume) {
    if (!S().initialised) Init(true);
    if (clip.rate <= 0 || clip.samples.empty()) {
        Log::Line("audio: clip \"" + clip.id + "\" has no samples, not played");
        return;
    }
    const auto& clips = bank().clips();
    const bool inBank =
        !clips.empty() && &clip >= clips.data() && &clip < clips.data() + clips.size();
    Mix_Chunk* chunk = nullptr;
    bool owns = false;
    if (inBank) {
        chunk = BankChunk(static_cast<size_t>(&clip - clips.data()), clip);
    } else if (S().audible) {
        chunk = MakeChunk(clip);
        owns = chunk != nullptr;
    }
    StartVoice(clip.id, clip, chunk, owns, volume);
}

void Audio::Stop(std::string_view id) {
    const auto& voices = S().voices;
    const bool known = bank().Find(id) ||
                       std::any_of(voices.begin(), voices.end(),
                                   [id](const Voice& v) { return !v.id.empty() && v.id == id; });
    if (!known) {
        LogUnknown(id);
        return;
    }
    for (int i = 0; i < kChannels; ++i)
        if (S().voices[i].id == id) ReleaseVoice(i);
    TraceStop(id);
}

bool Audio::IsPlaying(std::string_view id) { return InstanceCount(id) > 0; }

int Audio::InstanceCount(std::string_view id) {
    int n = 0;
    for (const Voice& v : S().voices)
        if (v.active() && v.id == id) ++n;
    return n;
}

int Audio::AddPlayListener(std::function<void(std::string_view id)> fn) {
    static int nextId = 1;
    const int id = nextId++;
    PlayListeners().push_back({id, std::move(fn)});
    return id;
}

void Audio::RemovePlayListener(int id) {
    std::erase_if(PlayListeners(), [id](const PlayListener& l) { return l.id == id; });
}

void Audio::Pause(std::string_view by) {
    State& s = S();
    const bool first = s.pausedBy.empty();
    if (!s.pausedBy.emplace(by).second || !first) return;
    if (s.audible) Mix_Pause(-1);
    Trace::Emit("sound", {{"op", "pause"}, {"by", std::string(by)}});
}

void Audio::Resume(std::string_view by) {
    State& s = S();
    auto it = s.pausedBy.find(by);
    if (it == s.pausedBy.end()) return;
    s.pausedBy.erase(it);
    if (!s.pausedBy.empty()) return;
    if (s.audible) Mix_Resume(-1);
    Trace::Emit("sound", {{"op", "resume"}, {"by", std::string(by)}});
}

bool Audio::paused() { return !S().pausedBy.empty(); }

void Audio::SetMasterVolume(float volume) {
    Master() = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    if (!S().audible) return;
    for (int i = 0; i < kChannels; ++i)
        if (S().voices[i].active()) Mix_Volume(i, MixerVolume(S().voices[i].volume * Master()));
}

float Audio::masterVolume() { return Master(); }

void Audio::Tick(double dtSeconds) {
    if (!(dtSeconds > 0) || !S().pausedBy.empty()) return;  // also ignores NaN
    for (Voice& v : S().voices)
        if (v.active()) v.remaining = std::max(0.0, v.remaining - dtSeconds);
}

}  // namespace lh
