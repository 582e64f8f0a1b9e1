// What a player sees of the house, drawn under a display: every room reads at night with the
// level's start lights, the bottle is in view from the kitchen door, and each scripted event
// takes enough of the picture from where the player stands at its key moment. Coverage comes
// from the renderer's ID pass (the same one the QA command `visible` uses).
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/light.h"
#include "engine/physics/box_collider.h"
#include "engine/render/gl_window.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "game/household/door_handler.h"
#include "game/household/switch_light_handler.h"
#include "game/story/level_three_manager.h"
#include "game/story/level_two_manager.h"
#include "game/player/player_controller.h"
#include "game/house/flight_trail.h"
#include "game/house/house_layout.h"
#include "game/scenes/player_rig.h"
#include "tests/engine/render/gl_fixture.h"
#include "tests/game/fixtures/scene_fixture.h"

namespace lh {
namespace {

constexpr int kWidth = 640, kHeight = 360;

class HouseView : public test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        std::string error;
        if (!OpenTestWindow(window_, kWidth, kHeight, &error))
            GTEST_SKIP() << "no GLES 3.0 window: " << error;
        ASSERT_TRUE(renderer_.Init(window_.window(), &error)) << error;
    }
    void TearDown() override {
        if (auto* rs = world.GetSystem<RenderSystem>()) rs->SetRenderer(nullptr);
        if (renderer_.initialised()) renderer_.Shutdown();
        SceneTest::TearDown();
    }

    PlayerController& Player() { return *PlayerController::instance; }
    template <class Script>
    Script& ScriptOf() {
        return *Find("LevelManager").GetComponent<Script>();
    }
    // The body at a floor pose, level view.
    void Stand(Vec3 at, float yaw) {
        Player().TeleportTo(at, yaw);
        Player().AimAt(Player().view()->position() + QuatFromEuler({0, yaw, 0}) * Vec3(0, 0, 1));
        Run(2);
    }
    void RunFor(double seconds) {
        const double end = world.time() + seconds;
        while (world.time() < end) world.Frame(kFrame);
    }
    void Draw() {
        RenderSystem& rs = world.GetOrAddSystem<RenderSystem>();
        rs.SetRenderer(&renderer_);
        rs.BuildFrame(world, frame_, kWidth, kHeight);
        renderer_.Render(frame_);
    }
    // Fraction of the picture where the object (with its children) is the nearest surface.
    double Coverage(const std::string& object) {
        Draw();
        std::vector<DrawItem> items;
        std::vector<const ParticleDraw*> particles;
        world.GetSystem<RenderSystem>()->CollectObject(Find(object), items, particles);
        Keep(object);
        const double c = renderer_.MeasureCoverage(frame_, items, particles).fraction();
        // The figure itself, for the XML report (--gtest_output=xml).
        RecordProperty(object + "_coverage", std::to_string(c));
        return c;
    }
    // With LH_VIEW_SHOTS=DIR the pictures the checks measured are kept there as PNGs.
    void Keep(const std::string& what) {
        if (const char* dir = std::getenv("LH_VIEW_SHOTS"))
            renderer_.SaveScreenshot(std::string(dir) + "/" + what + "-" +
                                     std::to_string(shots_++) + ".png");
    }
    // Mean red and green of the picture, 0..255.
    glm::vec2 MeanRedGreen() {
        Draw();
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(renderer_.ReadPixels(&rgba, &w, &h));
        glm::dvec2 sum(0);
        for (std::size_t i = 0; i < rgba.size(); i += 4) sum += glm::dvec2(rgba[i], rgba[i + 1]);
        return rgba.empty() ? glm::vec2(0) : glm::vec2(sum / static_cast<double>(rgba.size() / 4));
    }
    // Mean of the picture's R, G and B, 0..255; `black` takes the share of pure black pixels.
    double MeanBrightness(double* black = nullptr) {
        Draw();
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(renderer_.ReadPixels(&rgba, &w, &h));
        double sum = 0;
        long dark = 0;
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            sum += rgba[i] + rgba[i + 1] + rgba[i + 2];
            dark += rgba[i] == 0 && rgba[i + 1] == 0 && rgba[i + 2] == 0;
        }
        const double pixels = static_cast<double>(rgba.size() / 4);
        if (black) *black = pixels > 0 ? dark / pixels : 0;
        return pixels > 0 ? sum / (3.0 * pixels) : 0;
    }
    void OpenEveryRoomDoor() {
        for (const char* door : {"KitchenDoor", "ChangingRoomDoor", "BedroomDoor"})
            Find(door).SetActive(false);
    }

    GlWindow window_;
    Renderer renderer_;
    FrameData frame_;
    int shots_ = 0;
};

