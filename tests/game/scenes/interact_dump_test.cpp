// The interaction component in the real house, seen the way QA sees it: through the dump's
// "interact" record, and the lights', cameras' and wand's fields beside it.
#include <nlohmann/json.hpp>

#include "engine/core/camera.h"
#include "game/player/player_controller.h"
#include "tests/game/scenes/scene_fixture.h"

namespace lh::test {
namespace {

constexpr float kStandOff = 1.0f;  // metres in front of the fridge's centre
constexpr float kStandingPivot = 0.76f;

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
    stand.y = kStandingPivot;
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

    // Up at the ceiling: nothing within reach, so the label promises nothing.
    player.AimAt(player.gameObject().position() + Vec3(0, 3, 0.3f));
    Run(2);
    rec = world.Dump()["interact"];
    EXPECT_EQ(rec["label"], "");
    EXPECT_TRUE(rec["target"].is_null());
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

TEST_F(SceneTest, WandRecordShowsWhetherItCanBePickedAndIsHeld) {
    Load(3);
    const nlohmann::json dump = world.Dump();
    const nlohmann::json* wand = Record(dump, "MagicWand");
    ASSERT_NE(wand, nullptr);
    EXPECT_EQ((*wand)["wand"], (nlohmann::json{{"isInteractable", false}, {"isPicked", false}}));
}

}  // namespace
}  // namespace lh::test
