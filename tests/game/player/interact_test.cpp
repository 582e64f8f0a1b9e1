// The interaction component in a small room: the view on the player's body, a ring of aimable
// objects around it at arm's length, the on-screen buttons, the label and the hand icon.
#include "game/player/interact.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/ads_package.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/input/virtual_input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/static_boxes.h"
#include "engine/storage/settings.h"
#include "engine/ui/text.h"
#include "game/baby/baby_builder.h"
#include "game/baby/baby_controller.h"
#include "game/household/baby_bed_handler.h"
#include "game/household/baby_chair_handler.h"
#include "game/household/changing_desk_handler.h"
#include "game/household/diaper_handler.h"
#include "game/household/door_handler.h"
#include "game/household/magic_orb_handler.h"
#include "game/household/milk_bottle_handler.h"
#include "game/household/sofa_handler.h"
#include "game/household/switch_light_handler.h"
#include "game/household/fridge_handler.h"
#include "game/story/level_one_manager.h"
#include "game/story/level_three_manager.h"
#include "game/story/level_two_manager.h"
#include "game/player/player_controller.h"
#include "game/services/ads/ads_controller.h"
#include "tests/game/fixtures/test_level.h"

namespace lh {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr float kEyeHeight = 1.6f;   // metres
constexpr float kRingRadius = 1.0f;  // metres from the view to each target
constexpr int kAimLayer = 8;
constexpr const char* kTag = "Interactable";

// The test level with a ring of aim targets around the view, every interactive kind on it, and
// the other two levels' scripts beside the running one, so a call that reaches the wrong
// level's script shows.
struct InteractScene {
    test::TestLevel level;
    World& world;
    TraceRecorder& trace;
    GameObject* body = nullptr;
    GameObject* view = nullptr;
    Interact* interact = nullptr;
    GameObject *hand = nullptr, *button = nullptr, *dropButton = nullptr, *standUp = nullptr;
    Text* label = nullptr;
    GameObject *milkPos = nullptr, *diaperPos = nullptr;
    DoorHandler* door = nullptr;
    SwitchLightHandler* light = nullptr;
    FridgeHandler* fridge = nullptr;
    MilkBottleHandler* bottle = nullptr;
    DiaperHandler* diaper = nullptr;
    MagicOrbHandler* wand = nullptr;
    BabyController* baby = nullptr;
    GameObject *crate = nullptr, *chair = nullptr, *desk = nullptr, *bed = nullptr;
    GameObject* sofa = nullptr;
    int targets = 0;

