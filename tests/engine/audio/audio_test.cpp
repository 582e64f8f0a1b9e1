/*
 * Checks the audio layer at two levels: its bookkeeping without a device, read through queries,
 * logs and trace records, and its actual output, rendered through a loopback device and measured
 * per channel. Both work on a small bank of synthesised clips with known lengths and pitches.
 * Audio is static state shared by all tests, so the fixtures set the bank source before Init and
 * shut down afterwards. Time moves only when Audio::Tick is called; the rendered tests do this
 * through Hear, which hands back the samples for Measure and Db to turn into levels and ratios.
 */
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/room_acoustics.h"
#include "engine/audio/sound_emitter.h"
#include "engine/audio/sound_listener.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"

namespace lh {
namespace {

// The rate of the clips, not of the rendered output. The frame offsets given to Measure count
// 48000 to the second, so 4800 is 0.1 s.
constexpr int kRate = 22050;
constexpr double kFrame = 1.0 / 60.0;

// A sine wave. The sample count is seconds times the rate, cut to a whole number: 0.2 s gives 4410
// samples. The amplitude of 12000 stays well inside the 16-bit range of 32767.
Clip Tone(const char* id, double seconds, double hz, bool loop = false) {
    Clip c;
    c.id = id;
    c.rate = kRate;
    c.loop = loop;
    c.samples.resize(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < c.samples.size(); ++i)
        c.samples[i] = static_cast<int16_t>(12000 * std::sin(2 * M_PI * hz * i / kRate));
    return c;
}

// A sharp burst of noise: what is left after it is the room's tail.
Clip Slam() {
    Clip c;
    c.id = "slam";
    c.rate = kRate;
    c.samples.resize(kRate / 20);
    // A fixed seed for a xorshift generator, so the noise is the same on each run. The samples
    // fall between -20000 and 19999, and 22050 / 20 gives 1102 of them, about 50 ms.
    uint32_t x = 12345;
    for (auto& s : c.samples) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        s = static_cast<int16_t>(static_cast<int>(x % 40000) - 20000);
    }
    return c;
}

// The lengths matter to the tests: "blip" is short enough to be nearest its end in a full pool,
// "long" outlasts several measurements in a row, and "hum" is the only loop.
SoundBank TestBank() {
    std::vector<Clip> clips = {Tone("blip", 0.2, 1000), Tone("tone", 1.5, 500),
                               Tone("long", 4.0, 300), Tone("hum", 1.0, 220, true), Slam()};
    // Index 1 is "tone", so the order of the list above must be kept. The gain test works out its
    // expected numbers from this reference distance and rolloff.
    clips[1].referenceDistance = 1;
    clips[1].rolloff = 1;
    clips[1].maxDistance = 30;
    return SoundBank(std::move(clips));
}

// The sound events of the trace as "op id" strings, in order.
std::vector<std::string> SoundOps(const TraceRecorder& recorder) {
    std::vector<std::string> ops;
    // Events without an "id" are skipped, since at("id") would throw on them.
    for (const auto& e : recorder.Of("sound"))
        if (e.contains("id"))
            ops.push_back(e.at("op").get<std::string>() + " " + e.at("id").get<std::string>());
    return ops;
}

// Adds up the instances of the bank's own ids. A clip played from outside the bank is not counted.
int TotalVoices() {
    int n = 0;
    for (const std::string& id : Audio::bank().ids()) n += Audio::InstanceCount(id);
    return n;
}

struct Level {
    double left = 0, right = 0;  // RMS of each channel
    // The RMS over both channels together, which averages the squares and not the levels: 0.3 and
    // 0.4 give the root of 0.125, about 0.354.
    double both() const { return std::sqrt(0.5 * (left * left + right * right)); }
};

// Takes interleaved left and right samples; the range is in frames, one sample of each channel,
// and toFrame is exclusive. An end past the buffer is cut back, and an empty range returns zero
// levels instead of dividing by zero.
Level Measure(const std::vector<float>& stereo, size_t fromFrame = 0, size_t toFrame = SIZE_MAX) {
    Level l;
    const size_t frames = stereo.size() / 2;
    toFrame = std::min(toFrame, frames);
    if (toFrame <= fromFrame) return l;
    for (size_t i = fromFrame; i < toFrame; ++i) {
        l.left += double(stereo[2 * i]) * stereo[2 * i];
        l.right += double(stereo[2 * i + 1]) * stereo[2 * i + 1];
    }
    l.left = std::sqrt(l.left / double(toFrame - fromFrame));
    l.right = std::sqrt(l.right / double(toFrame - fromFrame));
    return l;
}

// The ratio of a to b in decibels: twice the level is about 6 dB, four times about 12. The small
// terms keep silence finite, so two silent levels compare as 0 dB.
double Db(double a, double b) { return 20 * std::log10((a + 1e-12) / (b + 1e-12)); }

// Runs without a device: sounds are tracked and traced but nothing is audible. The recorder is a
// member, so it exists before Init and outlives Shutdown.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Audio::SetBankSource(&TestBank);
        Audio::Init(true);
    }
    void TearDown() override {
        Audio::Shutdown();
        Log::SetQuiet(false);
    }
    TraceRecorder trace;
};

