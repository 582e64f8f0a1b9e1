// lh_sound_dump OUT_DIR: synthesises the sound bank, writes OUT_DIR/<id>.wav for every clip and
// prints each clip's length, peak and loudness, so the bank can be listened to and checked.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/audio/wav_writer.h"
#include "game/sounds/game_sounds.h"

namespace {

// Full scale (1.0) is 0 dB and 0.5 is about -6 dB. Silence gets -200 because the logarithm of zero
// is minus infinity.
double Decibels(double linear) { return linear > 0 ? 20.0 * std::log10(linear) : -200.0; }

}  // namespace

// Exits with 2 for wrong usage, and with 1 if the folder can't be created or a clip can't be
// saved.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argc > 0 ? argv[0] : "lh_sound_dump");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    // A folder that already exists is not an error, so the tool can be run again on the same one.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "lh_sound_dump: cannot create %s: %s\n", dir.c_str(),
                     ec.message().c_str());
        return 1;
    }

    const auto start = std::chrono::steady_clock::now();
    const lh::SoundBank bank = lh::GameSounds::Build();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("synthesised %zu clips in %.1f ms\n", bank.clips().size(), ms);
    std::printf("%-16s %8s %9s %9s\n", "id", "seconds", "peak dB", "rms dB");

    int failures = 0;
    for (const lh::Clip& clip : bank.clips()) {
        double peak = 0, sum = 0;
        for (int16_t s : clip.samples) {
            // The bank scales by 32767, so a clip normalised to 0.97 peaks at sample 31784 and
            // prints as -0.3 dB.
            const double x = s / 32768.0;
            peak = std::max(peak, std::fabs(x));
            sum += x * x;
        }
        // An empty clip would divide zero by zero; it is reported as silence instead.
        const double rms = clip.samples.empty() ? 0 : std::sqrt(sum / clip.samples.size());
        std::printf("%-16s %8.3f %9.1f %9.1f\n", clip.id.c_str(), clip.seconds(), Decibels(peak),
                    Decibels(rms));
        std::string error;
        if (!lh::WavWriter::Save(clip, (dir / (clip.id + ".wav")).string(), &error)) {
            std::fprintf(stderr, "lh_sound_dump: %s\n", error.c_str());
            // Counts the failure and carries on, so one bad write doesn't keep the remaining clips
            // from being saved.
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