    explicit InteractScene(int number = 1)
        : level(number, test::TestLevel::Start::Later),
          world(level.world),
          trace(level.trace),
          body(level.body),
          view(level.view),
          interact(level.interact),
          standUp(level.standUpButton) {
        world.SetRealtimeSource([this] { return world.time(); });
        world.FindComponent<AdsController>()->_interstitialCooldown = 0;

        hand = &world.CreateObject("HandImage");
        button = &world.CreateObject("InteractButton");
        dropButton = &world.CreateObject("DropButton");
        label = &world.CreateObject("InteractionDesc").AddComponent<Text>();
        label->SetText("scene text");

        view->SetLocalEulerAngles({-80, 0, 0});  // up at the ceiling until a test aims
        milkPos = &level.HoldPoint("milkBottlePos");
        milkPos->SetLocalPosition({0, 0, 0});
        GameObject& babyPos = level.HoldPoint("babyPos");
        babyPos.SetLocalPosition({0, -0.3f, 0.45f});
        diaperPos = &level.HoldPoint("diaperPos");
        diaperPos->SetLocalPosition({0, 0, 0});
        GameObject& wandPos = level.HoldPoint("magicWandPos");
        wandPos.SetLocalPosition({0, 0, 0});

        door = &Target("Door", {0.4f, 0.8f, 0.1f}).AddComponent<DoorHandler>();
        light = &Target("Switch", {0.2f, 0.2f, 0.1f}).AddComponent<SwitchLightHandler>();
        GameObject& fridgeBody = Target("Fridge", {0.4f, 0.6f, 0.3f});
        fridge = &fridgeBody.AddComponentWith<FridgeHandler>([&](FridgeHandler& t) {
            t.doorTR = world.CreateObject("FridgeDoor", &fridgeBody).handle();
            t.afterOpenLayer = kAimLayer;  // still aimable while open
        });
        crate = &Target("Crate", {0.3f, 0.3f, 0.3f});
        crate->SetTag("Untagged");
        bottle = &Item("MilkBottle").AddComponent<MilkBottleHandler>();
        diaper = &Item("Diaper").AddComponent<DiaperHandler>();
        wand = &Target("MagicWand", {0.1f, 0.3f, 0.1f}).AddComponent<MagicOrbHandler>();
        chair = &Target("BabyChair", {0.3f, 0.3f, 0.3f});
        chair->AddComponent<BabyChairHandler>();
        desk = &Target("ChangingDesk", {0.3f, 0.3f, 0.3f});
        desk->AddComponent<ChangingDeskHandler>();
        bed = &Target("BabyBed", {0.3f, 0.3f, 0.3f});
        bed->AddComponent<BabyBedHandler>();
        sofa = &Target("Sofa", {0.3f, 0.3f, 0.3f});
        sofa->AddComponent<SofaHandler>();

        BabyBuildSettings settings;
        settings.position = RingPoint(targets++) - Vec3(0, 0.25f, 0);
        GameObject& babyRoot = BuildBaby(world, settings);
        babyRoot.SetTag(kTag);
        baby = babyRoot.GetComponent<BabyController>();

        {
            Interact& i = *interact;
            i.interactTag = kTag;
            i.interactButton = button->handle();
            i.handImageObj = hand->handle();
            i.interactionDesc = HandleOf(label);
            i.milkBottlePos = milkPos->handle();
            i.babyPos = babyPos.handle();
            i.diaperPos = diaperPos->handle();
            i.magicWandPos = wandPos.handle();
            i.onBabyPickOnlyItems = {chair->handle(), desk->handle(), bed->handle()};
            i.dropItemButton = dropButton->handle();
            i.watchingTVButton = standUp->handle();
        }
        level.StartNow();
    }


    // Targets sit on a ring at eye height, 30 degrees apart, so each is aimed at on its own.
    static Vec3 RingPoint(int index) {
        const float yaw = glm::radians(30.0f * static_cast<float>(index));
        return {kRingRadius * std::sin(yaw), kEyeHeight, kRingRadius * std::cos(yaw)};
    }
    GameObject& Target(const char* name, Vec3 size) {
        GameObject& o = world.CreateObject(name);
        o.SetPosition(RingPoint(targets++));
        o.SetTag(kTag);
        o.SetLayer(kAimLayer);
        o.AddComponent<BoxCollider>().SetSize(size);
        return o;
    }
    GameObject& Item(const char* name) {
        GameObject& o = Target(name, {0.1f, 0.2f, 0.1f});
        Rigidbody& rb = o.AddComponent<Rigidbody>();
        rb.SetKinematic(true);  // rests where it is placed, as on a shelf
        return o;
    }

