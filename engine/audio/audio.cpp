/*
 * Runs the game's sound as a fixed pool of voices, timed by the clock that Tick advances and
 * mirrored onto the OpenAL output. A play call finds its clip and device buffer, then StartVoice
 * takes a voice, works out what the listener hears, traces it and returns a ticket for later
 * calls. Tick ages the voices, follows the listener, moves the room and door fades and renders
 * loopback samples. Voices are kept and traced without a device too, so a silent run has the same
 * timing. Apart from the bank's synthesis nothing here is locked or threaded, so calls belong on
 * one thread.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <future>
#include <limits>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/al_output.h"
#include "engine/audio/room_acoustics.h"
#include "engine/audio/wav_writer.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/os/platform.h"

namespace lh {

namespace {

// Stepping into another room swaps its reverb in over this long, seconds.
constexpr float kRoomFadeSeconds = 0.35f;
// A door closing or opening between a sound and the listener takes this long to be heard.
constexpr float kDoorFadeSeconds = 0.12f;
// Loopback output is rendered in blocks of at most this many frames.
constexpr int kRenderBlockFrames = 4096;

// None sounds the same wherever the listener is, Point stays put, and Object follows a game
// object.
enum class Place { None, Point, Object };

// One voice of the pool. `remaining` is the clip time left by the engine's clock (infinite for
// a loop); a voice whose time ran out is free.
struct Voice {
    std::string id;
    // What callers hold on to. A reused voice gets a new number, so an old ticket cannot reach the
    // sound that took its place; 0 means no voice.
    int ticket = 0;
    double remaining = 0;  // seconds
    bool loop = false;
    unsigned ownedBuffer = 0;  // a PlayClip of a clip outside the bank
    float volume = 1;          // the play's own volume, before the master volume
    float referenceDistance = 1, maxDistance = 20, rolloff = 1;
    Place place = Place::None;
    // The last known position. When the object dies it stops changing, and a one-shot finishes
    // where the object last was.
    Vec3 point{0};
    Handle<GameObject> object;
    Vec3 offset{0};                      // in the object's frame
    float doorGain = 1, doorGainHF = 1;  // what the doors leave now (eased)
    bool waitingForResume = false;       // started while sound was paused
    AlOutput::VoiceMix sent;             // what the device was last told
    bool active() const { return remaining > 0; }
};

struct State {
    bool initialised = false;
    AlOutput output;
    Audio::Options options;
    std::vector<unsigned> bankBuffers;  // one per bank clip, made on its first play
    // Kept apart from the buffer because 0 is also the result of a failed upload; the flag stops a
    // failing clip from being tried again on each play.
    std::vector<bool> bankBufferMade;
    std::array<Voice, Audio::kChannels> voices;
    // Names of those holding sound paused; sound runs only while this is empty.
    std::set<std::string, std::less<>> pausedBy;
    int nextTicket = 1;
    Handle<GameObject> listener;
    // The pose is remembered so that there are still ears to hear with when the listener object is
    // gone.
    Vec3 listenerPosition{0};
    Quat listenerRotation{1, 0, 0, 0};
    Handle<RoomAcoustics> acoustics;
    WavStream wav;
    std::vector<float> captured;
    // Seconds ticked since Init. It goes on while sound is paused, so a recording keeps the
    // silence of a pause.
    double clock = 0;
    long long renderedFrames = 0;
};

struct PlayListener {
    int id;
    std::function<void(std::string_view)> fn;
};

// Kept outside State, so listeners survive Init and Shutdown.
std::vector<PlayListener>& PlayListeners() {
    static std::vector<PlayListener> listeners;
    return listeners;
}

void TellPlayListeners(std::string_view id) {
    // A listener may add or remove listeners: run a copy.
    const auto listeners = PlayListeners();
    // Because of the copy, a listener removed during this round may still be called once more.
    for (const PlayListener& l : listeners)
        if (l.fn) l.fn(id);
}

State& S() {
    static State state;
    return state;
}

// The player's settings outlive Init and Shutdown.
float& Master() {
    static float master = 1.0f;
    return master;
}
bool& Headphones() {
    static bool on = false;
    return on;
}

// The bank is synthesised on a worker thread, started by the first Init (or first use), so
// the window opens and the first frames draw meanwhile; the first caller that needs a clip
// waits for it. Synthesis touches nothing shared (its noise has its own fixed seeds).
struct BankBuild {
    // Null means an empty bank.
    SoundBank (*source)() = nullptr;
    std::shared_future<std::shared_ptr<const SoundBank>> future;
};

BankBuild& Build() {
    static BankBuild build;
    return build;
}

// Starts the build only if none was started, so any number of callers share one result.
const std::shared_future<std::shared_ptr<const SoundBank>>& StartBank() {
    BankBuild& b = Build();
    if (!b.future.valid()) {
        // Copied so that the worker has its own value and does not read the shared BankBuild.
        SoundBank (*source)() = b.source;
        // Without threads (the browser) Init builds it at once, before the first frame.
        b.future = std::async(Platform::HasThreads() ? std::launch::async : std::launch::deferred,
                              [source] {
                                  return std::make_shared<const SoundBank>(source ? source()
                                                                                  : SoundBank());
                              })
                       .share();
    }
    return b.future;
}

// Also refreshes the remembered pose, or hands back the last one when no listener is alive.
void ListenerPose(Vec3* position, Quat* rotation) {
    State& s = S();
    if (GameObject* o = s.listener.get()) {
        s.listenerPosition = o->position();
        s.listenerRotation = o->rotation();
    }
    *position = s.listenerPosition;
    *rotation = s.listenerRotation;
}

// Besides returning the position it stores it in v.point, which MixOf reads; call it before
// pushing a voice that moves. An unrotated object at (2, 0, 0) with offset (0, 1, 0) gives (2, 1,
// 0).
Vec3 VoicePosition(Voice& v) {
    if (v.place == Place::Object)
        if (GameObject* o = v.object.get()) v.point = o->position() + o->rotation() * v.offset;
    return v.point;
}

// Inverse distance, clamped: what OpenAL's distance model does, so the trace says what is heard.
float DistanceGain(const Voice& v, float distance) {
    // The floor of 0.05 matches kMinimumDistance in al_output.cpp. With reference 1, rolloff 1 and
    // maximum 20, a sound 4 m away gives 1 / (1 + 3) = 0.25, and from 20 m on it stays at 0.05.
    const float ref = std::max(0.05f, v.referenceDistance);
    const float d = std::clamp(distance, ref, std::max(ref, v.maxDistance));
    return std::min(1.0f, ref / (ref + std::max(0.0f, v.rolloff) * (d - ref)));
}

// What closed doors between the voice and the listener leave of it now.
void DoorTarget(const Voice& v, Vec3 at, Vec3 ear, float* gain, float* gainHF) {
    *gain = *gainHF = 1;
    // Without rooms, or for an unplaced voice, the gains stay at 1.
    const RoomAcoustics* rooms = S().acoustics.get();
    if (v.place == Place::None || !rooms) return;
    const int doors = rooms->ClosedDoorsBetween(at, ear);
    // Each closed door multiplies once more: a doorGain of 0.5 through two doors leaves 0.25.
    if (doors <= 0) return;
    *gain = std::pow(std::clamp(rooms->doorGain, 0.0f, 1.0f), static_cast<float>(doors));
    *gainHF = std::pow(std::clamp(rooms->doorGainHF, 0.0f, 1.0f), static_cast<float>(doors));
}

// Distance is left out of the gain because OpenAL applies it from the position; adding it here
// would count it twice.
AlOutput::VoiceMix MixOf(const Voice& v) {
    AlOutput::VoiceMix mix;
    mix.placed = v.place != Place::None;
    mix.position = v.point;
    mix.gain = v.volume * Master() * v.doorGain;
    mix.gainHF = v.doorGainHF;
    mix.referenceDistance = v.referenceDistance;
    mix.maxDistance = v.maxDistance;
    mix.rolloff = v.rolloff;
    return mix;
}

// Tells the device what voice `index` sounds like now, when that changed.
void Push(int index) {
    Voice& v = S().voices[static_cast<size_t>(index)];
    const AlOutput::VoiceMix mix = MixOf(v);
    // Most frames change nothing for a settled voice, and this spares the device those calls.
    if (mix == v.sent) return;
    v.sent = mix;
    S().output.Update(index, mix);
}

// Frees a voice for reuse: the device stops it and an owned buffer is released.
void ReleaseVoice(int index) {
    // The stop has to come first, since it detaches the buffer that is then deleted. The reset
    // clears id and ticket, so callers that need them afterwards copy them beforehand.
    State& s = S();
    Voice& v = s.voices[static_cast<size_t>(index)];
    s.output.Stop(index);
    if (v.ownedBuffer) s.output.DeleteBuffer(v.ownedBuffer);
    v = Voice{};
}

// Takes a free voice if there is one, otherwise the one-shot nearest its end: with 0.4 s and 2 s
// left, the 0.4 s one is cut. If loops fill the whole pool, voice 0 is given up.
int PickVoice() {
    auto& voices = S().voices;
    int best = -1;
    for (int i = 0; i < Audio::kChannels; ++i) {
        const Voice& v = voices[static_cast<size_t>(i)];
        if (!v.active()) return i;
        if (v.loop) continue;  // beds keep their voices while one-shots can give theirs
        if (best < 0 || v.remaining < voices[static_cast<size_t>(best)].remaining) best = i;
    }
    return best < 0 ? 0 : best;
}

void TraceStop(std::string_view id) {
    Trace::Emit("sound", {{"op", "stop"}, {"id", std::string(id)}});
}

void LogUnknown(std::string_view id) {
    Log::Line("audio: unknown sound id \"" + std::string(id) + "\"");
}

// `x` to `places` decimals, as the trace prints it (no -0).
double Rounded(double x, int places) {
    // For example -0.001 to 2 places rounds to -0, which the last line turns into a plain 0.
    const double scale = std::pow(10.0, places);
    const double r = std::round(x * scale) / scale;
    return r == 0 ? 0.0 : r;
}

struct Where {
    Place place = Place::None;
    Vec3 point{0};
    GameObject* object = nullptr;
    Vec3 offset{0};
};

// Always gets a voice, cutting another sound short if it must. With ownsBuffer the voice takes
// over the buffer and deletes it on release. A buffer of 0 still gives a timed, traced voice that
// just makes no sound.
int StartVoice(std::string_view id, const Clip& clip, unsigned buffer, bool ownsBuffer,
               float volume, const Where& where) {
    State& s = S();
    int index = -1;
    // A loop started again on the same object starts over rather than doubling itself.
    if (clip.loop && where.object)
        for (int i = 0; i < Audio::kChannels && index < 0; ++i) {
            const Voice& v = s.voices[static_cast<size_t>(i)];
            if (v.active() && v.loop && v.id == id && v.object.get() == where.object) index = i;
        }
    if (index < 0) index = PickVoice();
    // Needed for a stolen or restarted voice: it stops the old sound, frees its buffer and ends
    // its ticket.
    ReleaseVoice(index);
    Voice& v = s.voices[static_cast<size_t>(index)];
    v.id = std::string(id);
    v.ticket = s.nextTicket++;
    v.loop = clip.loop;
    // Infinity minus a frame's time is still infinity, so the ageing in Tick does not end a loop.
    v.remaining = clip.loop ? std::numeric_limits<double>::infinity() : clip.seconds();
    if (ownsBuffer) v.ownedBuffer = buffer;
    // Clamp would let NaN through, so a volume that is not finite becomes 0.
    v.volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    v.referenceDistance = clip.referenceDistance;
    v.maxDistance = clip.maxDistance;
    v.rolloff = clip.rolloff;
    v.place = where.place;
    v.point = where.point;
    if (where.object) v.object = where.object->handle();
    v.offset = where.offset;
    // While paused, the device only prepares the source; Resume starts it from the beginning.
    v.waitingForResume = !s.pausedBy.empty();

    Vec3 ear;
    Quat facing;
    // Read now rather than taken from the last Tick, so that the sound starts from where the
    // listener stands at this moment.
    ListenerPose(&ear, &facing);
    Vec3 relative{0};
    float heard = v.volume * Master();
    if (v.place != Place::None) {
        const Vec3 at = VoicePosition(v);
        // Door gains are set at once here, not eased: a sound that starts behind a closed door is
        // muffled from its first sample.
        DoorTarget(v, at, ear, &v.doorGain, &v.doorGainHF);
        // Turns the offset into the listener's own frame: with the listener unrotated at (1, 0,
        // 0), a sound at (1, 0, 3) gives (0, 0, 3), straight ahead.
        relative = glm::inverse(facing) * (at - ear);
        // `heard` is for the trace alone; the device gets the mix below.
        heard *= DistanceGain(v, glm::length(at - ear)) * v.doorGain;
    }
    // Recorded as sent because Start passes the same mix on, so the next Push compares against it.
    v.sent = MixOf(v);
    if (buffer) s.output.Start(index, buffer, v.loop, v.sent, v.waitingForResume);

    nlohmann::json record = {
        {"op", "play"},
        {"id", std::string(id)},
        {"volume", Rounded(v.volume * Master(), 3)},
        {"pos", {Rounded(relative.x, 2), Rounded(relative.y, 2), Rounded(relative.z, 2)}},
        {"gain", Rounded(heard, 3)}};
    if (v.loop) record["loop"] = true;
    Trace::Emit("sound", record);
    // Copied before the listeners run: one of them may play or stop sounds and so reuse this very
    // voice.
    const int ticket = v.ticket;
    TellPlayListeners(id);
    return ticket;
}

// The device's copy of bank clip `index`, made on its first play.
unsigned BankBuffer(size_t index, const Clip& clip) {
    State& s = S();
    if (!s.output.open()) return 0;
    // Sized on the first play rather than in Init, so that opening the sound does not wait for the
    // bank.
    if (s.bankBuffers.empty()) {
        s.bankBuffers.assign(Audio::bank().clips().size(), 0);
        s.bankBufferMade.assign(s.bankBuffers.size(), false);
    }
    if (index >= s.bankBuffers.size()) return 0;
    if (!s.bankBufferMade[index]) {
        s.bankBuffers[index] = s.output.MakeBuffer(clip);
        s.bankBufferMade[index] = true;
    }
    return s.bankBuffers[index];
}

// Voices must be released before this, as a buffer still attached to a source cannot be deleted.
// Both callers do so.
void FreeBankBuffers() {
    State& s = S();
    for (unsigned b : s.bankBuffers) s.output.DeleteBuffer(b);
    s.bankBuffers.clear();
    s.bankBufferMade.clear();
}

int PlayBankId(std::string_view id, float volume, const Where& where) {
    // A play before Init brings the sound up headless, so voices and traces work without a device.
    if (!S().initialised) Audio::Init(true);
    const SoundBank& b = Audio::bank();
    const Clip* clip = b.Find(id);
    if (!clip) {
        LogUnknown(id);
        return 0;
    }
    // Find's result points into the bank's own list, so the distance from its start is the clip's
    // index.
    const size_t index = static_cast<size_t>(clip - b.clips().data());
    return StartVoice(id, *clip, BankBuffer(index, *clip), false, volume, where);
}

void RenderUpTo(double clock) {
    State& s = S();
    if (!s.output.open() || !s.output.loopback()) return;
    // The target comes from the total clock, not from this tick's length, so rounding errors do
    // not add up. At 48000 Hz a clock of 0.1 s means 4800 frames in all.
    const long long target = std::llround(clock * Audio::kOutputRate);
    std::vector<float> block;
    while (s.renderedFrames < target) {
        // A gap of 10000 frames is rendered as 4096, 4096 and 1808.
        const int frames =
            static_cast<int>(std::min<long long>(kRenderBlockFrames, target - s.renderedFrames));
        // Filled with zeros so that the block is silence if the device writes nothing.
        block.assign(static_cast<size_t>(frames) * 2, 0.0f);
        s.output.Render(block.data(), frames);
        if (s.wav.open()) s.wav.Write(block.data(), static_cast<size_t>(frames));
        if (s.options.capture) s.captured.insert(s.captured.end(), block.begin(), block.end());
        s.renderedFrames += frames;
    }
}

}  // namespace

// Swaps the function that builds the bank. A build under way is waited for, then voices and device
// buffers go, because they belong to the old clips. The next use starts the new build, and
// references taken from bank() before are no longer valid.
void Audio::SetBankSource(SoundBank (*build)()) {
    BankBuild& b = Build();
    if (b.source == build) return;
    if (b.future.valid()) {
        b.future.wait();
        for (int i = 0; i < kChannels; ++i) ReleaseVoice(i);
        FreeBankBuffers();
        b.future = {};
    }
    b.source = build;
}

// Blocks until the synthesis is done. The reference holds until SetBankSource replaces the bank.
const SoundBank& Audio::bank() { return *StartBank().get(); }

bool Audio::Init(bool headless) {
    Options options;
    options.headless = headless;
    return Init(options);
}

// The result tells whether a device is open. On false the sound is still initialised and runs
// silent.
bool Audio::Init(const Options& options) {
    // A restart keeps the pauses: the holders will still resume.
    auto pausedBy = std::move(S().pausedBy);
    if (S().initialised) Shutdown();
    if (Platform::HasThreads())
        StartBank();
    else
        StartBank().get();
    State& s = S();
    // Shutdown empties the set, which is why it was moved out before and is put back here.
    s.pausedBy = std::move(pausedBy);
    s.initialised = true;
    s.options = options;
    // Capturing or writing a file needs samples handed back, so either one selects the loopback
    // device, even in a headless run.
    const bool loopback = options.capture || !options.wavOut.empty();
    if (!options.wavOut.empty()) {
        std::string error;
        if (!s.wav.Open(options.wavOut, 2, kOutputRate, &error))
            Log::Line("audio: --audio-out: " + error + "; nothing is written");
    }
    if (loopback || !options.headless) {
        AlOutput::Config config;
        config.voices = kChannels;
        config.rate = kOutputRate;
        config.loopback = loopback;
        config.headphones = Headphones();
        std::string why;
        if (!s.output.Open(config, &why)) Log::Line("audio: running silent: " + why);
    }
    if (s.output.open() && !s.pausedBy.empty()) s.output.PauseAll();
    return s.output.open();
}

void Audio::Shutdown() {
    State& s = S();
    if (!s.initialised) return;
    // Voices, then buffers, then the output: the first two need the device still open to be
    // released.
    for (int i = 0; i < kChannels; ++i) ReleaseVoice(i);
    FreeBankBuffers();
    std::string error;
    if (s.wav.open() && !s.wav.Close(&error)) Log::Line("audio: --audio-out: " + error);
    s.output.Close();
    Handle<GameObject> listener = s.listener;
    Handle<RoomAcoustics> acoustics = s.acoustics;
    s.listener.reset();
    s.acoustics.reset();
    s.pausedBy.clear();
    s.captured.clear();
    s.initialised = false;
    s.clock = 0;
    s.renderedFrames = 0;
    // Tickets count from 1 again, so one kept from before a restart must not be used after it.
    s.nextTicket = 1;
    // The scene's ears and rooms outlive a restart of the sound.
    s.listener = listener;
    s.acoustics = acoustics;
}

bool Audio::initialised() { return S().initialised; }

bool Audio::audible() { return S().output.open(); }

bool Audio::reverbAvailable() { return S().output.efx(); }

void Audio::Play(std::string_view id) { PlayBankId(id, 1.0f, {}); }

// The voice follows the object from here on, with `offset` turning along with it. Returns 0 for an
// unknown id.
int Audio::PlayFrom(std::string_view id, GameObject& object, float volume, Vec3 offset) {
    return PlayBankId(id, volume, {Place::Object, object.position(), &object, offset});
}

int Audio::PlayAt(std::string_view id, Vec3 point, float volume) {
    return PlayBankId(id, volume, {Place::Point, point, nullptr});
}

// Plays a clip whether or not it is in the bank. Without an object it is unplaced and heard at the
// same level everywhere.
int Audio::PlayClip(const Clip& clip, float volume, GameObject* object, Vec3 offset) {
    if (!S().initialised) Init(true);
    if (clip.rate <= 0 || clip.samples.empty()) {
        Log::Line("audio: clip \"" + clip.id + "\" has no samples, not played");
        return 0;
    }
    const auto& clips = bank().clips();
    // Decided by address: only a reference into the bank's own list counts, and a copy of a bank
    // clip is treated as a foreign one.
    const bool inBank =
        !clips.empty() && &clip >= clips.data() && &clip < clips.data() + clips.size();
    unsigned buffer = 0;
    bool owns = false;
    if (inBank) {
        buffer = BankBuffer(static_cast<size_t>(&clip - clips.data()), clip);
    } else {
        // A buffer for this play alone, released with its voice. When none could be made there is
        // nothing to own.
        buffer = S().output.MakeBuffer(clip);
        owns = buffer != 0;
    }
    Where where;
    if (object) where = {Place::Object, object->position(), object, offset};
    return StartVoice(clip.id, clip, buffer, owns, volume, where);
}

void Audio::Stop(std::string_view id) {
    const auto& voices = S().voices;
    // An id outside the bank still counts while a PlayClip voice carries it. For a known id that
    // is not playing, the stop is traced all the same.
    const bool known = bank().Find(id) ||
                       std::any_of(voices.begin(), voices.end(),
                                   [id](const Voice& v) { return !v.id.empty() && v.id == id; });
    if (!known) {
        LogUnknown(id);
        return;
    }
    for (int i = 0; i < kChannels; ++i)
        if (S().voices[static_cast<size_t>(i)].id == id) ReleaseVoice(i);
    TraceStop(id);
}

// Does nothing for a ticket whose sound has ended or lost its voice.
void Audio::StopVoice(int ticket) {
    if (ticket <= 0) return;
    for (int i = 0; i < kChannels; ++i) {
        const Voice& v = S().voices[static_cast<size_t>(i)];
        if (v.ticket != ticket || !v.active()) continue;
        // Copied because the release wipes the voice's id before it is traced.
        const std::string id = v.id;
        ReleaseVoice(i);
        TraceStop(id);
        return;
    }
}

// Pushed to the device at once instead of waiting for the next Tick.
void Audio::SetVoiceVolume(int ticket, float volume) {
    if (ticket <= 0) return;
    for (int i = 0; i < kChannels; ++i) {
        Voice& v = S().voices[static_cast<size_t>(i)];
        if (v.ticket != ticket || !v.active()) continue;
        v.volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
        Push(i);
    }
}

// Stays true through a pause, since the time left stands still then.
bool Audio::VoicePlaying(int ticket) {
    if (ticket <= 0) return false;
    for (const Voice& v : S().voices)
        if (v.ticket == ticket && v.active()) return true;
    return false;
}

bool Audio::IsPlaying(std::string_view id) { return InstanceCount(id) > 0; }

int Audio::InstanceCount(std::string_view id) {
    int n = 0;
    for (const Voice& v : S().voices)
        if (v.active() && v.id == id) ++n;
    return n;
}

void Audio::SetListener(GameObject* object) {
    S().listener = object ? object->handle() : Handle<GameObject>();
    Vec3 p;
    Quat q;
    // Called for its side effect: listenerPosition() is right before the next Tick. With null, the
    // last pose stays.
    ListenerPose(&p, &q);
}

void Audio::ForgetListener(const GameObject* object) {
    // Clears the link only if it still points to this object, so an old listener going away does
    // not unhook its successor.
    if (S().listener.get() == object) S().listener.reset();
}

void Audio::SetAcoustics(RoomAcoustics* acoustics) {
    S().acoustics = acoustics ? HandleOf(acoustics) : Handle<RoomAcoustics>();
}

void Audio::ForgetAcoustics(const RoomAcoustics* acoustics) {
    if (S().acoustics.get() == acoustics) S().acoustics.reset();
}

Vec3 Audio::listenerPosition() { return S().listenerPosition; }

// Ids go up from 1 and are not reused, so a late remove cannot hit someone else's listener.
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
    // The name is recorded even when sound is already paused; only the first holder silences the
    // device. The same name twice counts once.
    if (!s.pausedBy.emplace(by).second || !first) return;
    s.output.PauseAll();
    Trace::Emit("sound", {{"op", "pause"}, {"by", std::string(by)}});
}

// Sound returns when the last holder lets go: paused by "menu" and "ads", a resume by "ads"
// changes nothing audible until "menu" resumes too. A name that holds no pause is ignored.
void Audio::Resume(std::string_view by) {
    State& s = S();
    auto it = s.pausedBy.find(by);
    if (it == s.pausedBy.end()) return;
    s.pausedBy.erase(it);
    if (!s.pausedBy.empty()) return;
    std::vector<int> ready;
    for (int i = 0; i < kChannels; ++i) {
        Voice& v = s.voices[static_cast<size_t>(i)];
        // These began during the pause and have not played yet, so the output must be told to
        // start them.
        if (v.active() && v.waitingForResume) ready.push_back(i);
        v.waitingForResume = false;
    }
    s.output.ResumeAll(ready);
    Trace::Emit("sound", {{"op", "resume"}, {"by", std::string(by)}});
}

bool Audio::paused() { return !S().pausedBy.empty(); }

void Audio::SetMasterVolume(float volume) {
    // A value that is not finite means full volume here, unlike a voice's volume, where it means
    // silence.
    Master() = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    for (int i = 0; i < kChannels; ++i)
        if (S().voices[static_cast<size_t>(i)].active()) Push(i);
}

float Audio::masterVolume() { return Master(); }

// Remembered for the next Init and applied now if the output is open.
void Audio::SetHeadphones(bool on) {
    Headphones() = on;
    S().output.SetHeadphones(on);
}

bool Audio::headphones() { return Headphones(); }

// Voices age first, so those that ended are free before positions are worked out; the listener
// moves next, because the room and the doors depend on where it is; rendering comes last, so its
// samples carry this tick's state.
void Audio::Tick(double dtSeconds) {
    if (!(dtSeconds > 0)) return;  // also ignores NaN
    State& s = S();
    // A pause stops only the ageing. Room and door fades, the listener and the clock go on.
    if (s.pausedBy.empty())
        for (int i = 0; i < kChannels; ++i) {
            Voice& v = s.voices[static_cast<size_t>(i)];
            if (!v.active()) continue;
            // With 0.01 s left, a tick of 0.016 s brings it to 0, and the voice is freed without a
            // stop trace.
            v.remaining = std::max(0.0, v.remaining - dtSeconds);
            if (!v.active()) ReleaseVoice(i);
        }
    // A loop ends with the object it plays from (a scene unloaded under it).
    for (int i = 0; i < kChannels; ++i) {
        Voice& v = s.voices[static_cast<size_t>(i)];
        if (!v.active() || !v.loop || v.place != Place::Object || v.object.alive()) continue;
        const std::string id = v.id;
        ReleaseVoice(i);
        TraceStop(id);
    }
    Vec3 ear;
    Quat facing;
    ListenerPose(&ear, &facing);
    s.output.SetListener(ear, facing);
    const RoomAcoustics* rooms = s.acoustics.get();
    // Passed on every tick; the output ignores it until the reverb differs from the last one.
    s.output.SetRoom(rooms ? rooms->RoomReverb(rooms->RoomAt(ear)) : nullptr, kRoomFadeSeconds);
    s.output.Step(static_cast<float>(dtSeconds));
    // The share of the remaining gap closed per tick: 0.03 s gives 0.25, so a gain going from 1 to
    // 0.5 passes 0.875 and then 0.78125. At 0.12 s or more it jumps straight there.
    const float ease = std::min(1.0f, static_cast<float>(dtSeconds) / kDoorFadeSeconds);
    for (int i = 0; i < kChannels; ++i) {
        Voice& v = s.voices[static_cast<size_t>(i)];
        if (!v.active() || v.place == Place::None) continue;
        float gain, gainHF;
        // VoicePosition also updates the stored point, so the Push below sends the object's
        // movement along.
        DoorTarget(v, VoicePosition(v), ear, &gain, &gainHF);
        // Eased, and exact once close, so a settled voice tells the device nothing new.
        v.doorGain =
            std::fabs(gain - v.doorGain) < 1e-3f ? gain : v.doorGain + (gain - v.doorGain) * ease;
        v.doorGainHF = std::fabs(gainHF - v.doorGainHF) < 1e-3f
                           ? gainHF
                           : v.doorGainHF + (gainHF - v.doorGainHF) * ease;
        Push(i);
    }
    s.clock += dtSeconds;
    RenderUpTo(s.clock);
}

// Hands over the samples gathered since the last call and leaves none behind. They are gathered
// only with the capture option.
std::vector<float> Audio::TakeRendered() {
    std::vector<float> out;
    out.swap(S().captured);
    return out;
}

}  // namespace lh
