#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace lh {
namespace {

// The sound events of the trace as "op id" strings, in order.
std::vector<std::string> SoundOps(const TraceRecorder& recorder) {
    std::vector<std::string> ops;
    for (const auto& e : recorder.Of("sound"))
        if (e.contains("id"))
            ops.push_back(e.at("op").get<std::string>() + " " + e.at("id").get<std::string>());
    return ops;
}

int TotalVoices() {
    int n = 0;
    for (const std::string& id : Audio::bank().ids()) n += Audio::InstanceCount(id);
    return n;
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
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
    Audio::Play("DoorOPEN");
    EXPECT_TRUE(Audio::IsPlaying("DoorOPEN"));
    Audio::Stop("DoorOPEN");
    EXPECT_FALSE(Audio::IsPlaying("DoorOPEN"));
    EXPECT_EQ(SoundOps(trace), (std::vector<std::string>{"play DoorOPEN", "stop DoorOPEN"}));
}

TEST_F(AudioTest, PlayingLastsTheClipsLengthOnTheGivenClock) {
    for (const char* id : {"laserbeaam", "superNatural", "footstep1"}) {
        SCOPED_TRACE(id);
        const double seconds = Audio::bank().Find(id)->seconds();
        Audio::Play(id);
        Audio::Tick(seconds - 0.05);
        EXPECT_TRUE(Audio::IsPlaying(id));
        Audio::Tick(0.0);   // a paused frame moves nothing
        Audio::Tick(-1.0);  // nor does a bad one
        EXPECT_TRUE(Audio::IsPlaying(id));
        Audio::Tick(0.1);
        EXPECT_FALSE(Audio::IsPlaying(id));
    }
}

TEST_F(AudioTest, TheSameIdOverlapsAndStopEndsEveryInstance) {
    Audio::Play("BabyIsCrying");
    Audio::Tick(0.5);
    Audio::Play("BabyIsCrying");
    Audio::Tick(0.5);
    Audio::Play("BabyIsCrying");
    Audio::Play("superNatural");
    EXPECT_EQ(Audio::InstanceCount("BabyIsCrying"), 3);

    trace.Clear();
    Audio::Stop("BabyIsCrying");
    EXPECT_EQ(Audio::InstanceCount("BabyIsCrying"), 0);
    EXPECT_TRUE(Audio::IsPlaying("superNatural")) << "other sounds keep playing";
    EXPECT_EQ(SoundOps(trace), (std::vector<std::string>{"stop BabyIsCrying"}));

    // Stopping leaves nothing behind that a later tick could bring back.
    Audio::Tick(0.01);
    EXPECT_FALSE(Audio::IsPlaying("BabyIsCrying"));
}

TEST_F(AudioTest, PausesOfTwoHoldersComposeAndPausedSoundsKeepTheirTime) {
    Audio::Play("BabyIsCrying");
    const double seconds = Audio::bank().Find("BabyIsCrying")->seconds();
    Audio::Pause("focus");
    Audio::Pause("ad");
    Audio::Pause("focus");    // twice by one holder is one pause
    Audio::Play("DoorOPEN");  // starts paused
    Audio::Tick(seconds + 10);
    EXPECT_TRUE(Audio::IsPlaying("BabyIsCrying"));
    EXPECT_TRUE(Audio::IsPlaying("DoorOPEN"));
    Audio::Resume("focus");
    EXPECT_TRUE(Audio::paused()) << "the ad's pause still holds";
    Audio::Tick(seconds + 10);
    EXPECT_TRUE(Audio::IsPlaying("BabyIsCrying"));
    Audio::Resume("nobody");  // a holder that never paused changes nothing
    EXPECT_TRUE(Audio::paused());
    Audio::Resume("ad");
    EXPECT_FALSE(Audio::paused());
    Audio::Tick(seconds + 0.1);
    EXPECT_FALSE(Audio::IsPlaying("BabyIsCrying"));

    std::vector<std::string> edges;
    for (const auto& e : trace.Of("sound"))
        if (e["op"] == "pause" || e["op"] == "resume")
            edges.push_back(e["op"].get<std::string>() + " " + e["by"].get<std::string>());
    EXPECT_EQ(edges, (std::vector<std::string>{"pause focus", "resume ad"}));
}

TEST_F(AudioTest, UnknownIdLogsOneLineAndIsNotPlayed) {
    Log::Capture log;
    Audio::Play("babyLaughing");
    EXPECT_EQ(log.Count("audio: unknown sound id \"babyLaughing\""), 1);
    EXPECT_FALSE(Audio::IsPlaying("babyLaughing"));
    Audio::Stop("nothing");
    EXPECT_EQ(log.Count("audio: unknown sound id \"nothing\""), 1);
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(SoundOps(trace).empty());
    EXPECT_EQ(TotalVoices(), 0);
}

TEST_F(AudioTest, AFullPoolGivesUpTheSoundNearestItsEnd) {
    Audio::Play("footstep0");  // the oldest: least time left when the pool fills
    Audio::Tick(0.1);
    for (int i = 1; i < Audio::kChannels; ++i) Audio::Play("superNatural");
    EXPECT_EQ(TotalVoices(), Audio::kChannels);

    Audio::Play("HorrorAlerted");
    EXPECT_EQ(TotalVoices(), Audio::kChannels);
    EXPECT_TRUE(Audio::IsPlaying("HorrorAlerted"));
    EXPECT_FALSE(Audio::IsPlaying("footstep0"));
    EXPECT_EQ(Audio::InstanceCount("superNatural"), Audio::kChannels - 1);
}

TEST_F(AudioTest, PlayClipTracksAClipFromOutsideTheBank) {
    Clip beep;
    beep.id = "beep";
    beep.rate = 22050;
    beep.samples.assign(2205, 1000);  // 0.1 s
    Audio::PlayClip(beep, 0.5f);
    Audio::PlayClip(*Audio::bank().Find("footstep2"), 2.0f);  // volume is clamped, not refused
    EXPECT_TRUE(Audio::IsPlaying("beep"));
    EXPECT_TRUE(Audio::IsPlaying("footstep2"));
    Audio::Stop("beep");
    EXPECT_FALSE(Audio::IsPlaying("beep"));

    Log::Capture log;
    Clip empty;
    empty.id = "empty";
    empty.rate = 22050;
    Audio::PlayClip(empty, 1.0f);
    EXPECT_EQ(log.Count("\"empty\" has no samples"), 1);
    EXPECT_EQ(SoundOps(trace),
              (std::vector<std::string>{"play beep", "play footstep2", "stop beep"}));
}

TEST(AudioLifecycle, PlayBeforeInitRunsSilently) {
    Audio::Shutdown();
    TraceRecorder trace;
    Audio::Play("DoorCLOSE");
    EXPECT_TRUE(Audio::initialised());
    EXPECT_FALSE(Audio::audible());
    EXPECT_TRUE(Audio::IsPlaying("DoorCLOSE"));
    EXPECT_EQ(SoundOps(trace), (std::vector<std::string>{"play DoorCLOSE"}));
    Audio::Shutdown();
    EXPECT_FALSE(Audio::initialised());
    EXPECT_FALSE(Audio::IsPlaying("DoorCLOSE"));
}

// SDL's dummy driver is a real device to the mixer: the same calls, just not heard.
TEST(AudioLifecycle, PlaysOnADeviceAndReopens) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Log::SetQuiet(true);
    TraceRecorder trace;
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(Audio::Init(false));
        EXPECT_TRUE(Audio::audible());
        Audio::Play("scarySurprise");
        Audio::Play("scarySurprise");
        Clip custom;
        custom.id = "tone";
        custom.rate = 44100;
        custom.samples.assign(4410, 0);
        for (size_t i = 0; i < custom.samples.size(); ++i) custom.samples[i] = (i % 100) * 100;
        Audio::PlayClip(custom, 0.3f);
        EXPECT_EQ(Audio::InstanceCount("scarySurprise"), 2);
        EXPECT_TRUE(Audio::IsPlaying("tone"));
        Audio::Stop("scarySurprise");
        EXPECT_FALSE(Audio::IsPlaying("scarySurprise"));
        Audio::Shutdown();
    }
    Log::SetQuiet(false);
    EXPECT_EQ(SoundOps(trace).size(), 8u);
}

}  // namespace
}  // namespace lh