    void AimAt(Vec3 point) { view->SetRotation(LookRotation(point - view->position())); }
    void AimAt(const GameObject& o) { AimAt(o.position()); }
    void AimAtBaby() {
        const GameObject& root = baby->gameObject();
        AimAt(root.position() + root.rotation() * baby->bodyBoxCollider->center());
    }
    void Frame() { world.Frame(kFrame); }
    // Pressed in one frame, released in the next.
    void Press(const char* buttonName) {
        Input::SetButton(InputSource::Script, buttonName, true);
        Frame();
        Input::SetButton(InputSource::Script, buttonName, false);
        Frame();
    }
    void Tap() { Press("Jump"); }
    int InterstitialRequests() const {
        int n = 0;
        for (const auto& e : trace.Of("ads"))
            if (e["op"] == "interstitial_show") ++n;
        return n;
    }
};

TEST(Interact, SceneStartClearsTheLabelHidesButtonsAndTakesFurnitureOutOfReachAfterASecond) {
    InteractScene s;
    EXPECT_EQ(s.label->text(), "");
    EXPECT_FALSE(s.dropButton->activeSelf());
    EXPECT_FALSE(s.button->activeSelf());
    s.world.Advance(0.9);
    EXPECT_EQ(s.bed->layer(), kAimLayer);
    s.world.Advance(0.2);
    for (GameObject* o : {s.chair, s.desk, s.bed}) EXPECT_EQ(o->layer(), 0) << o->name();
}

// Everything a tap can change, in one string: two differ when a tap did something.
std::string Fingerprint(const InteractScene& s) {
    std::string out;
    for (bool b : {s.door->isOpened, s.fridge->isOpened, s.light->lightIsON, s.bottle->isPicked,
                   s.diaper->isPicked, s.wand->isPicked, s.baby->isPicked,
                   s.interact->isHoldingItem, s.interact->isCarryingBaby, s.interact->isSeated})
        out += b ? '1' : '0';
    return out + " sounds " + std::to_string(s.trace.Of("sound").size()) + " milestones " +
           std::to_string(s.trace.Of("milestone").size());
}

// Each row: how the scene is set, where the view aims, what the hand icon and the label show,
// and whether a tap then does anything. The label names what the tap does and is empty when it
// does nothing ("LOCKED" says why nothing happens). An empty hand means "left as it was".
struct LabelCase {
    const char* name;
    std::function<void(InteractScene&)> setUp;
    std::function<void(InteractScene&)> aim;
    std::string label;
    std::optional<bool> hand;
    bool tapActs;
};

TEST(Interact, OneTableDecidesLabelHandIconAndTapFromTheTargetAndTheCarryingState) {
    auto at = [](GameObject* InteractScene::*member) {
        return [member](InteractScene& s) { s.AimAt(*(s.*member)); };
    };
    auto atC = [](auto member) {
        return [member](InteractScene& s) { s.AimAt((s.*member)->gameObject()); };
    };
    auto none = [](InteractScene&) {};
    auto carrying = [](InteractScene& s) { s.interact->isCarryingBaby = true; };
    auto holding = [](const char* kind) {
        return [kind](InteractScene& s) {
            s.interact->isHoldingItem = true;
            s.interact->heldItemKind = kind;
        };
    };
    const auto door = atC(&InteractScene::door);
    const auto fridge = atC(&InteractScene::fridge);
    const auto bottle = atC(&InteractScene::bottle);
    const auto baby = [](InteractScene& s) { s.AimAtBaby(); };
    const auto up = [](InteractScene& s) { s.AimAt(s.view->position() + Vec3(0, 1, 0.2f)); };
    const std::vector<LabelCase> cases = {
        {"empty space", none, up, "", true, false},
        {"untagged target", none, at(&InteractScene::crate), "", {}, false},
        {"locked door", [](InteractScene& s) { s.door->isLocked = true; }, door, "LOCKED", false,
         false},
        {"closed door", none, door, "Open the Door", true, true},
        {"open closeable door", [](InteractScene& s) { s.door->isOpened = true; }, door,
         "Close the Door", true, true},
        {"open door that stays open",
         [](InteractScene& s) {
             s.door->isOpened = true;
             s.door->isCloseable = false;
         },
         door,
         "",
         {},
         false},
        {"closed fridge", none, fridge, "Open the Fridge", true, true},
        {"closed fridge, not interactable",
         [](InteractScene& s) { s.fridge->isInteractable = false; }, fridge, "", true, false},
        {"open fridge", [](InteractScene& s) { s.fridge->isOpened = true; }, fridge, "", false,
         false},
        {"light on", none, atC(&InteractScene::light), "Switch OFF lights", true, true},
        {"light off", [](InteractScene& s) { s.light->lightIsON = false; },
         atC(&InteractScene::light), "Switch ON lights", true, true},
        {"sofa, hands full", holding("milkBottle"), at(&InteractScene::sofa), "Watch TV on Sofa",
         true, true},
        {"chair, no baby", none, at(&InteractScene::chair), "", {}, false},
        {"chair, baby carried", carrying, at(&InteractScene::chair), "Put Down the Baby", true,
         true},
        {"desk, baby carried", carrying, at(&InteractScene::desk), "Put Baby On the Table", true,
         true},
        {"bed, baby carried", carrying, at(&InteractScene::bed), "Put Baby in Bed", true, true},
        {"wand, not yet interactable", none, atC(&InteractScene::wand), "", {}, false},
        {"wand, interactable", [](InteractScene& s) { s.wand->isInteractable = true; },
         atC(&InteractScene::wand), "Pick the Wand", true, true},
        {"bottle", none, bottle, "Pick the Bottle", true, true},
        {"bottle already picked", [](InteractScene& s) { s.bottle->isPicked = true; }, bottle, "",
         false, false},
        {"bottle, baby carried", carrying, bottle, "", {}, false},
        {"diaper", none, atC(&InteractScene::diaper), "Pick the Diaper", true, true},
        {"diaper, bottle held", holding("milkBottle"), atC(&InteractScene::diaper), "", {}, false},
        {"baby", none, baby, "Pickup the Baby", true, true},
        {"baby already picked", [](InteractScene& s) { s.baby->isPicked = true; }, baby, "", false,
         false},
        {"baby being lifted into the arms", carrying, baby, "", {}, false},
        {"baby, bottle held", holding("milkBottle"), baby, "Feed the Baby", true, true},
        {"baby, diaper held", holding("babyDiaper"), baby, "Change Baby Diaper", true, true},
        {"baby, wand held", holding("magicWand"), baby, "", {}, false},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.name);
        InteractScene s;
        for (GameObject* o : {s.chair, s.desk, s.bed}) o->SetLayer(kAimLayer);
        c.setUp(s);
        s.label->SetText("before");
        // The icon starts opposite to the expected state so that a change shows.
        const bool handBefore = c.hand ? !*c.hand : false;
        s.hand->SetActive(handBefore);
        s.button->SetActive(true);
        c.aim(s);
        s.Frame();
        EXPECT_EQ(s.label->text(), c.label);
        EXPECT_EQ(s.hand->activeSelf(), c.hand.value_or(handBefore));
        // Empty space hides the button; an untagged target leaves it as it was.
        EXPECT_EQ(s.button->activeSelf(), std::string(c.name) != "empty space");

        const std::string before = Fingerprint(s);
        s.Tap();
        s.world.Advance(0.2);  // the baby's lift takes a tenth of a second
        EXPECT_EQ(Fingerprint(s) != before, c.tapActs) << before << " -> " << Fingerprint(s);
    }
}