TEST_F(AudioTest, PlayAndStopAreTracedWithoutADevice) {
    EXPECT_TRUE(Audio::initialised());
    EXPECT_FALSE(Audio::audible());
    Audio::Play("tone");
    EXPECT_TRUE(Audio::IsPlaying("tone"));
    Audio::Stop("tone");
    EXPECT_FALSE(Audio::IsPlaying("tone"));
    EXPECT_EQ(SoundOps(trace), (std::vector<std::string>{"play tone", "stop tone"}));
    const auto play = trace.Of("sound").front();
    EXPECT_EQ(play["pos"], nlohmann::json::array({0.0, 0.0, 0.0})) << "no place: centred";
    EXPECT_DOUBLE_EQ(play["gain"].get<double>(), 1.0);
}

TEST_F(AudioTest, PlayingLastsTheClipsLengthOnTheGivenClock) {
    for (const char* id : {"blip", "tone", "long"}) {
        SCOPED_TRACE(id);
        const double seconds = Audio::bank().Find(id)->seconds();
        Audio::Play(id);
        // The ticks add up to the clip's length plus 0.05 s. For "blip", 0.2 s long, the clock
        // reads 0.15, stays there through the zero and negative ticks, and ends at 0.25. Had the
        // -1 counted, the clip would still be playing at the last check.
        Audio::Tick(seconds - 0.05);
        EXPECT_TRUE(Audio::IsPlaying(id));
        Audio::Tick(0.0);   // a paused frame moves nothing
        Audio::Tick(-1.0);  // nor does a bad one
        EXPECT_TRUE(Audio::IsPlaying(id));
        Audio::Tick(0.1);
        EXPECT_FALSE(Audio::IsPlaying(id));
    }
    // PlayAt returns a handle to this one voice, which can be queried and stopped apart from
    // others with the same id.
    const int loop = Audio::PlayAt("hum", {0, 0, 1});
    Audio::Tick(60);
    EXPECT_TRUE(Audio::VoicePlaying(loop)) << "a loop lasts until it is stopped";
    Audio::StopVoice(loop);
    EXPECT_FALSE(Audio::IsPlaying("hum"));
}

TEST_F(AudioTest, TheSameIdOverlapsAndStopEndsEveryInstance) {
    Audio::Play("long");
    Audio::Tick(0.5);
    Audio::Play("long");
    Audio::Tick(0.5);
    Audio::Play("long");
    Audio::Play("tone");
    EXPECT_EQ(Audio::InstanceCount("long"), 3);

    trace.Clear();
    Audio::Stop("long");
    EXPECT_EQ(Audio::InstanceCount("long"), 0);
    EXPECT_TRUE(Audio::IsPlaying("tone")) << "other sounds keep playing";
    // Three instances ended, but the trace has one stop, because the call is recorded and not each
    // voice.
    EXPECT_EQ(SoundOps(trace), (std::vector<std::string>{"stop long"}));
    Audio::Tick(0.01);
    EXPECT_FALSE(Audio::IsPlaying("long"));
}

