#pragma once
// Sound playback by identifier on OpenAL Soft. The game's bank (SetBankSource) is synthesised
// on a worker thread from Init on; the first use of a clip waits for it. Clips play on a fixed
// pool of voices, and the same id may overlap itself.
//
// A sound has a place or none. Placed sounds (PlayFrom, PlayAt) are heard from that point
// relative to the listener (SoundListener: the player's view), follow their object while it
// moves, fall off with distance by their clip's reach, ring with the reverb of the listener's
// room and are muffled by closed doors between them and the listener (RoomAcoustics). Sounds
// with no place (Play, PlayClip) stay centred and dry.
//
// Whether a sound is playing is tracked against the clock the engine gives to Tick, so it
// means the same with a device, without one (headless, or no device could be opened) and in
// tests. Every play and stop is traced as {"ev":"sound","op":"play"|"stop","id":ID}; a play
// also carries the "volume" it plays at (its own volume times the master volume), `pos`, where
// it is heard relative to the listener ([right, up, forward] metres; [0,0,0] for no place),
// and `gain`, the volume the listener hears after distance and doors. Main thread only; the
// device mixes on OpenAL Soft's own thread.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/audio/sound_bank.h"
#include "engine/math/math.h"

namespace lh {

class GameObject;
class RoomAcoustics;

class Audio {
public:
    // Voices mixed at once; a play with every voice busy takes the one-shot nearest its end.
    static constexpr int kChannels = 32;
    // Rate of the device and of rendered output, Hz.
    static constexpr int kOutputRate = 48000;

    struct Options {
        // No device; everything is still tracked and traced.
        bool headless = false;
        // Renders the mix through a loopback device, in step with Tick, into this 48 kHz
        // stereo 16-bit WAV file (headless or not); no sound card is opened.
        std::string wavOut;
        // Renders through a loopback device into memory (TakeRendered), for tests.
        bool capture = false;
        // HRTF for headphones, where the device offers it.
        bool headphones = false;
    };

    // The function that builds the bank the ids are looked up in. Set it before Init; a new
    // function drops the bank built by the old one. Without one the bank is empty.
    static void SetBankSource(SoundBank (*build)());

    // Starts synthesising the bank and opens the sound device (or the loopback). Returns true
    // when sound is mixed; false means running silent, which is never a reason to stop the
    // game. Calling Init again restarts playback in the new mode.
    static bool Init(bool headless);
    static bool Init(const Options& options);
    // Stops everything, finishes a WAV being written and closes the device. Safe to call when
    // not initialised.
    static void Shutdown();
    // True between Init and Shutdown, whether or not a device is open.
    static bool initialised();
    // True when a device (a sound card or a loopback) mixes.
    static bool audible();
    // True when rooms reverberate (the device has EFX).
    static bool reverbAvailable();

    // Starts a one-shot of the bank's clip `id` with no place. An unknown id logs one line and
    // plays nothing. Used before Init, it initialises silently (headless) so tests of other
    // modules just work.
    static void Play(std::string_view id);
    // Starts clip `id` at `object`'s place, following it while it moves (its last place once
    // it is gone). Returns a voice ticket for StopVoice / SetVoiceVolume (0 when nothing
    // plays). A looping clip plays until stopped.
    // `offset` is a point in the object's own frame the sound comes from (a door's latch).
    static int PlayFrom(std::string_view id, GameObject& object, float volume = 1.0f,
                        Vec3 offset = Vec3(0));
    // Starts clip `id` at a fixed world point.
    static int PlayAt(std::string_view id, Vec3 point, float volume = 1.0f);
    // Starts any clip at `volume` (0..1, clamped); traced under the clip's id. With `object`
    // it is placed there as PlayFrom does.
    static int PlayClip(const Clip& clip, float volume, GameObject* object = nullptr,
                        Vec3 offset = Vec3(0));
    // Stops every playing instance of `id` (a bank id or the id of a clip given to PlayClip).
    static void Stop(std::string_view id);
    // Stops one voice by its ticket (traced like Stop); an ended ticket does nothing.
    static void StopVoice(int ticket);
    // Changes one voice's own volume (a ducked ambience bed); untraced.
    static void SetVoiceVolume(int ticket, float volume);
    static bool VoicePlaying(int ticket);
    // True while at least one instance of `id` is playing.
    static bool IsPlaying(std::string_view id);
    // How many instances of `id` are playing.
    static int InstanceCount(std::string_view id);

    // The object whose place and facing the sounds are heard from (the player's view); none
    // means the world origin facing +Z. SoundListener sets it.
    static void SetListener(GameObject* object);
    // Drops the listener when it is `object` (a destroyed listener).
    static void ForgetListener(const GameObject* object);
    // The rooms of the scene: reverb by room and doors between places. None means no reverb
    // and nothing muffled. RoomAcoustics sets it.
    static void SetAcoustics(RoomAcoustics* acoustics);
    static void ForgetAcoustics(const RoomAcoustics* acoustics);
    // The listener's place and facing as last updated (Tick).
    static Vec3 listenerPosition();

    // Listeners hear the id of every sound started (captions); they run after the play is
    // traced. Returns an id for RemovePlayListener.
    static int AddPlayListener(std::function<void(std::string_view id)> fn);
    static void RemovePlayListener(int id);

    // Pauses every sound, playing or started later, until each holder has resumed: holders
    // pause and resume by their own name ("focus" for the app in the background, an ad card
    // for its own), so their pauses compose. Paused sounds keep their place and their time.
    // Traced as {"ev":"sound","op":"pause"|"resume","by":NAME} when the first pause begins and
    // the last ends.
    static void Pause(std::string_view by);
    static void Resume(std::string_view by);
    static bool paused();

    // Scales every sound, also those playing now (0..1, clamped; the player's volume setting).
    static void SetMasterVolume(float volume);
    static float masterVolume();
    // HRTF on or off (the headphones setting); applied to an open device at once.
    static void SetHeadphones(bool on);
    static bool headphones();

    // Advances the playback clock; the engine calls it once a frame with the frame's unscaled
    // seconds (the device keeps playing while the game is paused). Moves placed voices with
    // their objects and the listener with its object, and renders that much output on a
    // loopback device.
    static void Tick(double dtSeconds);

    // Interleaved stereo samples rendered since the last call (capture mode), at kOutputRate.
    static std::vector<float> TakeRendered();

    // The synthesised bank; waits for the synthesis when it is still running (starts it when
    // nothing has yet).
    static const SoundBank& bank();
};

}  // namespace lh