// A box between the view and the door, half way: what the ray does with it.
struct BlockerCase {
    const char* name;
    int layer;
    bool trigger;
    bool stopsTheRay;
};

TEST(Interact, TheRayStopsAtTheFirstSolidSurfaceButNotAtTriggersTheBodyOrWhatIsCarried) {
    const BlockerCase cases[] = {
        {"wall", 0, false, true},
        {"furniture on the aimable layer, untagged", kAimLayer, false, true},
        {"trigger volume", 0, true, false},
        {"what the player carries", kCarriedLayer, false, false},
        {"the player's own body", kPlayerLayer, false, false},
    };
    for (const BlockerCase& c : cases) {
        SCOPED_TRACE(c.name);
        InteractScene s;
        GameObject& blocker = s.world.CreateObject("Blocker");
        blocker.SetPosition(Vec3(0, kEyeHeight, 0.5f));
        blocker.SetLayer(c.layer);
        auto& box = blocker.AddComponent<BoxCollider>();
        box.SetSize({0.6f, 0.6f, 0.05f});
        box.SetTrigger(c.trigger);
        s.button->SetActive(true);
        s.AimAt(s.door->gameObject());
        s.Tap();
        EXPECT_EQ(s.door->isOpened, !c.stopsTheRay);
        EXPECT_EQ(s.label->text(), c.stopsTheRay ? "" : "Close the Door");
        const nlohmann::json rec = s.interact->Describe();
        EXPECT_EQ(rec["target"], c.stopsTheRay ? "Blocker" : "Door");
        EXPECT_EQ(rec["useTarget"], c.stopsTheRay ? nlohmann::json(nullptr) : "Door");
        // A wall offers nothing to press; an aimable object without the tag leaves the button.
        EXPECT_EQ(s.button->activeSelf(), !c.stopsTheRay || c.layer == kAimLayer);
    }
}

