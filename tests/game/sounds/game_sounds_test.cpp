#include "game/sounds/game_sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/sounds/sound_ids.h"

namespace lh {
namespace {

constexpr double kFullScale = 32768.0;

const SoundBank& Bank() {
    static const SoundBank bank = GameSounds::Build();
    return bank;
}

struct Span {
    double peak = 0;     // of full scale
    double rms = 0;      // of full scale
    double mean = 0;     // of full scale
    double roughHz = 0;  // zero crossings / 2 per second: a rough pitch
};

Span Measure(const Clip& c, double from = 0, double to = 1e9) {
    const size_t a = std::min(c.samples.size(), static_cast<size_t>(from * c.rate));
    const size_t b = std::min(c.samples.size(), static_cast<size_t>(to * c.rate));
    Span s;
    if (b <= a) return s;
    double sum = 0, squares = 0;
    int crossings = 0;
    for (size_t i = a; i < b; ++i) {
        const double x = c.samples[i] / kFullScale;
        s.peak = std::max(s.peak, std::fabs(x));
        sum += x;
        squares += x * x;
        if (i > a && (c.samples[i] >= 0) != (c.samples[i - 1] >= 0)) ++crossings;
    }
    const double n = static_cast<double>(b - a);
    s.mean = sum / n;
    s.rms = std::sqrt(squares / n);
    s.roughHz = crossings / 2.0 / (n / c.rate);
    return s;
}

// Sounds separated by at least `gapSeconds` of near silence (20 ms windows under 5% of the
// loudest window).
int CountSoundsSeparatedBy(const Clip& c, double gapSeconds) {
    const double window = 0.02;
    std::vector<double> levels;
    for (double t = 0; t + window <= c.seconds(); t += window)
        levels.push_back(Measure(c, t, t + window).rms);
    const double loudest = *std::max_element(levels.begin(), levels.end());
    int sounds = 0;
    double quietFor = 1e9;
    for (double level : levels) {
        if (level < 0.05 * loudest) {
            quietFor += window;
        } else {
            if (quietFor >= gapSeconds) ++sounds;
            quietFor = 0;
        }
    }
    return sounds;
}

TEST(SoundBank, EveryGameSoundIsPresentAudibleUnclippedAndOfSaneLength) {
    struct Case {
        const char* id;
        double minSeconds, maxSeconds;
    };
    const Case cases[] = {
        {"PickingItem", 0.1, 0.6},   {"DoorOPEN", 0.6, 3.0},       {"DoorCLOSE", 0.3, 2.0},
        {"FartAfterEat", 0.5, 3.0},  {"BabyCallMommy", 0.6, 3.0},  {"BabyIsCrying", 2.0, 5.5},
        {"superNatural", 3.0, 5.5},  {"babyLaauughing", 0.6, 3.0}, {"HorrorAlerted", 0.5, 3.0},
        {"scarySurprise", 0.5, 3.0}, {"laserbeaam", 0.2, 1.5},     {"footstep0", 0.08, 0.5},
        {"footstep1", 0.08, 0.5},    {"footstep2", 0.08, 0.5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.id);
        const Clip* c = Bank().Find(k.id);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->id, k.id);
        EXPECT_TRUE(c->rate == 22050 || c->rate == 44100) << c->rate;
        EXPECT_GE(c->seconds(), k.minSeconds);
        EXPECT_LE(c->seconds(), k.maxSeconds);
        const Span s = Measure(*c);
        EXPECT_GE(s.peak, 0.3) << "too quiet";
        EXPECT_LE(s.peak, 0.99) << "at or near clipping";
        EXPECT_GE(s.rms, 0.02) << "mostly silence";
        EXPECT_LT(std::fabs(s.mean), 0.01) << "DC offset";
        // No step at either end, which a speaker plays as a click.
        EXPECT_LT(std::abs(c->samples.front()) / kFullScale, 0.02);
        EXPECT_LT(std::abs(c->samples.back()) / kFullScale, 0.02);
    }
    EXPECT_EQ(Bank().clips().size(), std::size(cases) + 5) << "the one-shots and five beds";
}

// The ambience beds loop under everything: long enough not to be heard repeating at once,
// well below the story's sounds, and joined end to start without a click.
TEST(SoundBank, AmbienceBedsLoopSeamlesslyBelowTheStory) {
    for (std::string_view id : {sounds::kFridgeHum, sounds::kClockTick, sounds::kWindAtWindows,
                                sounds::kTvMurmur, sounds::kRedLightBed}) {
        SCOPED_TRACE(id);
        const Clip* c = Bank().Find(id);
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->loop);
        EXPECT_GE(c->seconds(), 1.5);
        const Span s = Measure(*c);
        EXPECT_GE(s.peak, 0.05) << "audible";
        EXPECT_LE(s.peak, 0.25) << "a bed, not an event";
        EXPECT_LT(std::fabs(s.mean), 0.01) << "DC offset";
        // The step from the last sample back to the first is no bigger than the clip's own
        // steps between neighbours.
        int biggestStep = 0;
        for (size_t i = 1; i < c->samples.size(); ++i)
            biggestStep = std::max(biggestStep, std::abs(c->samples[i] - c->samples[i - 1]));
        EXPECT_LE(std::abs(c->samples.back() - c->samples.front()), biggestStep + 1);
    }
    for (const Clip& c : Bank().clips()) {
        if (c.id.rfind("amb", 0) != 0) {
            EXPECT_EQ(c.loop, c.id == sounds::kBabyIsCrying) << c.id << ": only the crying lasts";
        }
    }
}