TEST_F(AudioTest, PausesOfTwoHoldersComposeAndPausedSoundsKeepTheirTime) {
    Audio::Play("long");
    const double seconds = Audio::bank().Find("long")->seconds();
    Audio::Pause("focus");
    Audio::Pause("ad");
    Audio::Pause("focus");  // twice by one holder is one pause
    Audio::Play("tone");    // starts paused
    // Longer than either clip, so both would have ended had their clocks run. The same tick is
    // repeated below with only the "ad" pause left.
    Audio::Tick(seconds + 10);
    EXPECT_TRUE(Audio::IsPlaying("long"));
    EXPECT_TRUE(Audio::IsPlaying("tone"));
    Audio::Resume("focus");
    EXPECT_TRUE(Audio::paused()) << "the ad's pause still holds";
    Audio::Tick(seconds + 10);
    EXPECT_TRUE(Audio::IsPlaying("long"));
    Audio::Resume("nobody");  // a holder that never paused changes nothing
    EXPECT_TRUE(Audio::paused());
    Audio::Resume("ad");
    EXPECT_FALSE(Audio::paused());
    // "long" still has its whole length to play, as none of the paused time counted; this tick
    // carries it just past its end.
    Audio::Tick(seconds + 0.1);
    EXPECT_FALSE(Audio::IsPlaying("long"));

    std::vector<std::string> edges;
    for (const auto& e : trace.Of("sound"))
        if (e["op"] == "pause" || e["op"] == "resume")
            edges.push_back(e["op"].get<std::string>() + " " + e["by"].get<std::string>());
    // Only the changes of the overall state are traced: the first holder to pause and the last to
    // let go. The second pause, the repeated one and the resumes that leave another holder in
    // place add nothing.
    EXPECT_EQ(edges, (std::vector<std::string>{"pause focus", "resume ad"}));
}

TEST_F(AudioTest, UnknownIdLogsOneLineAndIsNotPlayed) {
    Log::Capture log;
    // Ids are matched by exact case: the bank has "tone" but not "Tone". Stopping an unknown id is
    // logged in the same way as playing one.
    Audio::Play("Tone");
    EXPECT_EQ(log.Count("audio: unknown sound id \"Tone\""), 1);
    EXPECT_FALSE(Audio::IsPlaying("Tone"));
    Audio::Stop("nothing");
    EXPECT_EQ(log.Count("audio: unknown sound id \"nothing\""), 1);
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(SoundOps(trace).empty());
    EXPECT_EQ(TotalVoices(), 0);
}

TEST_F(AudioTest, AFullPoolGivesUpTheOneShotNearestItsEndAndKeepsLoops) {
    const int bed = Audio::PlayAt("hum", {1, 0, 0});
    Audio::Play("blip");  // the oldest one-shot: least time left when the pool fills
    Audio::Tick(0.1);
    // The loop starts at 2 because "hum" and "blip" already take two voices, which fills the pool
    // exactly. By then "blip" has 0.1 s left and each "long" has 4 s.
    for (int i = 2; i < Audio::kChannels; ++i) Audio::Play("long");
    EXPECT_EQ(TotalVoices(), Audio::kChannels);

    Audio::Play("tone");
    EXPECT_EQ(TotalVoices(), Audio::kChannels);
    EXPECT_TRUE(Audio::IsPlaying("tone"));
    EXPECT_FALSE(Audio::IsPlaying("blip"));
    EXPECT_EQ(Audio::InstanceCount("long"), Audio::kChannels - 2);
    // The pool is full again, and the one-shot nearest its end is now the first "tone", 1.5 s
    // against about 4 s. The looping "hum" is older than all of them and must still be spared.
    Audio::Play("tone");
    EXPECT_TRUE(Audio::VoicePlaying(bed)) << "a bed keeps its voice";
}