TEST(Interact, AWallIsNamedByItsOwnBoxInTheDump) {
    InteractScene s;
    GameObject& shell = s.world.CreateObject("HouseShell");
    auto& boxes = shell.AddComponent<StaticBoxes>();
    boxes.AddBox({Vec3(0, kEyeHeight, 3), Vec3(2, 2, 0.1f), Vec3(0)}, "FarWall");
    boxes.AddBox({Vec3(0, kEyeHeight, 0.5f), Vec3(0.6f, 0.6f, 0.05f), Vec3(0)}, "KitchenWallNorth");
    s.AimAt(s.door->gameObject());
    s.Frame();
    EXPECT_EQ(s.interact->Describe()["target"], "KitchenWallNorth");
    EXPECT_EQ(s.label->text(), "");
}

// The dot a little off the light switch: above its top edge by `degrees`, with or without a
// wall plate standing in front of the switch.
struct NearMissCase {
    const char* name;
    float degreesOff;  // beyond the switch's top edge, seen from the view
    bool wallInFront;
    bool taken;
};

TEST(Interact, ANearMissAroundTheDotIsTakenAFarOneIsNotAndWallsStillStopIt) {
    const NearMissCase cases[] = {
        {"near miss", 2.5f, false, true},
        {"far miss", 10.0f, false, false},
        {"near miss behind a wall", 2.5f, true, false},
    };
    for (const NearMissCase& c : cases) {
        SCOPED_TRACE(c.name);
        InteractScene s;
        const GameObject& sw = s.light->gameObject();
        const Vec3 toSwitch = sw.position() - s.view->position();
        if (c.wallInFront) {
            GameObject& wall = s.world.CreateObject("WallPlate");
            wall.SetPosition(s.view->position() + toSwitch * 0.6f);
            wall.SetRotation(LookRotation(toSwitch));
            wall.AddComponent<BoxCollider>().SetSize({0.4f, 0.4f, 0.02f});
        }
        // The switch's collider is 0.24 m high and stands 0.97 m away at its front.
        const float edge = glm::degrees(std::atan(0.12f / 0.97f));
        const float up = glm::radians(edge + c.degreesOff);
        s.AimAt(sw.position() + Vec3(0, std::tan(up) * glm::length(toSwitch), 0));
        s.Frame();
        EXPECT_EQ(s.label->text(), c.taken ? "Switch OFF lights" : "");
        EXPECT_EQ(s.button->activeSelf(), c.taken);
        s.Tap();
        EXPECT_EQ(s.light->lightIsON, !c.taken);
    }
}

// The door moved away from the view along its line of sight: within reach the label names
// what a tap does; a few metres off only the faint cue says to come closer, and a tap does
// nothing; a wall, a locked door or more than the cue's distance leave both empty.
struct CloserCase {
    const char* name;
    float back;         // metres the door moves away from its place 1 m before the view
    float aboveTop;     // degrees the dot sits above the door's top edge; < 0: at its centre
    bool wallBetween;   // a wall 0.5 m before the door
    bool locked;
    const char* label;
    const char* cue;
};

TEST(Interact, AUsableThingOutOfReachBringsTheCloserCueNotTheLabel) {
    const char* kCue = "Come closer \u00b7 Open the Door";
    const CloserCase cases[] = {
        {"within reach", 0, -1, false, false, "Open the Door", ""},
        {"beyond reach", 1.5f, -1, false, false, "", kCue},
        {"beyond reach, the dot just above it", 1.5f, 2, false, false, "", kCue},
        {"beyond reach behind a wall", 1.5f, -1, true, false, "", ""},
        {"beyond reach and locked", 1.5f, -1, false, true, "", ""},
        {"beyond the cue's distance", 3.5f, -1, false, false, "", ""},
    };
    for (const CloserCase& c : cases) {
        SCOPED_TRACE(c.name);
        InteractScene s;
        Text& cue = s.world.CreateObject("CloserCue").AddComponent<Text>();
        s.interact->closerCue = HandleOf(&cue);
        s.door->isLocked = c.locked;
        GameObject& door = s.door->gameObject();
        door.SetPosition(door.position() + Vec3(0, 0, c.back));
        if (c.wallBetween) {
            GameObject& wall = s.world.CreateObject("Wall");
            wall.SetPosition(door.position() - Vec3(0, 0, 0.5f));
            wall.AddComponent<BoxCollider>().SetSize({1.0f, 1.0f, 0.05f});
        }
        Vec3 at = door.position();
        if (c.aboveTop >= 0) {
            // The door's collider is 0.8 m high; its front face stands 0.05 m before its centre.
            const float ahead = at.z - 0.05f - s.view->position().z;
            const float top = glm::degrees(std::atan(0.4f / ahead));
            at.y = kEyeHeight + std::tan(glm::radians(top + c.aboveTop)) * (at.z - s.view->position().z);
        }
        s.AimAt(at);
        s.Frame();
        EXPECT_EQ(s.label->text(), c.label);
        EXPECT_EQ(cue.text(), c.cue);
        EXPECT_EQ(s.interact->Describe()["closer"], c.cue) << s.interact->Describe().dump();
        EXPECT_EQ(s.button->activeSelf(), *c.label != '\0');
        s.Tap();
        EXPECT_EQ(s.door->isOpened, *c.label != '\0');
    }
}

