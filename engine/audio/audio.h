#pragma once
// Sound playback by identifier. The bank is synthesised on a worker thread from Init on (the
// first use of a clip waits for it); clips play as one-shots on a
// fixed pool of channels, and the same id may overlap itself. Whether a sound is playing is
// tracked against the clock the engine gives to Tick, so it means the same with a device,
// without one (headless, or no device could be opened) and in tests. Every play and stop is
// traced as {"ev":"sound","op":"play"|"stop","id":ID}; a play also carries the "volume" it
// plays at (its own volume times the master volume). Main thread only.
#include <functional>
#include <string>
#include <string_view>

#include "engine/audio/clip.h"
#include "engine/audio/sound_bank.h"

namespace lh {

class Audio {
public:
    // Channels mixed at once; a play with every channel busy takes the one nearest its end.
    static constexpr int kChannels = 32;

    // Starts synthesising the bank (once per process) and, unless `headless`, opens the sound
    // device.
    // Returns true when sound is audible; false means running silent, which is never a reason
    // to stop the game. Calling Init again restarts playback in the new mode.
    static bool Init(bool headless);
    // Stops everything and closes the device. Safe to call when not initialised.
    static void Shutdown();
    // True between Init and Shutdown, whether or not a device is open.
    static bool initialised();
    // True when a device is open.
    static bool audible();

    // Starts a one-shot of the bank's clip `id`. An unknown id logs one line and plays nothing.
    // Used before Init, it initialises silently (headless) so tests of other modules just work.
    static void Play(std::string_view id);
    // Starts a one-shot of any clip at `volume` (0..1, clamped); traced under the clip's id.
    static void PlayClip(const Clip& clip, float volume);
    // Stops every playing instance of `id` (a bank id or the id of a clip given to PlayClip).
    static void Stop(std::string_view id);
    // True while at least one instance of `id` is playing.
    static bool IsPlaying(std::string_view id);
    // How many instances of `id` are playing.
    static int InstanceCount(std::string_view id);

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

    // Advances the playback clock; the engine calls it once a frame with the frame's unscaled
    // seconds (the device keeps playing while the game is paused).
    static void Tick(double dtSeconds);

    // The synthesised bank; waits for the synthesis when it is still running (starts it when
    // nothing has yet).
    static const SoundBank& bank();
};

}  // namespace lh