TEST_F(AudioTest, PlayClipTracksAClipFromOutsideTheBank) {
    Clip beep = Tone("beep", 0.1, 800);
    Audio::PlayClip(beep, 0.5f);
    Audio::PlayClip(*Audio::bank().Find("blip"), 2.0f);  // volume is clamped, not refused
    EXPECT_TRUE(Audio::IsPlaying("beep"));
    EXPECT_TRUE(Audio::IsPlaying("blip"));
    Audio::Stop("beep");
    EXPECT_FALSE(Audio::IsPlaying("beep"));

    Log::Capture log;
    Clip empty;
    empty.id = "empty";
    empty.rate = kRate;
    // A clip without samples is logged and not played, and leaves no play event in the trace.
    Audio::PlayClip(empty, 1.0f);
    EXPECT_EQ(log.Count("\"empty\" has no samples"), 1);
    EXPECT_EQ(SoundOps(trace), (std::vector<std::string>{"play beep", "play blip", "stop beep"}));
    // Index 1 is "blip", asked for at 2.0 and recorded at the clamped 1.0.
    EXPECT_DOUBLE_EQ(trace.Of("sound")[1]["volume"].get<double>(), 1.0);
}

// The trace says where a placed sound is heard from the listener and how loud: a listener
// facing +X (yaw 90) hears a sound 4 m along +X straight ahead at a quarter of its volume
// (reference 1 m, inverse distance), and one at +Z on its left.
TEST_F(AudioTest, APlayRecordGivesTheListenerRelativePlaceAndTheHeardGain) {
    World world;
    GameObject& ears = world.CreateObject("Ears");
    ears.SetPosition({0, 1.5f, 0});
    ears.SetRotation(QuatFromEuler({0, 90, 0}));
    ears.AddComponent<SoundListener>();
    // Scales the recorded volume and gain: at 4 m, 0.5 times 1/4 gives 0.125, and at 2 m, 0.5
    // times 1/2 gives 0.25.
    Audio::SetMasterVolume(0.5f);
    Audio::PlayAt("tone", {4, 1.5f, 0});
    Audio::PlayAt("tone", {0, 1.5f, 2});
    // The master volume is shared static state, so it is put back. The records already hold the
    // values from the moment of each play.
    Audio::SetMasterVolume(1.0f);
    const auto plays = trace.Of("sound");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0]["pos"], nlohmann::json::array({0.0, 0.0, 4.0}));
    EXPECT_DOUBLE_EQ(plays[0]["volume"].get<double>(), 0.5);
    EXPECT_DOUBLE_EQ(plays[0]["gain"].get<double>(), 0.125);
    EXPECT_EQ(plays[1]["pos"], nlohmann::json::array({-2.0, 0.0, 0.0}));
    EXPECT_DOUBLE_EQ(plays[1]["gain"].get<double>(), 0.25);
}

TEST(AudioLifecycle, PlayBeforeInitRunsSilently) {
    // Outside the fixture on purpose, since the test needs Audio not to be initialised. Play then
    // starts it by itself, without an audible device.
    Audio::Shutdown();
    Audio::SetBankSource(&TestBank);
    TraceRecorder trace;
    Audio::Play("blip");
    EXPECT_TRUE(Audio::initialised());
    EXPECT_FALSE(Audio::audible());
    EXPECT_TRUE(Audio::IsPlaying("blip"));
    EXPECT_EQ(SoundOps(trace), (std::vector<std::string>{"play blip"}));
    Audio::Shutdown();
    EXPECT_FALSE(Audio::initialised());
    EXPECT_FALSE(Audio::IsPlaying("blip"));
}

// What the listener hears, rendered through the loopback device.
class RenderedAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Audio::SetBankSource(&TestBank);
        Audio::Options o;
        o.capture = true;
        // A failed assertion here ends SetUp before `ears` is set, and gtest then skips the test
        // body, so no test runs with a null listener.
        ASSERT_TRUE(Audio::Init(o)) << "OpenAL Soft's loopback device";
        ears = &world.CreateObject("Ears");
        ears->AddComponent<SoundListener>();
    }
    void TearDown() override {
        Audio::Shutdown();
        Log::SetQuiet(false);
    }
    // Runs the mix for `seconds` and returns what was rendered meanwhile.
    std::vector<float> Hear(double seconds) {
        // Steps in whole frames. The small margin stops rounding in the running sum from adding a
        // frame: 1.0 s is 60 ticks, even if 60 additions of 1/60 come out just under 1. Only audio
        // is ticked, so a test that needs the world to move must call Frame itself.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) Audio::Tick(kFrame);
        return Audio::TakeRendered();
    }

    World world;
    GameObject* ears = nullptr;
};