TEST(Interact, TapsOnDoorFridgeAndLightAndOnNothingAtAll) {
    InteractScene s;
    s.AimAt(s.door->gameObject());
    s.Tap();
    EXPECT_TRUE(s.door->isOpened);
    s.world.Advance(0.6);  // the swing
    EXPECT_EQ(s.label->text(), "Close the Door");
    s.Tap();
    EXPECT_FALSE(s.door->isOpened);

    s.door->isLocked = true;
    s.Tap();
    EXPECT_FALSE(s.door->isOpened);
    EXPECT_TRUE(s.button->activeSelf());

    s.fridge->isInteractable = false;
    s.AimAt(s.fridge->gameObject());
    s.Tap();
    EXPECT_FALSE(s.fridge->isOpened);
    s.fridge->isInteractable = true;
    s.Tap();
    EXPECT_TRUE(s.fridge->isOpened);

    s.AimAt(s.light->gameObject());
    s.Frame();
    EXPECT_EQ(s.label->text(), "Switch OFF lights");
    s.Tap();
    EXPECT_FALSE(s.light->lightIsON);
    EXPECT_EQ(s.label->text(), "Switch ON lights");

    // An untagged target takes no tap.
    s.crate->AddComponent<DoorHandler>();
    s.AimAt(*s.crate);
    s.Tap();
    EXPECT_FALSE(s.crate->GetComponent<DoorHandler>()->isOpened);
}

TEST(Interact, BottleIsCarriedToTheBabyAndFedToIt) {
    InteractScene s;
    s.AimAt(s.bottle->gameObject());
    s.Tap();
    EXPECT_TRUE(s.interact->isHoldingItem);
    EXPECT_EQ(s.interact->heldItemKind, "milkBottle");
    EXPECT_TRUE(s.dropButton->activeSelf());
    EXPECT_EQ(s.milkPos->child(0), &s.bottle->gameObject());

    s.AimAtBaby();
    s.Frame();
    EXPECT_EQ(s.label->text(), "Feed the Baby");
    s.Tap();
    s.Frame();
    EXPECT_FALSE(s.interact->isHoldingItem);
    EXPECT_EQ(s.interact->heldItemKind, "");
    EXPECT_FALSE(s.dropButton->activeSelf());
    EXPECT_EQ(s.world.Find("MilkBottle"), nullptr);  // the baby drank it
    EXPECT_EQ(s.label->text(), "Pickup the Baby");
}

TEST(Interact, DroppedDiaperLeavesHandsFreeAndAsksForAnInterstitial) {
    InteractScene s;
    s.AimAt(s.diaper->gameObject());
    s.Tap();
    ASSERT_TRUE(s.interact->isHoldingItem);
    EXPECT_TRUE(s.dropButton->activeSelf());
    s.world.Advance(AdsPackage::kLoadSeconds + 0.5);  // an interstitial is ready
    const int before = s.InterstitialRequests();
    s.Press("Sprint");
    EXPECT_FALSE(s.interact->isHoldingItem);
    EXPECT_FALSE(s.dropButton->activeSelf());
    EXPECT_FALSE(s.diaper->isPicked);
    EXPECT_EQ(s.InterstitialRequests(), before + 1);
    s.AimAtBaby();
    s.Frame();
    EXPECT_EQ(s.label->text(), "Pickup the Baby");
}

