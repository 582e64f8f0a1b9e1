// What a player hears in the house, rendered through the loopback device: crying carries
// through the house but fades with distance and doors, a shut door muffles, the tiled kitchen
// rings longer than the carpeted nursery, the crying follows the baby, and the ambience beds
// play in their rooms and change with level three's horror.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/qa_commands.h"
#include "engine/core/trace.h"
#include "game/baby/baby_controller.h"
#include "game/household/door_handler.h"
#include "game/story/level_one_manager.h"
#include "game/house/house_ambience.h"
#include "game/house/house_layout.h"
#include "game/screens/scene_qa.h"
#include "game/sounds/sound_ids.h"
#include "tests/game/fixtures/scene_fixture.h"

namespace lh::test {
namespace {

constexpr Vec3 kCot{-5.6f, 3.05f, 0.765f};
constexpr Vec3 kBesideCot{-4.6f, 4.0f, 0.765f};
constexpr Vec3 kKitchen{2.0f, 1.5f, 1.0f};
constexpr Vec3 kLandingOutsideNursery{-4.75f, 4.0f, 3.0f};
constexpr std::string_view kBeds[] = {sounds::kFridgeHum, sounds::kClockTick,
                                      sounds::kWindAtWindows, sounds::kTvMurmur,
                                      sounds::kRedLightBed};

double Rms(const std::vector<float>& stereo, double from = 0, double to = 1e9) {
    const size_t frames = stereo.size() / 2;
    const size_t a = std::min(frames, static_cast<size_t>(from * Audio::kOutputRate));
    const size_t b = std::min(frames, static_cast<size_t>(to * Audio::kOutputRate));
    double sum = 0;
    for (size_t i = 2 * a; i < 2 * b; ++i) sum += double(stereo[i]) * stereo[i];
    return b > a ? std::sqrt(sum / double(2 * (b - a))) : 0;
}

double Db(double a, double b) { return 20 * std::log10((a + 1e-12) / (b + 1e-12)); }

class HouseSoundTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Log::SetQuiet(true);
        Audio::Options o;
        o.capture = true;
        ASSERT_TRUE(Audio::Init(o));
    }
    void TearDown() override {
        if (hush_) Audio::RemovePlayListener(hush_);
        Audio::Shutdown();
        Log::SetQuiet(false);
        SceneTest::TearDown();
    }
    // A level with its ambience and the baby's call for its mother (at a random moment)
    // silenced, heard from a listener of the test's own.
    void LoadQuiet(int level) {
        hush_ = Audio::AddPlayListener([](std::string_view id) {
            if (id == sounds::kBabyCallMommy) Audio::Stop(id);
        });
        Load(level);
        Find("HouseAmbience").SetActive(false);
        for (std::string_view id : kBeds) Audio::Stop(id);
        ears = &world.CreateObject("Ears");
        Audio::SetListener(ears);
    }
    // Frames of the world and the mix for `seconds`; what was heard meanwhile.
    std::vector<float> Hear(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) {
            world.Frame(kFrame);
            Audio::Tick(kFrame);
        }
        return Audio::TakeRendered();
    }
    // The listener at `at` facing `yaw`, settled into its room; then `id` from `source` for
    // `seconds`, its level returned.
    double LevelOf(std::string_view id, GameObject& source, Vec3 at, float yaw, double seconds) {
        ears->SetPosition(at);
        ears->SetRotation(QuatFromEuler({0, yaw, 0}));
        Hear(1.0);
        const int voice = Audio::PlayFrom(id, source);
        const double level = Rms(Hear(seconds), 0.2);
        Audio::StopVoice(voice);
        return level;
    }
    BabyController& Baby() { return *BabyController::instance; }

    GameObject* ears = nullptr;
    int hush_ = 0;
};

TEST_F(HouseSoundTest, CryingFromTheCotIsFaintInTheKitchenAndMuffledByTheNurseryDoor) {
    LoadQuiet(1);
    GameObject& baby = Baby().gameObject();
    baby.SetPosition(kCot);
    DoorHandler& door = *Find("BedroomDoor").GetComponent<DoorHandler>();
    if (door.isOpened) door.CloseThedoor();
    Hear(2.0);  // the door settles shut

    const double besideCot = LevelOf(sounds::kBabyIsCrying, baby, kBesideCot, 270, 2.0);
    const double kitchen = LevelOf(sounds::kBabyIsCrying, baby, kKitchen, 270, 2.0);
    EXPECT_GE(Db(besideCot, kitchen), 10.0);
    EXPECT_GT(kitchen, 0.0) << "still heard downstairs";

    const double shut = LevelOf(sounds::kBabyIsCrying, baby, kLandingOutsideNursery, 180, 2.0);
    door.OpenTheDoor();
    Hear(2.0);
    const double open = LevelOf(sounds::kBabyIsCrying, baby, kLandingOutsideNursery, 180, 2.0);
    EXPECT_GE(Db(open, shut), 6.0) << "open " << open << ", shut " << shut;
}

// A door's own sound comes from its latch, in the wall: it is heard unmuffled on both sides,
// shut or not.
TEST_F(HouseSoundTest, ADoorIsHeardFromItsLatchOnBothSides) {
    LoadQuiet(1);
    DoorHandler& door = *Find("BedroomDoor").GetComponent<DoorHandler>();
    for (Vec3 at : {kLandingOutsideNursery, Vec3(-4.75f, 4.0f, 1.8f)}) {
        ears->SetPosition(at);
        TraceRecorder trace;
        if (door.isOpened) door.CloseThedoor();
        Hear(2.0);
        door.OpenTheDoor();
        door.CloseThedoor();
        std::vector<double> gains;
        for (const auto& e : trace.Of("sound")) gains.push_back(e["gain"].get<double>());
        ASSERT_GE(gains.size(), 2u);
        for (double g : gains) EXPECT_GT(g, 0.8) << "at z " << at.z;
    }
}