TEST_F(RenderedAudioTest, ASoundToTheRightIsLouderInTheRightChannelAndANoPlaceOneIsCentred) {
    GameObject& source = world.CreateObject("Source");
    source.SetPosition({2, 0, 0});  // x is right of a listener facing +Z
    Audio::PlayFrom("tone", source);
    const Level right = Measure(Hear(1.0));
    EXPECT_GE(Db(right.right, right.left), 6.0);

    source.SetPosition({-2, 0, 0});
    // The first "tone" has 0.5 s left here. It follows the same object, so it is now on the left
    // too and does not spoil the measurement.
    Audio::PlayFrom("tone", source);
    const Level left = Measure(Hear(1.0));
    EXPECT_GE(Db(left.left, left.right), 6.0);

    // Lets the second "tone" run out; what is left of it on the left would otherwise pull the
    // centred one off balance.
    Hear(1.0);
    Audio::Play("tone");
    const Level centre = Measure(Hear(1.0));
    EXPECT_GT(centre.both(), 0.01);
    EXPECT_NEAR(Db(centre.left, centre.right), 0.0, 0.5);
}

// Headphones switch the device to HRTF and back while sounds play; the side a sound is on is
// still heard, in a different way.
TEST_F(RenderedAudioTest, HeadphonesKeepPlayingAndKeepTheSides) {
    GameObject& source = world.CreateObject("Source");
    source.SetPosition({2, 0, 0});
    Audio::PlayFrom("long", source);
    Audio::SetHeadphones(true);
    // The first 0.1 s is left out, so that the change of output mode is not measured. "long" lasts
    // 4 s and covers both readings.
    const Level hrtf = Measure(Hear(1.0), 4800);
    Audio::SetHeadphones(false);
    const Level speakers = Measure(Hear(1.0), 4800);
    EXPECT_GT(hrtf.both(), 0.005);
    EXPECT_GE(Db(hrtf.right, hrtf.left), 3.0);
    EXPECT_GE(Db(speakers.right, speakers.left), 6.0);
    // Through HRTF the far ear still hears the sound, round the head; speakers pan it hard.
    EXPECT_LE(Db(hrtf.right, hrtf.left), Db(speakers.right, speakers.left) - 6.0);
    EXPECT_FALSE(Audio::headphones());
}

TEST_F(RenderedAudioTest, ASoundFollowsItsObjectAndFallsOffWithDistance) {
    GameObject& source = world.CreateObject("Source");
    source.SetPosition({1, 0, 0});
    Audio::PlayFrom("long", source);
    const Level near = Measure(Hear(0.5), 4800);
    source.SetPosition({-8, 0, 0});  // moved while playing: now far to the left
    const Level far = Measure(Hear(0.5), 4800);
    EXPECT_GT(near.right, near.left);
    EXPECT_GT(far.left, far.right);
    EXPECT_GE(Db(near.both(), far.both()), 12.0) << "8 m away against 1 m";

    // A loop on a destroyed object ends with it, traced.
    TraceRecorder trace;
    Audio::PlayFrom("hum", source);
    world.Destroy(source);
    // The destroyed object goes in the world's frame, and the ticks in Hear come after it. "long"
    // was also playing from this object, yet the trace shows a stop only for the loop.
    world.Frame(kFrame);
    Hear(0.1);
    EXPECT_FALSE(Audio::IsPlaying("hum"));
    EXPECT_EQ(SoundOps(trace), (std::vector<std::string>{"play hum", "stop hum"}));
}