constexpr float kFloor = player_rig::kStandingPivot;
constexpr float kUpstairs = house::kUpperFloor + player_rig::kStandingPivot;

TEST_F(HouseView, EveryRoomReadsAtNightWithTheStartLights) {
    Load(1);
    // The house is lit from its bake (a build that lost it would pass on real-time lamps).
    EXPECT_NE(world.Find("BakedLighting"), nullptr);
    OpenEveryRoomDoor();
    struct Room {
        const char* name;
        Vec3 at;
        float yaw;
    };
    // From each room's way in, looking across it.
    const Room rooms[] = {
        {"hall", {2.0f, kFloor, 9.6f}, 180},          {"kitchen", {1.85f, kFloor, 4.3f}, 180},
        {"living room", {-1.65f, kFloor, 6.5f}, 180}, {"changing room", {-3.8f, kFloor, 1.2f}, 225},
        {"stair hall", {-4.5f, kFloor, 7.5f}, 180},   {"stairs", {-4.0f, kFloor, 7.0f}, 250},
        {"landing", {-4.4f, kUpstairs, 6.6f}, 180},   {"nursery", {-3.8f, kUpstairs, 1.8f}, 230},
    };
    for (const Room& r : rooms) {
        Stand(r.at, r.yaw);
        double black = 0;
        const double mean = MeanBrightness(&black);
        Keep(r.name);
        RecordProperty(std::string(r.name) + "_mean", std::to_string(mean));
        RecordProperty(std::string(r.name) + "_black", std::to_string(black));
        EXPECT_GE(mean, 55) << r.name;
        EXPECT_LE(mean, 160) << r.name;
        // Every surface of a lit room gets some light: no pitch-black faces.
        EXPECT_LE(black, 0.02) << r.name;
    }
}

TEST_F(HouseView, TheKitchenSwitchDarkensTheKitchenAndNotTheHall) {
    Load(1);
    OpenEveryRoomDoor();
    const Vec3 kitchenAt{1.85f, kFloor, 4.3f}, hallAt{2.0f, kFloor, 9.6f};
    Stand(kitchenAt, 180);
    const double kitchenOn = MeanBrightness();
    Stand(hallAt, 180);
    const double hallOn = MeanBrightness();
    Find("KitchenLightSwitch").GetComponent<SwitchLightHandler>()->SwitchLights();
    Stand(kitchenAt, 180);
    const double kitchenOff = MeanBrightness();
    Keep("kitchen-off");
    Stand(hallAt, 180);
    const double hallOff = MeanBrightness();
    RecordProperty("kitchen_on", std::to_string(kitchenOn));
    RecordProperty("kitchen_off", std::to_string(kitchenOff));
    RecordProperty("hall_on", std::to_string(hallOn));
    RecordProperty("hall_off", std::to_string(hallOff));
    EXPECT_LE(kitchenOff, 0.6 * kitchenOn);
    EXPECT_NEAR(hallOff, hallOn, 0.1 * hallOn);
}

TEST_F(HouseView, TheBottleIsInViewFromTheKitchenDoorAtLevelOnesStart) {
    Load(1);
    Find("KitchenDoor").GetComponent<DoorHandler>()->OpenTheDoor();
    RunFor(0.6);
    Stand({1.85f, kFloor, house::kKitchenNorthZ + 0.1f}, 180);
    EXPECT_GT(Coverage("MilkBottle"), 0.0005);
}

TEST_F(HouseView, LevelTwoFlyingDiaperShowsInFlight) {
    Load(2);
    auto& script = ScriptOf<LevelTwoManager>();
    GameObject& diaper = Find("Diaper");
    // Reaching for it on the shelf; it flies off and the player turns after it.
    Stand({-5.3f, kFloor, -0.6f}, 270);
    script.TriggerSpecialEventTwo(diaper);
    RunFor(1.0);
    Player().AimAt(diaper.position());
    Run(1);
    EXPECT_GE(Coverage("Diaper"), 0.003);
    // In flight it trails glints and carries its light; landed, both go out.
    const auto& flight = *diaper.GetComponent<FlightTrail>();
    EXPECT_TRUE(flight.flying());
    EXPECT_TRUE(Find("DiaperLight").GetComponent<Light>()->enabled());
    EXPECT_GT(Find("DiaperTrail").GetComponent<ParticleSystem>()->aliveCount(), 0);
    RunFor(25.0);
    EXPECT_FALSE(flight.flying());
    EXPECT_FALSE(Find("DiaperLight").GetComponent<Light>()->enabled());
}