TEST(Interact, DiaperPickTakenOverByTheLevelLeavesHandsEmpty) {
    InteractScene s(2);  // level two turns the first pick into its scripted event
    s.AimAt(s.diaper->gameObject());
    s.Tap();
    EXPECT_FALSE(s.interact->isHoldingItem);
    EXPECT_EQ(s.interact->heldItemKind, "");
    EXPECT_FALSE(s.dropButton->activeSelf());
    EXPECT_EQ(s.interact->heldObject.get(), &s.diaper->gameObject());
}

TEST(Interact, WandIsHeldOnlyOnceItAttachesAndThenWithoutDropButton) {
    InteractScene s(3);
    s.AimAt(s.wand->gameObject());
    s.Tap();  // not interactable yet: it stays put and the hands stay free
    EXPECT_FALSE(s.wand->isPicked);
    EXPECT_FALSE(s.interact->isHoldingItem);
    EXPECT_EQ(s.interact->heldItemKind, "");
    s.AimAt(s.bottle->gameObject());
    s.Tap();
    EXPECT_EQ(s.interact->heldItemKind, "milkBottle");
    s.Press("Sprint");
    ASSERT_FALSE(s.interact->isHoldingItem);
    s.world.Advance(1.5);  // the bottle falls out of the way

    s.wand->isInteractable = true;  // the level script allows it
    s.AimAt(s.wand->gameObject());
    s.Tap();
    EXPECT_TRUE(s.wand->isPicked);
    EXPECT_TRUE(s.interact->isHoldingItem);
    EXPECT_EQ(s.interact->heldItemKind, "magicWand");
    EXPECT_FALSE(s.dropButton->activeSelf());
    s.Press("Sprint");
    EXPECT_TRUE(s.interact->isHoldingItem);
    s.AimAtBaby();
    s.Tap();  // feeding and changing need the bottle or the diaper
    EXPECT_TRUE(s.interact->isHoldingItem);
    EXPECT_FALSE(s.baby->isPicked);
    s.interact->DeactivateDropButton();
    EXPECT_FALSE(s.interact->isHoldingItem);
    EXPECT_EQ(s.interact->heldItemKind, "");
    EXPECT_FALSE(s.interact->heldObject);
}

TEST(Interact, CarriedBabyMakesTheFurnitureReachableAfterASecondAndGoesToBed) {
    InteractScene s;
    s.world.Advance(1.1);  // the scene start's run has put the furniture out of reach
    s.AimAtBaby();
    s.Tap();
    EXPECT_TRUE(s.interact->isCarryingBaby);
    EXPECT_TRUE(s.dropButton->activeSelf());
    s.world.Advance(0.8);
    EXPECT_EQ(s.bed->layer(), 0);
    s.world.Advance(0.3);
    for (GameObject* o : {s.chair, s.desk, s.bed}) EXPECT_EQ(o->layer(), kAimLayer) << o->name();
    EXPECT_TRUE(s.baby->isPicked);

    s.AimAt(s.bottle->gameObject());
    s.Tap();  // hands are full
    EXPECT_FALSE(s.interact->isHoldingItem);
    EXPECT_FALSE(s.bottle->isPicked);

    s.AimAt(*s.bed);
    s.Frame();
    EXPECT_EQ(s.label->text(), "Put Baby in Bed");
    s.Tap();
    EXPECT_FALSE(s.interact->isCarryingBaby);
    EXPECT_FALSE(s.dropButton->activeSelf());
    EXPECT_FALSE(s.baby->isPicked);
    s.world.Advance(1.1);
    for (GameObject* o : {s.chair, s.desk, s.bed}) EXPECT_EQ(o->layer(), 0) << o->name();
}