// How far each sound carries suits a small house: the crying and the stingers are heard from
// anywhere, a door from the next room, a switch only close by.
TEST(SoundBank, ReachSuitsWhatTheSoundIs) {
    const Clip& cry = *Bank().Find(sounds::kBabyIsCrying);
    const Clip& door = *Bank().Find(sounds::kDoorClose);
    const Clip& click = *Bank().Find(sounds::kPickingItem);
    EXPECT_GE(cry.maxDistance, 20.0f);
    EXPECT_GT(cry.maxDistance, door.maxDistance);
    EXPECT_GT(door.maxDistance, click.maxDistance);
    EXPECT_LE(click.maxDistance, 8.0f);
    for (const Clip& c : Bank().clips()) {
        EXPECT_GT(c.referenceDistance, 0.0f) << c.id;
        EXPECT_GT(c.maxDistance, c.referenceDistance) << c.id;
    }
}

TEST(SoundBank, IdsAreUniqueAndFindMatchesThem) {
    const std::vector<std::string> ids = Bank().ids();
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size());
    for (const std::string& id : ids) EXPECT_EQ(Bank().Find(id)->id, id);
    EXPECT_EQ(Bank().Find("doorOPEN"), nullptr);  // ids are case-sensitive content contracts
    EXPECT_EQ(Bank().Find(""), nullptr);
    EXPECT_EQ(sounds::FootstepId(4), "footstep1");
    EXPECT_EQ(sounds::FootstepId(-1), "footstep2");
}

// Two clips that are one recipe with a different gain, or a copy, would correlate near 1.
TEST(SoundBank, ClipsDifferFromEachOther) {
    const auto& clips = Bank().clips();
    for (size_t i = 0; i < clips.size(); ++i) {
        for (size_t j = i + 1; j < clips.size(); ++j) {
            const auto& a = clips[i].samples;
            const auto& b = clips[j].samples;
            const size_t n = std::min(a.size(), b.size());
            double ab = 0, aa = 0, bb = 0;
            for (size_t k = 0; k < n; ++k) {
                ab += double(a[k]) * b[k];
                aa += double(a[k]) * a[k];
                bb += double(b[k]) * b[k];
            }
            const double correlation = ab / std::sqrt(aa * bb + 1e-9);
            EXPECT_LT(std::fabs(correlation), 0.9) << clips[i].id << " vs " << clips[j].id;
        }
    }
}

TEST(SoundBank, SynthesisIsDeterministic) {
    const SoundBank again = GameSounds::Build();
    ASSERT_EQ(again.clips().size(), Bank().clips().size());
    for (size_t i = 0; i < again.clips().size(); ++i)
        EXPECT_EQ(again.clips()[i].samples, Bank().clips()[i].samples) << again.clips()[i].id;
}

// Each clip has the shape its name promises.
TEST(SoundBank, ClipsHaveTheCharacterOfWhatTheyName) {
    const Clip& laser = *Bank().Find("laserbeaam");
    EXPECT_GT(Measure(laser, 0.0, 0.04).roughHz, 3 * Measure(laser, 0.3, 0.5).roughHz)
        << "the zap's pitch falls fast";

    const Clip& drone = *Bank().Find("superNatural");
    EXPECT_LT(Measure(drone, 0.0, 0.5).rms, 0.3 * Measure(drone, 2.5, 3.5).rms)
        << "the drone swells in slowly";

    EXPECT_EQ(CountSoundsSeparatedBy(*Bank().Find("BabyCallMommy"), 0.06), 2) << "ma-ma";
    EXPECT_EQ(CountSoundsSeparatedBy(*Bank().Find("babyLaauughing"), 0.06), 3) << "giggle bursts";
    EXPECT_GE(CountSoundsSeparatedBy(*Bank().Find("babyLaauughing"), 0.02), 9) << "ha-ha-ha";

    EXPECT_LT(Measure(*Bank().Find("FartAfterEat")).roughHz, 400) << "low and buzzy";
    EXPECT_GT(Measure(*Bank().Find("BabyIsCrying")).roughHz, 600) << "a high baby voice";
    for (int v = 0; v < sounds::kFootstepCount; ++v)
        EXPECT_LT(Measure(*Bank().Find(sounds::FootstepId(v))).roughHz, 600) << "a low thud";

    const double scarePeak = Measure(*Bank().Find("scarySurprise")).peak;
    for (const Clip& c : Bank().clips()) {
        if (c.id == "scarySurprise") continue;
        EXPECT_LT(Measure(c).peak, scarePeak) << c.id;
    }
}

}  // namespace
}  // namespace lh