TEST_F(HouseView, LevelThreeFridgeEventLiftsTheFridgeInViewAndFillsTheKitchenWithFog) {
    Load(3);
    auto& script = ScriptOf<LevelThreeManager>();
    script.level().MoveStep(6, "test");
    // The bottle was just picked up from the island, so the view still looks down at it; the
    // event turns the body, not the view.
    Stand({1.6f, kFloor, 3.45f}, 180);
    Player().AimAt(Find("MilkBottle").position());
    script.TriggerSpecialEventTwo();
    // The player, moved into the hall facing the kitchen, sees the fridge lifted in its mist
    // (a second after it is let go).
    RunFor(1.5);
    EXPECT_GE(Coverage("Fridge"), 0.02) << "moved fridge from the player's pose";
    RunFor(1.0);
    Stand({1.85f, kFloor, house::kKitchenNorthZ + 0.1f}, 180);
    EXPECT_GE(Coverage("KitchenFog"), 0.25) << "fog from the kitchen door";
}

TEST_F(HouseView, LevelThreeScaryEventPutsTheMaskedBabyInTheFace) {
    Load(3);
    auto& script = ScriptOf<LevelThreeManager>();
    script.level().MoveStep(9, "test");
    script.TriggerSpecialEventThree();
    // The body's turn to its pose takes 2.5 s.
    RunFor(2.6);
    EXPECT_GE(Coverage("Baby"), 0.005) << "masked baby from the player's pose";
}

TEST_F(HouseView, LevelThreeFloatingBabyEndsInViewOfWhereThePlayerStopped) {
    Load(3);
    auto& script = ScriptOf<LevelThreeManager>();
    GameObject& baby = Find("Baby");
    // Carrying the baby to bed: the volume in the nursery's doorway stops the player as it
    // steps in, facing the room; the baby floats off and ends up hanging in front of it.
    Find("BedroomDoor").GetComponent<DoorHandler>()->OpenTheDoor();
    const GameObject& volume = Find("EventTrigger4");
    const float front = volume.position().z + volume.GetComponent<BoxCollider>()->size().z / 2;
    Stand({volume.position().x, kUpstairs, front + player_rig::kCapsuleRadius}, 180);
    baby.SetParent(&Find("babyPos"), false);
    script.level().MoveStep(12, "test");
    script.TriggerSpecialEventFive();
    RunFor(7.1);
    EXPECT_GE(Coverage("Baby"), 0.01) << "floating baby from the player's pose";
}

TEST_F(HouseView, LevelThreesNurseryIsDarkWhenThePlayerComesUpToTheGiggles) {
    const Vec3 nurseryAt{-3.8f, kUpstairs, 1.8f};
    Load(1);
    Find("BedroomDoor").SetActive(false);
    Stand(nurseryAt, 230);
    const double levelOne = MeanBrightness();
    Load(3);
    Find("BedroomDoor").SetActive(false);
    Stand(nurseryAt, 230);
    const double levelThree = MeanBrightness();
    Keep("nursery-level-three");
    RecordProperty("nursery_level_one", std::to_string(levelOne));
    RecordProperty("nursery_level_three", std::to_string(levelThree));
    EXPECT_LE(levelThree, 0.5 * levelOne);
    EXPECT_GE(levelThree, 8.0);  // the night light still shows the cot
}

TEST_F(HouseView, LevelThreesLightsFadeOutAndTheRedLightsShowWhenTheBabyFloats) {
    Load(3);
    auto& script = ScriptOf<LevelThreeManager>();
    OpenEveryRoomDoor();
    Stand({-1.65f, kFloor, 6.5f}, 180);  // the living room
    const double lit = MeanBrightness();
    const glm::vec2 litRedGreen = MeanRedGreen();
    script.level().MoveStep(12, "test");
    script.TriggerSpecialEventFive();  // lights out over 1.5 s, the house's red lights on
    RunFor(0.75);
    const double halfway = MeanBrightness();
    RunFor(1.0);
    const double faded = MeanBrightness();
    const glm::vec2 red = MeanRedGreen();
    Keep("living-red");
    RecordProperty("living_lit", std::to_string(lit));
    RecordProperty("living_halfway", std::to_string(halfway));
    RecordProperty("living_red", std::to_string(faded));
    EXPECT_LT(faded, halfway);
    EXPECT_LT(halfway, lit);
    EXPECT_GT(litRedGreen.y, 0.5f * litRedGreen.x);  // warm lamp light before
    EXPECT_LT(red.y, 0.25f * red.x);                 // red light after
    EXPECT_GT(red.x, 20.0f);
}

}  // namespace
}  // namespace lh
