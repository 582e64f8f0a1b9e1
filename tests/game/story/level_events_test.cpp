// The levels' scripted events and the trigger volumes, in the real level scenes (headless) and,
// for the volumes' call table, in a small scene holding two level scripts at once.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/trace.h"
#include "engine/input/virtual_input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/baby/baby_controller.h"
#include "game/household/door_handler.h"
#include "game/household/magic_orb_handler.h"
#include "game/household/switch_light_handler.h"
#include "game/story/level_one_manager.h"
#include "game/story/story_texts.h"
#include "game/story/level_three_manager.h"
#include "game/story/level_two_manager.h"
#include "game/story/event_trigger.h"
#include "game/player/player_view.h"
#include "game/services/ads/ads_controller.h"
#include "game/services/review/review_prompt.h"
#include "tests/game/fixtures/test_level.h"
#include "tests/game/fixtures/scene_fixture.h"

namespace lh {
namespace {

constexpr float kPoseTolerance = 0.02f;  // metres
constexpr float kAngleTolerance = 0.5f;  // degrees

// Signed difference of two yaw angles in degrees, in (-180, 180].
float YawDelta(float a, float b) {
    float d = std::fmod(a - b, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

class LevelEvents : public test::SceneTest {
public:
    void LoadLevel(int index) {
        Load(index);
        start_ = PlayerController::instance->gameObject().position();
    }
    template <class Script>
    Script& ScriptOf() {
        return *Find("LevelManager").GetComponent<Script>();
    }
    template <class T>
    T& On(const std::string& object) {
        return *Find(object).GetComponent<T>();
    }
    BabyController& Baby() { return On<BabyController>("Baby"); }
    PlayerController& Player() { return *PlayerController::instance; }

    // Walks the player into a volume the quick way: placed at its centre, then a few frames
    // for the physics step to report the entry.
    void Enter(const std::string& volume) {
        Player().TeleportTo(Find(volume).position(), 0);
        Run(3);
    }
    void Leave() {
        Player().TeleportTo(start_, 0);
        Run(3);
    }
    // Game seconds since the scene loaded, as the trace stamps them.
    void RunUntil(double gameSeconds) {
        while (world.time() < gameSeconds) world.Frame(kFrame);
    }
    int Plays(const std::string& id) const {
        int n = 0;
        for (const auto& e : trace.Of("sound")) n += e["op"] == "play" && e["id"] == id;
        return n;
    }
    int Stops(const std::string& id) const {
        int n = 0;
        for (const auto& e : trace.Of("sound")) n += e["op"] == "stop" && e["id"] == id;
        return n;
    }
    std::string State(const std::vector<Handle<Text>>& groups, int g, int line) {
        return test::LineState(groups, g, line);
    }

    TraceRecorder trace;
    Vec3 start_{0};
};

TEST_F(LevelEvents, LevelOneVolumeTwoActsOnlyAfterVolumeOne) {
    LoadLevel(1);
    auto& script = ScriptOf<LevelOneManager>();
    auto& nursery = On<DoorHandler>("BedroomDoor");
    script.level().MoveStep(10, "test");
    script.checklist().ShowTaskGroup(4);  // as the sofa's report left it
    nursery.isLocked = true;

    Enter("EventTrigger2");
    EXPECT_EQ(script.step(), 10);
    EXPECT_NE(State(script.allGroups, 4, -1), "ticked");
    EXPECT_EQ(Plays("superNatural"), 0);

    Leave();
    Enter("EventTrigger1");
    EXPECT_EQ(script.step(), 11);
    EXPECT_TRUE(nursery.isOpened);
    EXPECT_FALSE(nursery.isLocked);
    EXPECT_TRUE(
        NearlyEqual(Baby().gameObject().position(), script.babyEventPosition, kPoseTolerance));
    EXPECT_NEAR(YawDelta(Baby().gameObject().eulerAngles().y, -35), 0, kAngleTolerance);
    EXPECT_TRUE(Baby().animationStateMachine->GetBool("SitOnGround"));

    // Back in again: the volume still calls, the event has passed. The baby stays put.
    const Vec3 moved = script.babyEventPosition + Vec3(0.5f, 0, 0);
    Baby().gameObject().SetPosition(moved);
    Leave();
    Enter("EventTrigger1");
    EXPECT_EQ(script.step(), 11);
    EXPECT_TRUE(NearlyEqual(Baby().gameObject().position(), moved, kPoseTolerance));

    Leave();
    Enter("EventTrigger2");
    EXPECT_EQ(script.step(), 12);
    EXPECT_EQ(State(script.allGroups, 4, -1), "ticked");
    EXPECT_EQ(State(script.allGroups, 5, 0), "highlighted");
    EXPECT_EQ(Stops("BabyIsCrying"), 1);
    EXPECT_EQ(Plays("superNatural"), 1);
    // After the hum's caption, the level says what the empty room means.
    auto saidEmptyCot = [&] {
        for (const auto& e : trace.Of("caption"))
            if (e["text"] == story_texts::kEmptyCotLine) return true;
        return false;
    };
    EXPECT_FALSE(saidEmptyCot());
    RunUntil(world.time() + 3.0);
    EXPECT_TRUE(saidEmptyCot());

    int entriesOfOne = 0;
    for (const auto& e : trace.Of("trigger")) entriesOfOne += e["index"] == 1;
    EXPECT_EQ(entriesOfOne, 2);
}

TEST_F(LevelEvents, LevelTwoBottleEventRepeatsWhateverTheStep) {
    LoadLevel(2);
    auto& script = ScriptOf<LevelTwoManager>();
    auto& kitchen = On<DoorHandler>("KitchenDoor");
    auto& lights = On<SwitchLightHandler>("KitchenLightSwitch");
    for (int step : {1, 5}) {
        SCOPED_TRACE("step " + std::to_string(step));
        script.level().MoveStep(step, "test");
        kitchen.isLocked = false;
        kitchen.OpenTheDoor();
        Run(60);
        Baby().gameObject().SetPosition({1, 0.5f, 1});
        const bool lightsBefore = lights.lightIsON;

        script.TriggerSpecialEventOne();
        // The switch's and the door's own reports meet the wrong step.
        EXPECT_EQ(script.step(), step);
        EXPECT_FALSE(kitchen.isOpened);
        EXPECT_TRUE(kitchen.isLocked);
        EXPECT_NE(lights.lightIsON, lightsBefore);
        EXPECT_TRUE(
            NearlyEqual(Baby().gameObject().position(), script.babyTVPosition, kPoseTolerance));
        EXPECT_TRUE(Baby().animationStateMachine->GetBool("watchingTV"));
        Run(2);
    }
    EXPECT_EQ(Plays("superNatural"), 2);
}

TEST_F(LevelEvents, FlyingDiaperIsCatchableFromItsLastLegStart) {
    // At step 5 the event ticks the flying-diaper line; at any other step it flies all the same.
    for (int step : {5, 4}) {
        SCOPED_TRACE("step " + std::to_string(step));
        LoadLevel(2);
        auto& script = ScriptOf<LevelTwoManager>();
        auto& nursery = On<DoorHandler>("BedroomDoor");
        GameObject& diaper = Find("Diaper");
        script.level().MoveStep(step, "test");
        script.checklist().ShowTaskGroup(1);
        script.checklist().ShowTaskLine(1, 1);

        // Leg times come from the script's object and the waypoints, wherever the diaper lies.
        std::vector<Vec3> points{script.gameObject().position()};
        for (const auto& w : script.diaperPositions) points.push_back(w->position());
        ASSERT_EQ(points.size(), 9u);
        std::vector<double> legEnds;
        double t = world.time();
        for (int leg = 0; leg < 8; ++leg) {
            t += LevelTwoManager::TravelDuration(points[leg], points[leg + 1]);
            legEnds.push_back(t);
        }
        EXPECT_FLOAT_EQ(LevelTwoManager::TravelDuration({0, 0, 0}, {3, 4, 0}), 5.0f / 1.5f);
        // Two metres further back from waypoint 0 than the script's object.
        diaper.SetPosition(points[0] - 2.0f * glm::normalize(points[1] - points[0]));

        script.TriggerSpecialEventTwo(diaper);
        EXPECT_EQ(diaper.layer(), 0);
        EXPECT_EQ(script.step(), step == 5 ? 6 : step);
        EXPECT_EQ(State(script.allGroups, 1, 1), step == 5 ? "ticked" : "shown");

        // Each leg starts in the frame its predecessor ends, so the flight lags by up to a
        // frame per leg.
        const double lag = 8 * kFrame;
        RunUntil(legEnds[1] - 0.05);
        EXPECT_FALSE(nursery.isOpened);
        RunUntil(legEnds[1] + lag);
        EXPECT_TRUE(nursery.isOpened);
        EXPECT_FALSE(nursery.isLocked);

        while (diaper.layer() == 0 && world.time() < legEnds[7] + 1) world.Frame(kFrame);
        EXPECT_EQ(diaper.layer(), 8);
        EXPECT_NEAR(world.time(), legEnds[6], lag);
        // Reachable as it leaves waypoint 6, not when it arrives at waypoint 7.
        EXPECT_LT(glm::distance(diaper.position(), points[7]), 0.1f);

        RunUntil(legEnds[7] + lag);
        // Landed where the flight ends, a loose item again (it settles, it is not flung off).
        EXPECT_LT(glm::distance(diaper.position(), points[8]), 0.1f);
        EXPECT_FALSE(diaper.GetComponent<Rigidbody>()->isKinematic());
    }
}

TEST_F(LevelEvents, LevelThreeFridgeEventFreezesThePlayerHalfASecondAndMovesIt) {
    LoadLevel(3);
    auto& script = ScriptOf<LevelThreeManager>();
    auto& changingRoom = On<DoorHandler>("ChangingRoomDoor");
    script.level().MoveStep(6, "test");
    const double t0 = world.time();

    script.TriggerSpecialEventTwo();
    EXPECT_EQ(script.step(), 7);
    EXPECT_TRUE(Player().blockPlayer);
    RunUntil(t0 + 0.45);
    EXPECT_TRUE(Player().blockPlayer);
    EXPECT_TRUE(changingRoom.isLocked);
    EXPECT_TRUE(On<ParticleEffect>("KitchenFog").isPlaying());
    EXPECT_FALSE(Find("KitchenDoor").activeSelf());
    RunUntil(t0 + 0.55);
    EXPECT_FALSE(Player().blockPlayer);
    EXPECT_FALSE(changingRoom.isLocked);
    const GameObject& body = Player().gameObject();
    // Placed over the floor; the walking capsule then settles on it.
    EXPECT_NEAR(body.position().x, script.playerFridgeEventPosition.x, kPoseTolerance);
    EXPECT_NEAR(body.position().z, script.playerFridgeEventPosition.z, kPoseTolerance);
    EXPECT_NEAR(body.position().y, script.playerFridgeEventPosition.y, 0.15f);
    EXPECT_NEAR(YawDelta(body.eulerAngles().y, script.playerFridgeEventRotation.y), 0,
                kAngleTolerance);
    EXPECT_NEAR(Player().viewPitch(), script.viewFridgeEventRotation.x, kAngleTolerance);
    EXPECT_TRUE(Baby().animationStateMachine->GetBool("AngryOnTable"));

    EXPECT_EQ(Plays("HorrorAlerted"), 0);
    RunUntil(t0 + 4.1);
    EXPECT_EQ(Plays("HorrorAlerted"), 1);
}

TEST_F(LevelEvents, LevelThreeScaryEventMakesTheWandUsable) {
    LoadLevel(3);
    auto& script = ScriptOf<LevelThreeManager>();
    GameObject& wandObject = Find("MagicWand");
    MagicOrbHandler* wand = wandObject.GetComponent<MagicOrbHandler>();
    if (!wand) wand = &wandObject.AddComponent<MagicOrbHandler>();
    script.magicWandScript = HandleOf(wand);
    script.level().MoveStep(9, "test");
    script.checklist().ShowTaskGroup(3);
    script.checklist().ShowTaskLine(3, 1);
    ASSERT_FALSE(wand->isInteractable);

    script.TriggerSpecialEventThree();
    EXPECT_EQ(script.step(), 10);
    EXPECT_TRUE(wand->isInteractable);
    EXPECT_EQ(State(script.allGroups, 3, 1), "ticked");
    EXPECT_EQ(State(script.allGroups, 3, 2), "highlighted");
    EXPECT_EQ(Baby().gameObject().layer(), 0);
    EXPECT_TRUE(Baby().animationStateMachine->GetBool("BabyIsSCAARY"));
    EXPECT_FALSE(On<DoorHandler>("BedroomDoor").isLocked);
    EXPECT_TRUE(Find("BedroomRedLights").activeSelf());
    EXPECT_EQ(Plays("scarySurprise"), 0);
    Run(20);
    EXPECT_EQ(Plays("scarySurprise"), 1);

    // The wand's pick-up report now ticks line 2.
    script.ValidateMilestone(3, 1);
    EXPECT_EQ(script.step(), 11);
    EXPECT_EQ(State(script.allGroups, 3, 2), "ticked");
}

TEST_F(LevelEvents, FloatingBabyEndsAtItsPoseAtSevenSecondsAndFreesThePlayerAtFive) {
    LoadLevel(3);
    auto& script = ScriptOf<LevelThreeManager>();
    GameObject& baby = Baby().gameObject();
    baby.SetParent(&Find("babyPos"), true);  // carried
    script.level().MoveStep(12, "test");
    script.checklist().ShowTaskGroup(4);
    script.checklist().HighlightTaskLine(4, 0);
    const double t0 = world.time();

    script.TriggerSpecialEventFive();
    EXPECT_EQ(script.step(), 13);
    EXPECT_EQ(baby.parent(), nullptr);
    EXPECT_TRUE(Find("OtherRedLights").activeSelf());
    EXPECT_TRUE(On<DoorHandler>("BedroomDoor").isOpened);
    EXPECT_EQ(State(script.allGroups, 4, 0), "highlighted");

    RunUntil(t0 + 3.05);
    EXPECT_EQ(State(script.allGroups, 4, 0), "ticked");
    RunUntil(t0 + 4.95);
    EXPECT_TRUE(Player().blockPlayer);
    RunUntil(t0 + 5.05);
    EXPECT_FALSE(Player().blockPlayer);
    // Halfway through the second turn: 70 to 340 degrees goes 90 degrees back, through 25.
    RunUntil(t0 + 6.0);
    EXPECT_NEAR(YawDelta(baby.eulerAngles().y, 25), 0, 2.0f);
    RunUntil(t0 + 7.05);
    EXPECT_TRUE(NearlyEqual(baby.position(), script.babyFinalPosition, kPoseTolerance));
    EXPECT_NEAR(YawDelta(baby.eulerAngles().y, 340), 0, kAngleTolerance);
}

TEST_F(LevelEvents, FloatingBabyTakenFromThePlayersArmsLeavesThemEmpty) {
    LoadLevel(3);
    auto& script = ScriptOf<LevelThreeManager>();
    BabyController& baby = Baby();
    Interact& hands = *ViewInteractOf(&Player().gameObject());
    script.level().MoveStep(12, "test");
    Run(70);  // the baby-only furniture has settled on its layer
    // Picked up from the cot with a tap, as a player does.
    Player().TeleportTo({-4.7f, 3.26f, 0.775f}, 270);
    Player().AimAt(baby.gameObject().position() +
                   baby.gameObject().rotation() * baby.bodyBoxCollider->center());
    Input::SetButton(InputSource::Script, "Jump", true);
    Run(1);
    Input::SetButton(InputSource::Script, "Jump", false);
    Run(12);
    ASSERT_TRUE(hands.isCarryingBaby);
    ASSERT_TRUE(baby.isPicked);
    const double t0 = world.time();

    script.TriggerSpecialEventFive();
    EXPECT_FALSE(hands.isCarryingBaby);
    EXPECT_FALSE(baby.isPicked);
    EXPECT_FALSE(hands.heldObject);
    EXPECT_FALSE(Find("DropButton").activeSelf());
    // The drop button's input now drops nothing: the baby flies on to its end pose.
    RunUntil(t0 + 1.0);
    Input::SetButton(InputSource::Script, "Sprint", true);
    Run(1);
    Input::SetButton(InputSource::Script, "Sprint", false);
    RunUntil(t0 + 7.05);
    EXPECT_TRUE(
        NearlyEqual(baby.gameObject().position(), script.babyFinalPosition, kPoseTolerance));
}

// Each event called one step early or late changes nothing: no step, no sound, no red light.
TEST_F(LevelEvents, EventsAtAnotherStepDoNothing) {
    struct Case {
        int level;
        const char* name;
        int step;
        std::function<void(LevelEvents&)> call;
    };
    const std::vector<Case> cases = {
        {1, "one: volume 1", 10,
         [](LevelEvents& t) { t.ScriptOf<LevelOneManager>().EventTriggerOne(); }},
        {1, "one: volume 2", 11,
         [](LevelEvents& t) { t.ScriptOf<LevelOneManager>().EventTriggerTwo(); }},
        {3, "three: feeding message", 5,
         [](LevelEvents& t) { t.ScriptOf<LevelThreeManager>().TriggerSpecialEventOne(); }},
        {3, "three: fridge", 6,
         [](LevelEvents& t) { t.ScriptOf<LevelThreeManager>().TriggerSpecialEventTwo(); }},
        {3, "three: scary", 9,
         [](LevelEvents& t) { t.ScriptOf<LevelThreeManager>().TriggerSpecialEventThree(); }},
        {3, "three: healing", 11,
         [](LevelEvents& t) { t.ScriptOf<LevelThreeManager>().TriggerSpecialEventFour(); }},
        {3, "three: floating", 12,
         [](LevelEvents& t) { t.ScriptOf<LevelThreeManager>().TriggerSpecialEventFive(); }},
    };
    for (const Case& c : cases) {
        for (int wrong : {c.step - 1, c.step + 1}) {
            SCOPED_TRACE(std::string(c.name) + " at step " + std::to_string(wrong));
            LoadLevel(c.level);
            LevelScript& script = c.level == 1 ? static_cast<LevelScript&>(ScriptOf<LevelOneManager>())
                                               : ScriptOf<LevelThreeManager>();
            script.level().MoveStep(wrong, "test");
            trace.Clear();
            c.call(*this);
            Run(30);
            EXPECT_EQ(script.step(), wrong);
            EXPECT_TRUE(trace.Of("sound").empty());
            EXPECT_FALSE(Player().blockPlayer);
            if (c.level == 3) {
                EXPECT_FALSE(Find("OtherRedLights").activeSelf());
            }
        }
    }
}

// The volumes' call table: each volume index stands for what the running level's story says,
// only the player's body counts, and a level without volumes (two) or a world without a level
// takes no entry.
TEST(EventTriggerTable, CallsOnlyItsLevelsOperation) {
    struct Row {
        int level;  // 0: no level script at all
        int index;
        const char* tag;
        int start, after;
        bool ending = false;
    };
    const std::vector<Row> rows = {
        {1, 1, "Player", 10, 11},       {1, 2, "Player", 11, 12},      {1, 3, "Player", 10, 10},
        {1, 1, "Interactable", 10, 10}, {1, 1, "Player", 9, 9},        {3, 1, "Player", 5, 6},
        {3, 2, "Player", 2, 3},         {3, 3, "Player", 11, 12},      {3, 4, "Player", 12, 13},
        {3, 5, "Player", 13, 13, true}, {3, 1, "player", 5, 5},        {2, 1, "Player", 5, 5},
        {2, 3, "Player", 11, 11},       {0, 1, "Player", 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("level " + std::to_string(r.level) + " index " + std::to_string(r.index) +
                     " tag " + r.tag);
        test::TestLevel level(r.level);
        if (level.hasScript()) level.script().level().MoveStep(r.start, "test");
        GameObject& visitor = level.world.CreateObject("Visitor");
        visitor.SetTag(r.tag);
        auto& collider = visitor.AddComponent<BoxCollider>();
        auto& volume = level.Spawn<EventTrigger>(
            "EventTrigger", [&](EventTrigger& t) { t.index = r.index; });
        volume.OnTriggerEnter(collider);
        if (!level.hasScript()) continue;
        EXPECT_EQ(level.script().step(), r.after);
        EXPECT_EQ(level.winPanel->activeSelf(), r.ending);
    }
}

}  // namespace
}  // namespace lh