TEST(Interact, DroppedBabyFallsAndItsLimbsLeadBackToIt) {
    InteractScene s;
    AdsPackage::Instance().SetAutoClose(0.0);  // the drop's interstitial must not hold the fall
    GameObject& root = s.baby->gameObject();
    GameObject* head = root.FindChild("Head");
    ASSERT_NE(head, nullptr);
    // Posed: the limbs are triggers, so aiming at the head meets the torso box or nothing.
    s.AimAt(*head);
    RaycastHit hit;
    if (Physics::Raycast(s.view->position(), s.view->forward(), 1.5f, 1 << kAimLayer, &hit)) {
        EXPECT_EQ(hit.object, &root);
    }

    s.AimAtBaby();
    s.Tap();
    s.world.Advance(AdsPackage::kLoadSeconds + 0.5);  // an interstitial is ready
    const int before = s.InterstitialRequests();
    s.Press("Sprint");
    EXPECT_FALSE(s.interact->isCarryingBaby);
    EXPECT_FALSE(s.dropButton->activeSelf());
    EXPECT_EQ(s.InterstitialRequests(), before + 1);
    s.world.Advance(2.0);  // falls to the floor and settles
    EXPECT_LT(root.position().y, 0.5f);
    for (GameObject* o : {s.chair, s.desk, s.bed}) EXPECT_EQ(o->layer(), 0) << o->name();

    // Dropped: the limbs are solid bodies of their own; from straight above, the ray meets the
    // head itself.
    s.body->SetPosition(head->position() + Vec3(0, 1.0f - kEyeHeight, -0.05f));
    s.AimAt(*head);
    ASSERT_TRUE(
        Physics::Raycast(s.view->position(), s.view->forward(), 1.5f, 1 << kAimLayer, &hit));
    EXPECT_EQ(hit.object, head);
    s.Frame();
    EXPECT_EQ(s.label->text(), "Pickup the Baby");
    s.Tap();
    EXPECT_TRUE(s.interact->isCarryingBaby);
    EXPECT_EQ(s.interact->heldObject.get(), &root);
}

TEST(Interact, SofaSeatsThePlayerAndTheStandUpButtonGetsThemOut) {
    InteractScene s;
    s.interact->isHoldingItem = true;  // the sofa takes the player with hands full
    s.interact->heldItemKind = "milkBottle";
    s.AimAt(*s.sofa);
    s.Tap();
    EXPECT_TRUE(s.interact->isSeated);
    EXPECT_TRUE(s.standUp->activeSelf());
    EXPECT_TRUE(PlayerController::instance->isWatchingTV);
    s.world.Advance(AdsPackage::kLoadSeconds + 0.5);
    const int before = s.InterstitialRequests();
    s.Press("StandUP");
    EXPECT_FALSE(s.standUp->activeSelf());
    EXPECT_FALSE(PlayerController::instance->isWatchingTV);
    EXPECT_EQ(s.InterstitialRequests(), before + 1);
}

TEST(Interact, PauseGoesToTheRunningLevel) {
    for (int level : {1, 2, 3, 4}) {
        SCOPED_TRACE("level " + std::to_string(level));
        InteractScene s(level);
        s.Press("Pause");
        // Level "4" has no script: the pause input goes nowhere.
        EXPECT_EQ(s.level.pausePanel->activeSelf(), level <= 3);
        EXPECT_EQ(s.world.timeScale(), level <= 3 ? 0.0f : 1.0f);
    }
}

TEST(Interact, EveryReleaseOfTheInteractButtonAsksForAnInterstitial) {
    InteractScene s;
    // Each interstitial closes on the next frame; spaced releases each find a fresh one loaded.
    AdsPackage::Instance().SetAutoClose(0.0);
    const double kReload = AdsPackage::kLoadSeconds + 0.5;
    s.world.Advance(AdsPackage::kLoadSeconds + 0.5);
    s.AimAt(s.view->position() + Vec3(0, 1, 0.2f));  // nothing ahead
    s.Tap();
    EXPECT_EQ(s.InterstitialRequests(), 1);
    s.world.Advance(kReload);
    s.AimAt(*s.crate);  // a target that takes no action
    s.Tap();
    EXPECT_EQ(s.InterstitialRequests(), 2);
    s.world.Advance(kReload);
    s.AimAt(s.door->gameObject());  // an action runs
    s.Tap();
    EXPECT_TRUE(s.door->isOpened);
    EXPECT_EQ(s.InterstitialRequests(), 3);
    // Holding the button asks for nothing until it is let go.
    s.world.Advance(kReload);
    Input::SetButton(InputSource::Script, "Jump", true);
    s.world.Advance(0.5);
    EXPECT_EQ(s.InterstitialRequests(), 3);
    Input::SetButton(InputSource::Script, "Jump", false);
    s.Frame();
    EXPECT_EQ(s.InterstitialRequests(), 4);
}

}  // namespace
}  // namespace lh