TEST_F(RenderedAudioTest, MasterVolumeAndPauseScaleWhatIsHeard) {
    Audio::Play("long");
    const double full = Measure(Hear(0.5), 2400).both();
    Audio::SetMasterVolume(0.25f);
    const double quarter = Measure(Hear(0.5), 2400).both();
    Audio::SetMasterVolume(1.0f);
    // A quarter of the volume is 20 * log10(4), about 12 dB down.
    EXPECT_NEAR(Db(full, quarter), 12.0, 1.0);
    Audio::Pause("focus");
    EXPECT_LT(Measure(Hear(0.5), 2400).both(), 1e-4) << "paused: silence, the clock runs on";
    Audio::Resume("focus");
    // Half a second of pause has cost the clip nothing: of its 4 s, 1.5 s are used before this
    // reading ends, so it cannot run out during the test.
    EXPECT_NEAR(Db(full, Measure(Hear(0.5), 2400).both()), 0.0, 1.0) << "picks up again";
}

// Two rooms side by side at x < 0 and x >= 0, with a door between them that the test opens and
// closes; the left room rings, the right one is dry.
class TwoRooms : public RoomAcoustics {
public:
    // Tests flip this while a sound is playing, to check that the change is heard on a running
    // voice.
    bool doorShut = false;
    Reverb ringing, dry;
    TwoRooms() {
        ringing.decayTime = 2.5f;
        ringing.lateReverbGain = 3.0f;
        dry.decayTime = 0.2f;
        dry.lateReverbGain = 0.2f;
    }
    int RoomAt(Vec3 p) const override { return p.x < 0 ? 0 : 1; }
    // Returns pointers to members, valid as long as this component lives.
    const Reverb* RoomReverb(int room) const override { return room == 0 ? &ringing : &dry; }
    // A shut door counts only when the two points are in different rooms. From x = -1 to x = 1 it
    // gives 1; within one room it gives 0.
    int ClosedDoorsBetween(Vec3 a, Vec3 b) const override {
        return doorShut && RoomAt(a) != RoomAt(b) ? 1 : 0;
    }
};

TEST_F(RenderedAudioTest, AClosedDoorMuffles) {
    if (!Audio::reverbAvailable()) GTEST_SKIP() << "OpenAL without EFX";
    auto& rooms = world.CreateObject("Rooms").AddComponent<TwoRooms>();
    ears->SetPosition({1, 0, 0});
    // Gives the listener's new place and room time to settle before the first reading.
    Hear(0.5);
    Audio::PlayAt("long", {-1, 0, 0});
    const double open = Measure(Hear(1.0), 4800).both();
    rooms.doorShut = true;
    // Skips 0.2 s, twice as much as the open reading, because here the filter changes under a
    // sound already playing. The three readings use 3 s of the 4 s clip.
    const double shut = Measure(Hear(1.0), 9600).both();
    EXPECT_GE(Db(open, shut), 6.0);
    rooms.doorShut = false;
    EXPECT_NEAR(Db(open, Measure(Hear(1.0), 9600).both()), 0.0, 1.5) << "opened again";
}

TEST_F(RenderedAudioTest, TheListenersRoomGivesTheReverbTail) {
    if (!Audio::reverbAvailable()) GTEST_SKIP() << "OpenAL without EFX";
    world.CreateObject("Rooms").AddComponent<TwoRooms>();
    auto tail = [&](float x) {
        ears->SetPosition({x, 0, 0});
        Hear(3.0);  // the crossfade settles, the last tail dies
        // The slam is always 1 m ahead of the listener and in the same room, so the direct sound
        // is alike in both runs and the difference comes from the room.
        Audio::PlayAt("slam", {x, 0, 1});
        const std::vector<float> heard = Hear(1.5);
        // What is left 0.3 s to 1.0 s after the 50 ms slam, against the slam itself.
        return Db(Measure(heard, 14400, 48000).both(), Measure(heard, 0, 2400).both());
    };
    // The ringing room is measured first, so the 3 s wait in the second call also has to outlast
    // its decay of 2.5 s.
    const double ringing = tail(-2), dry = tail(2);
    // Each value is already a tail measured against its own slam, so their difference compares the
    // rooms regardless of overall loudness.
    EXPECT_GE(ringing - dry, 10.0) << "ringing " << ringing << " dB, dry " << dry << " dB";
}

}  // namespace
}  // namespace lh