TEST_F(HouseSoundTest, ASlamRingsLongerInTheTiledKitchenThanInTheCarpetedNursery) {
    if (!Audio::reverbAvailable()) GTEST_SKIP() << "OpenAL without EFX";
    LoadQuiet(1);
    const double slam = Audio::bank().Find(sounds::kDoorClose)->seconds();
    // The tail after the slam has ended, against the slam itself, dB.
    auto tail = [&](Vec3 listener, Vec3 source) {
        ears->SetPosition(listener);
        Hear(3.0);
        Audio::PlayAt(sounds::kDoorClose, source);
        const std::vector<float> heard = Hear(slam + 1.0);
        return Db(Rms(heard, slam + 0.1, slam + 0.6), Rms(heard, 0, slam));
    };
    const double kitchen = tail(kKitchen, {1.85f, 1.0f, 3.0f});
    const double nursery = tail(kBesideCot, {-4.75f, 3.5f, 2.0f});
    EXPECT_GE(kitchen - nursery, 6.0) << "kitchen " << kitchen << " dB, nursery " << nursery;
}

// Level one's first event puts the baby on the kitchen floor while it cries: the crying comes
// from there now, so following it leads downstairs.
TEST_F(HouseSoundTest, TheCryingMovesWithTheBabyToTheKitchenFloor) {
    LoadQuiet(1);
    auto& script = *Find("LevelManager").GetComponent<LevelOneManager>();
    Baby().gameObject().SetPosition(kCot);
    BabyController::PlayVoice(sounds::kBabyIsCrying);
    ears->SetPosition(script.babyEventPosition + Vec3(0.8f, 1.5f, 0));
    const double beforeEvent = Rms(Hear(1.5), 0.5);
    script.level().MoveStep(10, "test");
    script.EventTriggerOne();
    const double afterEvent = Rms(Hear(1.5), 0.5);
    EXPECT_TRUE(Audio::IsPlaying(sounds::kBabyIsCrying)) << "the crying goes on";
    EXPECT_GE(Db(afterEvent, beforeEvent), 12.0) << "right beside the kitchen listener now";
}

TEST_F(HouseSoundTest, BedsPlayInTheirRoomsDuckUnderStingersAndChangeWithLevelThreesHorror) {
    Load(3);
    for (std::string_view id : {sounds::kFridgeHum, sounds::kClockTick, sounds::kTvMurmur})
        EXPECT_EQ(Audio::InstanceCount(id), 1) << id;
    EXPECT_EQ(Audio::InstanceCount(sounds::kWindAtWindows), 2) << "kitchen and nursery windows";
    EXPECT_FALSE(Audio::IsPlaying(sounds::kRedLightBed));

    auto& ambience = *Find("HouseAmbience").GetComponent<HouseAmbience>();
    Audio::Play(sounds::kSuperNatural);
    Run(1);
    EXPECT_LT(ambience.duckLevel(), 0.5f);
    for (int i = 0; i < 60 * 7; ++i) world.Frame(kFrame);
    EXPECT_FLOAT_EQ(ambience.duckLevel(), 1.0f) << "back after the stinger";

    // The fridge moves: its hum stops for good.
    GameObject& fridge = Find("Fridge");
    fridge.SetPosition(fridge.position() + Vec3(0.5f, 0, 0));
    Run(2);
    EXPECT_FALSE(Audio::IsPlaying(sounds::kFridgeHum));
    fridge.SetPosition(fridge.position() - Vec3(0.5f, 0, 0));
    Run(2);
    EXPECT_FALSE(Audio::IsPlaying(sounds::kFridgeHum));

    // The red lights: their own bed, and the house's beds sink under it.
    TraceRecorder trace;
    Find("BedroomRedLights").SetActive(true);
    Run(2);
    EXPECT_TRUE(Audio::IsPlaying(sounds::kRedLightBed));
    Find("BedroomRedLights").SetActive(false);
    Run(2);
    EXPECT_FALSE(Audio::IsPlaying(sounds::kRedLightBed));
    ASSERT_FALSE(trace.Of("sound").empty());
    EXPECT_EQ(trace.Of("sound").front()["id"], std::string(sounds::kRedLightBed));
}

// The QA script's "sound ID [OBJECT]" plays a clip from an object as the game would.
TEST_F(HouseSoundTest, TheSoundCommandPlaysAClipFromANamedObject) {
    RegisterSceneQaCommands();
    Load(1);
    const QaCommand* sound = QaCommands::Find("sound");
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->check({"DoorOPEN", "TV", "extra"}).has_value());
    EXPECT_FALSE(sound->check({"DoorOPEN", "TV"}).has_value());

    TraceRecorder trace;
    Log::Capture log;
    sound->apply({std::string(sounds::kDoorOpen), "TV"});
    sound->apply({std::string(sounds::kScarySurprise)});
    sound->apply({std::string(sounds::kDoorOpen), "NoSuchThing"});
    const auto plays = trace.Of("sound");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_NE(plays[0]["pos"], nlohmann::json::array({0.0, 0.0, 0.0})) << "from the TV";
    EXPECT_EQ(plays[1]["pos"], nlohmann::json::array({0.0, 0.0, 0.0})) << "no place";
    EXPECT_EQ(log.Count("sound: no object named \"NoSuchThing\""), 1);
}

}  // namespace
}  // namespace lh::test
