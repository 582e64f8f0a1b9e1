// The interaction component in the real house, seen the way QA sees it: through the dump's
// "interact" record, and the lights', cameras' and wand's fields beside it.
#include <nlohmann/json.hpp>

#include "engine/core/camera.h"
#include "engine/input/virtual_input.h"
#include "game/household/milk_bottle_handler.h"
#include "game/household/switch_light_handler.h"
#include "game/household/fridge_handler.h"
#include "game/player/player_controller.h"
#include "tests/game/fixtures/scene_fixture.h"

namespace lh::test {
namespace {

// Places the player in a loaded level, aims the view at an object and checks what the dump then
// reports: the target under the ray, the label and the state a tap would act on. The aiming tests
// run a few frames after each move before they read a new dump, since a dump is a snapshot. Record
// picks one object's entry out of a dump, while Used reads the handlers themselves to tell whether
// a tap took effect.
constexpr float kStandOff = 1.0f;  // metres in front of the fridge's centre
constexpr float kStandingPivot = 0.76f;

// Returns the first entry with that name, or null when there is none. The pointer leads into the
// dump passed in, so the caller must keep that dump in a variable for as long as it uses the
// result.
const nlohmann::json* Record(const nlohmann::json& dump, const std::string& name) {
    for (const auto& o : dump["objects"])
        if (o["name"] == name) return &o;
    return nullptr;
}

TEST_F(SceneTest, InteractRecordSaysWhatATapWouldDoAndNothingOnABareCeiling) {
    Load(1);
    PlayerController& player = *PlayerController::instance;
    GameObject& fridge = Find("Fridge");
    // The fridge's door is on its +Z face.
    Vec3 stand = fridge.position() + fridge.rotation() * Vec3(0, 0, kStandOff);
    // The offset starts from the fridge's own pivot, so its height is replaced by the standing
    // body's.
    stand.y = kStandingPivot;
    // Adding 180 turns the player back toward the door: a fridge at yaw 90 gives 270.
    player.TeleportTo(stand, fridge.eulerAngles().y + 180);
    Run(1);
    player.AimAt(fridge.position());
    Run(2);
    nlohmann::json rec = world.Dump()["interact"];
    EXPECT_EQ(rec["label"], "Open the Fridge");
    EXPECT_EQ(rec["target"], "Fridge");
    EXPECT_EQ(rec["hand"], true);
    EXPECT_EQ(rec["button"], true);
    EXPECT_EQ(rec["holding"], false);
    EXPECT_EQ(rec["carryingBaby"], false);
    EXPECT_TRUE(rec["heldItem"].is_null());
    EXPECT_EQ(rec["seated"], false);

    // Up at the ceiling: the ray names it, and the label promises nothing.
    player.AimAt(player.gameObject().position() + Vec3(0, 3, 0.3f));
    Run(2);
    rec = world.Dump()["interact"];
    EXPECT_EQ(rec["label"], "");
    EXPECT_EQ(rec["target"], "KitchenCeiling");
    // The ray still has a target here, so the two fields differ: target names what is hit, and
    // useTarget stays null when a tap would do nothing.
    EXPECT_TRUE(rec["useTarget"].is_null());
    EXPECT_EQ(rec["button"], false);

    const nlohmann::json dump = world.Dump();
    const nlohmann::json* lamp = Record(dump, "KitchenLamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ((*lamp)["light"]["enabled"], true);
    EXPECT_GT((*lamp)["light"]["intensity"].get<double>(), 0.0);
    const nlohmann::json* view = Record(dump, "MainCamera");
    ASSERT_NE(view, nullptr);
    const Camera* camera = player.gameObject().child(0)->GetComponent<Camera>();
    EXPECT_NEAR((*view)["camera"]["fov"].get<double>(), camera->fieldOfView, 1e-3);
}

// Where the player stands and what they aim at, what the dump names and says, and whether the
// tap then used the object aimed at.
struct ThroughCase {
    const char* name;
    Vec3 stand;  // the body's pivot
    float yaw;
    const char* aimAt;
    // What the ray meets first, which differs from aimAt when something stands between.
    const char* target;
    const char* label;
    // Speaks of aimAt, not target: with the closed door in the way, the label is the door's, and
    // the fridge must stay shut.
    bool tapUses;
};

// Whether the switch, the fridge or the bottle has been used.
bool Used(GameObject& o) {
    // The lights start on, so off means the switch was used; the fridge and bottle flags start
    // false and turn true.
    if (auto* sw = o.GetComponent<SwitchLightHandler>()) return !sw->lightIsON;
    if (auto* fridge = o.GetComponent<FridgeHandler>()) return fridge->isOpened;
    if (auto* bottle = o.GetComponent<MilkBottleHandler>()) return bottle->isPicked;
    ADD_FAILURE() << o.name() << " is not a switch, a fridge or the bottle";
    return false;
}

TEST_F(SceneTest, NothingBehindAWallOrAClosedDoorIsOfferedOrUsedAndFromTheRoomItIs) {
    const ThroughCase cases[] = {
        {"kitchen switch from the hall",
         {2.75f, 0.76f, 5.3f},
         180,
         "KitchenLightSwitch",
         "KitchenHallWall",
         "",
         false},
        {"kitchen switch from the kitchen",
         {2.75f, 0.76f, 3.7f},
         0,
         "KitchenLightSwitch",
         "KitchenLightSwitch",
         "Switch OFF lights",
         true},
        {"fridge from the living room",
         {-0.3f, 0.76f, 3.9f},
         90,
         "Fridge",
         "KitchenLivingWall",
         "",
         false},
        {"fridge through the closed kitchen door",
         {2.2f, 0.76f, 5.05f},
         200,
         "Fridge",
         "KitchenDoor",
         "Open the Door",
         false},
        {"fridge from the kitchen",
         {1.9f, 0.76f, 3.9f},
         270,
         "Fridge",
         "Fridge",
         "Open the Fridge",
         true},
        {"bottle from the living room",
         {-0.3f, 0.76f, 2.6f},
         90,
         "MilkBottle",
         "KitchenLivingWall",
         "",
         false},
        {"bottle from the kitchen",
         {1.6f, 0.76f, 3.45f},
         180,
         "MilkBottle",
         "MilkBottle",
         "Pick the Bottle",
         true},
    };
    for (const ThroughCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Reloaded for each case, so a fridge opened or a light switched off by one case cannot
        // affect the next.
        Load(1);
        PlayerController& player = *PlayerController::instance;
        player.TeleportTo(c.stand, c.yaw);
        Run(1);
        GameObject& aimed = Find(c.aimAt);
        player.AimAt(aimed.position());
        Run(2);
        const nlohmann::json rec = world.Dump()["interact"];
        EXPECT_EQ(rec["target"], c.target);
        EXPECT_EQ(rec["label"], c.label);
        // The button is down for one frame and then released, which makes one tap; two more frames
        // run before Used reads the result.
        Input::SetButton(InputSource::Script, "Jump", true);
        Run(1);
        Input::SetButton(InputSource::Script, "Jump", false);
        Run(2);
        EXPECT_EQ(Used(aimed), c.tapUses);
    }
}

TEST_F(SceneTest, WandRecordShowsWhetherItCanBePickedAndIsHeld) {
    Load(3);
    const nlohmann::json dump = world.Dump();
    const nlohmann::json* wand = Record(dump, "MagicWand");
    ASSERT_NE(wand, nullptr);
    // Compares the whole record, so an added field fails too. The extra parentheses keep the macro
    // from splitting its arguments at the commas inside the braces.
    EXPECT_EQ((*wand)["wand"], (nlohmann::json{{"isInteractable", false}, {"isPicked", false}}));
}

}  // namespace
}  // namespace lh::test
