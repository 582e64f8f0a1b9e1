// The highlighted task's object is drawn with a rim in the real level scenes: it moves on with
// the checklist, follows the checklist only (it changes no state), and "Settings.TaskHints" 0
// switches it off.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ads/ads_overlay_view.h"
#include "engine/core/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_reservation.h"
#include "engine/ui/text.h"
#include "engine/ui/touch_controls.h"
#include "engine/ui/touch_joystick.h"
#include "game/baby/baby_controller.h"
#include "game/house/house_rooms.h"
#include "game/player/player_controller.h"
#include "game/player/player_view.h"
#include "game/screens/task_arrow.h"
#include "game/screens/task_hints.h"
#include "game/settings/game_settings.h"
#include "game/story/level_one_manager.h"
#include "game/story/level_three_manager.h"
#include "tests/game/fixtures/scene_fixture.h"

namespace lh {
namespace {

class TaskHintsTest : public test::SceneTest {
protected:
    const TaskHints& Hints() { return *Find("TaskHints").GetComponent<TaskHints>(); }
    std::string Glowing() {
        const GameObject* o = Hints().glowing();
        return o ? o->name() : "";
    }
    // Draw items of the frame with a rim, and all of them.
    std::pair<int, int> RimmedItems() {
        RenderSystem& rs = world.GetOrAddSystem<RenderSystem>();
        FrameData frame;
        rs.BuildFrame(world, frame, 640, 360);
        int rimmed = 0;
        for (const DrawItem& item : frame.items) rimmed += item.material.rim != glm::vec3(0.0f);
        return {rimmed, static_cast<int>(frame.items.size())};
    }
};

TEST_F(TaskHintsTest, TheNextTasksObjectGlowsAndMovesOnWithTheChecklist) {
    Load(1);
    Run(30);
    EXPECT_EQ(Glowing(), "MilkBottle");
    // The bottle's own meshes take the rim, nothing else.
    const int bottleMeshes =
        static_cast<int>(Find("MilkBottle").GetComponentsInChildren<MeshRenderer>().size());
    auto [rimmed, all] = RimmedItems();
    EXPECT_GT(rimmed, 0);
    EXPECT_LE(rimmed, bottleMeshes);
    EXPECT_GT(all, rimmed);
    // It pulses.
    const glm::vec3 a = world.GetOrAddSystem<RenderSystem>().highlightRim();
    Run(40);
    EXPECT_NE(world.GetOrAddSystem<RenderSystem>().highlightRim(), a);

    auto& script = *Find("LevelManager").GetComponent<LevelOneManager>();
    script.ValidateMilestone(0, 0);
    Run(2);
    EXPECT_EQ(Glowing(), "Baby");
    script.ValidateMilestone(0, 1);
    Run(2);
    // The desk needs the baby in the player's arms: until then the baby shows the way.
    EXPECT_EQ(Glowing(), "Baby");
    Find("Baby").GetComponent<BabyController>()->IS_PICKED(true);
    Run(2);
    EXPECT_EQ(Glowing(), "ChangingDesk");
}

// The arrow at the screen's edge: where the player stands and looks decides whether it shows,
// which side it takes and which room it names.
TEST_F(TaskHintsTest, TheEdgeArrowPointsAtTheNextTasksObjectWhenItIsOutOfView) {
    Load(1);
    Run(2);
    // The level's intro card is up at first: the arrow would stand over its text.
    ASSERT_TRUE(Find("IntroPanel").activeInHierarchy());
    EXPECT_FALSE(Find("TaskArrow").activeSelf());
    Find("IntroPanel").SetActive(false);
    Run(2);
    const GameObject& bottle = Find("MilkBottle");
    const TaskArrow& arrow = *Find("TaskHints").GetComponent<TaskArrow>();
    auto room = [&] { return Find("TaskArrowRoom").GetComponent<Text>()->text(); };
    struct Case {
        const char* where;
        Vec3 at;
        float yaw;
        bool aim;  // look straight at the bottle
        bool shows;
        int side;  // -1 left edge, 1 right edge, 0 not at a side
        const char* room;
    } cases[] = {
        // In the kitchen looking at the bottle: the glow is enough.
        {"in view", {1.6f, 0.76f, 3.45f}, 180, true, false, 0, ""},
        // Same room, the island west of the player: on the left facing north, on the right
        // facing south.
        {"kitchen, bottle to the left", {2.9f, 0.76f, 2.5f}, 0, false, true, -1, ""},
        {"kitchen, bottle to the right", {2.9f, 0.76f, 2.5f}, 180, false, true, 1, ""},
        // The hall, facing the front door: the kitchen is behind.
        {"hall, back to the kitchen", {2.0f, 0.76f, 9.6f}, 0, false, true, 0, "Kitchen"},
        // Facing the kitchen's door from there: over the doorway, the name says to go through.
        {"hall, the kitchen's door ahead",
         {2.0f, 0.76f, 9.6f},
         180,
         true,
         true,
         0,
         "This way: Kitchen"},
        // The living room, the kitchen behind the wall ahead on the left: the arrow leads out
        // through the hall's opening, further left, not through the wall.
        {"living room, kitchen behind the wall",
         {-1.5f, 0.76f, 1.0f},
         90,
         false,
         true,
         -1,
         "Kitchen"},
        // Upstairs in the nursery, looking its way through floor and walls.
        {"nursery, through walls", {-4.8f, 3.26f, 1.3f}, 0, true, true, 0, "Kitchen, downstairs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        auto* player = PlayerController::instance.get();
        player->TeleportTo(c.at, c.yaw);
        if (c.aim) player->AimAt(bottle.position());
        Run(2);
        ASSERT_EQ(Find("TaskArrow").activeSelf(), c.shows);
        if (!c.shows) continue;
        EXPECT_EQ(room(), c.room);
        if (c.side != 0) {
            EXPECT_GT(arrow.direction().x * c.side, 0.5f);
            // Out by the side of the area the canvas lays out in (inside its margin).
            EXPECT_GT(arrow.at().x * c.side, 380) << "at the side's edge";
        }
    }
    // Upstairs, the bottle below: the arrow leads to the top of the stairs (west of the landing
    // strip), not through the floor; facing north, the stairs' top is on the left.
    PlayerController::instance->TeleportTo({-4.75f, 3.26f, 2.9f}, 0);
    Run(2);
    ASSERT_TRUE(Find("TaskArrow").activeSelf());
    EXPECT_LT(arrow.direction().x, -0.5f) << "toward the stairs, west";
    EXPECT_EQ(room(), "Kitchen, downstairs");

    // The arrow follows the checklist and the setting, like the glow.
    GameSettings::Set(GameSettings::PREF_TASK_HINTS, 0);
    Run(2);
    EXPECT_FALSE(Find("TaskArrow").activeSelf());
    GameSettings::Set(GameSettings::PREF_TASK_HINTS, 1);
    Run(2);
    EXPECT_TRUE(Find("TaskArrow").activeSelf());
}

// What the arrow shows says where to go: a marker over the doorway to take (a down arrow there
// read as "go back"), steps going down and the words over the way down the stairs, and a turn
// round when the way lies behind.
TEST_F(TaskHintsTest, TheArrowSaysDownTheStairsAndTurnRound) {
    Load(1);
    Find("IntroPanel").SetActive(false);
    Run(2);
    const GameObject& bottle = Find("MilkBottle");
    const TaskArrow& arrow = *Find("TaskHints").GetComponent<TaskArrow>();
    auto text = [&](const char* name) { return Find(name).GetComponent<Text>()->text(); };
    const struct {
        const char* where;
        Vec3 at;
        float yaw;
        bool aim;                         // look straight at the bottle
        std::vector<std::string> glyphs;  // one of these
        bool stairs;                      // the steps drawn instead
        const char* room;
    } cases[] = {
        {"hall, the kitchen's door ahead",
         {2.0f, 0.76f, 9.6f},
         180,
         true,
         {"▼"},
         false,
         "This way: Kitchen"},
        {"hall, back to the kitchen", {2.0f, 0.76f, 9.6f}, 0, false, {"↶", "↷"}, false, "Kitchen"},
        {"kitchen, the bottle behind", {1.6f, 0.76f, 3.45f}, 0, false, {"↶", "↷"}, false, ""},
        {"upstairs, the flight's top to the left",
         {-4.75f, 3.26f, 2.9f},
         0,
         false,
         {"←", "↖", "↙"},
         false,
         "Kitchen, downstairs"},
        {"upstairs, facing the flight's top",
         {-4.75f, 3.26f, 2.9f},
         270,
         false,
         {""},
         true,
         "Down the stairs: Kitchen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        auto* player = PlayerController::instance.get();
        player->TeleportTo(c.at, c.yaw);
        if (c.aim) {
            player->AimAt(bottle.position());
        } else {
            player->AimAt(player->view()->position() + player->gameObject().forward());
        }
        Run(2);
        ASSERT_TRUE(Find("TaskArrow").activeSelf());
        EXPECT_EQ(text("TaskArrowRoom"), c.room);
        const std::string glyph = text("TaskArrowGlyph");
        EXPECT_NE(std::find(c.glyphs.begin(), c.glyphs.end(), glyph), c.glyphs.end()) << glyph;
        EXPECT_EQ(Find("TaskArrowStairs").activeSelf(), c.stairs);
        // A turn stands at the side it names.
        if (glyph == "↷" || glyph == "↶") {
            EXPECT_GT(arrow.direction().x * (glyph == "↷" ? 1 : -1), 0.5f);
        }
    }
    // In the player's own room under the view (on the floor at their feet), the words say to
    // look down; ahead but off to the side, nothing is said.
    Find("MilkBottle").SetPosition({2.6f, 0.05f, 2.0f});
    auto* player = PlayerController::instance.get();
    player->TeleportTo({2.6f, 0.76f, 2.6f}, 180);
    player->AimAt(player->view()->position() + player->gameObject().forward());
    Run(2);
    ASSERT_TRUE(Find("TaskArrow").activeSelf());
    EXPECT_EQ(text("TaskArrowGlyph"), "↓");
    EXPECT_EQ(text("TaskArrowRoom"), "Look down");
    // Seated (on the sofa, the task's object under the player), the arrow keeps out of the way.
    PlayerViewInteract()->isSeated = true;
    Run(2);
    EXPECT_FALSE(Find("TaskArrow").activeSelf());
    PlayerViewInteract()->isSeated = false;
    player->TeleportTo({2.6f, 0.76f, 2.6f}, 90);
    player->AimAt(player->view()->position() + player->gameObject().forward());
    Run(2);
    ASSERT_TRUE(Find("TaskArrow").activeSelf());
    EXPECT_EQ(text("TaskArrowRoom"), "");
}

// A thing on screen but under the checklist panel (the nursery's switch up in the top-left
// corner while the player looks down) is not in view: the arrow points at it.
TEST_F(TaskHintsTest, AThingUnderTheChecklistIsNotInView) {
    Load(1);
    Find("IntroPanel").SetActive(false);
    Run(2);
    const Vec3 bottle = Find("MilkBottle").position();
    auto* player = PlayerController::instance.get();
    player->TeleportTo({2.9f, 0.76f, 4.2f}, 180);
    Run(1);
    // Turn the view right and down of the bottle until it stands in the checklist's middle.
    const Vec3 eye = player->view()->position(), d = bottle - eye;
    const float yaw = std::atan2(d.x, d.z) + glm::radians(31.0f);
    const float pitch = std::atan2(d.y, std::hypot(d.x, d.z)) - glm::radians(28.0f);
    player->AimAt(eye + Vec3(std::sin(yaw) * std::cos(pitch), std::sin(pitch),
                             std::cos(yaw) * std::cos(pitch)));
    Run(2);
    const Camera& cam = *player->view()->GetComponent<Camera>();
    const Canvas& canvas = *Find("LevelCanvas").GetComponent<Canvas>();
    const Vec2 half = canvas.layoutSize() * 0.5f;
    const float tanV = std::tan(glm::radians(cam.fieldOfView) * 0.5f);
    const Vec3 v = glm::inverse(player->view()->rotation()) * (bottle - player->view()->position());
    const Vec2 at = half + Vec2(v.x / (tanV * half.x / half.y), -v.y / tanV) / v.z * half;
    const UiRect panel = Find("ChecklistPanel").GetComponent<RectTransform>()->LayoutRect();
    ASSERT_TRUE(at.x > panel.position.x && at.x < panel.position.x + panel.size.x &&
                at.y > panel.position.y && at.y < panel.position.y + panel.size.y)
        << "the bottle at " << at.x << " " << at.y;
    EXPECT_TRUE(Find("TaskArrow").activeSelf());
}

// On a phone the right edge holds Drop and Use: the arrow standing at that edge, its room's name
// included, moves in from them rather than covering one.
TEST_F(TaskHintsTest, TheArrowStandsClearOfTheOnScreenButtons) {
    Load(1);
    Find("IntroPanel").SetActive(false);
    auto& controls = *Find("TouchControls").GetComponent<TouchControls>();
    controls.dropButton->SetActive(true);  // as while something is carried
    controls.interactButton->SetActive(true);
    // A phone held sideways, the banner's room taken at the bottom.
    Find("LevelCanvas").GetComponent<Canvas>()->SetScreenSize(844, 390);
    ScreenReservation::Set(world, 0, AdsOverlayView::kBannerRoom);
    Run(2);
    ASSERT_TRUE(controls.shown());
    // The bottle to the right, in the kitchen; and the hall's opening to the right from the
    // living room.
    const struct {
        Vec3 at;
        float yaw;
    } poses[] = {{{2.9f, 0.76f, 2.5f}, 180}, {{-1.5f, 0.76f, 6.5f}, 0}};
    for (const auto& pose : poses) {
        PlayerController::instance->TeleportTo(pose.at, pose.yaw);
        Run(2);
        ASSERT_TRUE(Find("TaskArrow").activeSelf());
        const auto rectOf = [&](const GameObject& o) {
            return o.GetComponent<RectTransform>()->LayoutRect();
        };
        const UiRect disc = rectOf(Find("TaskArrow"));
        EXPECT_GT(disc.centre().x, 779) << "at the right side";
        for (const GameObject* button : {controls.dropButton, controls.interactButton}) {
            const UiRect r = rectOf(*button);
            // The disc and the 150 units of a room's name under it.
            const bool apart = disc.centre().x + 75 < r.position.x ||
                               disc.centre().x - 75 > r.position.x + r.size.x ||
                               disc.position.y + disc.size.y + 36 < r.position.y ||
                               disc.position.y > r.position.y + r.size.y;
            EXPECT_TRUE(apart) << button->name();
        }
    }
    // Looking up, the bottle all round and below: wherever the arrow goes, it and the room's
    // name stay off the walking stick in the bottom-left corner.
    const auto rectOf = [&](const GameObject& o) {
        return o.GetComponent<RectTransform>()->LayoutRect();
    };
    const auto overlaps = [](const UiRect& a, const UiRect& b) {
        return a.position.x < b.position.x + b.size.x && b.position.x < a.position.x + a.size.x &&
               a.position.y < b.position.y + b.size.y && b.position.y < a.position.y + a.size.y;
    };
    int low = 0;
    for (float yaw = 0; yaw < 360; yaw += 15) {
        PlayerController& player = *PlayerController::instance;
        player.TeleportTo({-1.0f, 0.76f, 6.0f}, yaw);
        const Vec3 eye = player.gameObject().child(0)->position();
        const float y = glm::radians(yaw);
        player.AimAt(eye + Vec3(std::sin(y) * 0.5f, 0.85f, std::cos(y) * 0.5f));
        Run(2);
        if (!Find("TaskArrow").activeSelf()) continue;
        const UiRect stick = rectOf(controls.joystick->gameObject());
        low += rectOf(Find("TaskArrow")).position.y > stick.position.y - 100;
        for (const char* part : {"TaskArrow", "TaskArrowRoomPlate"})
            EXPECT_FALSE(overlaps(rectOf(Find(part)), stick)) << part << " facing " << yaw;
    }
    EXPECT_GT(low, 0) << "the sweep brought the arrow down by the stick";
}

// Close to a closed door on the way, the label says what to do there: the arrow never stands
// over it.
TEST_F(TaskHintsTest, TheArrowLeavesTheContextLabelClear) {
    Load(1);
    Find("IntroPanel").SetActive(false);
    const Text& label = *Find("InteractionDesc").GetComponent<Text>();
    const auto rectOf = [&](const GameObject& o) {
        return o.GetComponent<RectTransform>()->LayoutRect();
    };
    int labelled = 0;
    // Stepping up to the kitchen's door from the hall, the bottle beyond it.
    for (float z = 5.9f; z > 4.95f; z -= 0.1f) {
        PlayerController::instance->TeleportTo({1.85f, 0.76f, z}, 180);
        Run(2);
        if (label.text().empty()) continue;
        ++labelled;
        if (!Find("TaskArrow").activeSelf()) continue;
        const UiRect disc = rectOf(Find("TaskArrow")), text = rectOf(label.gameObject());
        const bool apart = std::abs(disc.centre().x - text.centre().x) > 200 ||
                           disc.position.y + disc.size.y + 36 < text.position.y ||
                           disc.position.y > text.position.y + text.size.y;
        EXPECT_TRUE(apart) << "at z " << z;
    }
    EXPECT_GT(labelled, 0) << "the door's label showed on the way";
}

// The arrow never stands on the checklist, however many lines it shows and with the banner's
// room taken at the bottom: looking down with the next task's object all round, wherever the
// arrow goes it stays clear of the panel.
TEST_F(TaskHintsTest, TheArrowStaysClearOfTheChecklist) {
    Load(1);
    Find("IntroPanel").SetActive(false);
    ScreenReservation::Set(world, 0, AdsOverlayView::kBannerRoom);
    auto& script = *Find("LevelManager").GetComponent<LevelOneManager>();
    for (const auto& s : {std::pair{0, 0}, {0, 1}, {1, 0}, {1, 1}}) {
        script.ValidateMilestone(s.first, s.second);
        Run(2);
    }
    auto rectOf = [&](const char* name) {
        return Find(name).GetComponent<RectTransform>()->LayoutRect();
    };
    int shown = 0, topLeft = 0;
    for (float yaw = 0; yaw < 360; yaw += 15) {
        PlayerController& player = *PlayerController::instance;
        player.TeleportTo({-1.0f, 0.76f, 6.0f}, yaw);
        const Vec3 eye = player.gameObject().child(0)->position();
        const float y = glm::radians(yaw);
        player.AimAt(eye + Vec3(std::sin(y) * 0.5f, -0.85f, std::cos(y) * 0.5f));
        Run(2);
        if (!Find("TaskArrow").activeSelf()) continue;
        ++shown;
        const UiRect arrow = rectOf("TaskArrow"), list = rectOf("ChecklistPanel");
        topLeft += arrow.position.x < list.position.x + list.size.x;
        const bool apart = arrow.position.x > list.position.x + list.size.x ||
                           arrow.position.y > list.position.y + list.size.y;
        EXPECT_TRUE(apart) << "facing " << yaw << ": arrow at " << arrow.position.x << ", "
                           << arrow.position.y << "; checklist to " << list.size.x << ", "
                           << list.position.y + list.size.y;
    }
    EXPECT_GT(shown, 0);
    EXPECT_GT(topLeft, 0) << "the sweep reached the checklist's side";
}

// "Crying upstairs... go and check" is done by stepping into the nursery: the way leads
// there, before the baby is taken from the cot and after it lies on the kitchen floor.
TEST_F(TaskHintsTest, GoAndCheckLeadsToTheNurseryWhereverTheBabyIs) {
    Load(1);
    Find("IntroPanel").SetActive(false);
    auto& script = *Find("LevelManager").GetComponent<LevelOneManager>();
    Find("Baby").GetComponent<BabyController>()->IS_PICKED(true);  // the lines that need it
    const int steps[][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}, {3, 0}};
    for (const auto& s : steps) {
        script.ValidateMilestone(s[0], s[1]);
        Run(2);
    }
    Find("Baby").GetComponent<BabyController>()->IS_PICKED(false);
    Run(2);
    ASSERT_NE(Hints().target(), nullptr) << world.Dump()["level"].dump();
    EXPECT_EQ(house::RoomNameAt(Hints().target()->position()), "Nursery, upstairs");
    // The first volume on the landing sends the baby down to the kitchen: still the nursery.
    script.EventTriggerOne();
    Run(2);
    ASSERT_NE(Hints().target(), nullptr);
    EXPECT_EQ(house::RoomNameAt(Hints().target()->position()), "Nursery, upstairs");
    PlayerController::instance->TeleportTo({2.0f, 0.76f, 9.6f}, 0);  // the hall, downstairs
    Run(2);
    EXPECT_EQ(Find("TaskArrowRoom").GetComponent<Text>()->text(), "Nursery, upstairs");
    // Up on the landing's far end, its back to the nursery, the name no longer says "upstairs".
    PlayerController::instance->TeleportTo({-4.0f, 3.26f, 7.5f}, 0);
    Run(2);
    EXPECT_EQ(Find("TaskArrowRoom").GetComponent<Text>()->text(), "Nursery");
}

// A big thing seen up close (the baby lying across the screen) can have its pivot out of the
// frame with most of it in view: a part of it on screen is enough to hide the arrow.
TEST_F(TaskHintsTest, APartOfTheObjectOnScreenHidesTheArrow) {
    Load(1);
    Find("IntroPanel").SetActive(false);
    GameObject& bottle = Find("MilkBottle");
    GameObject& part = world.CreateObject("FarEnd", &bottle);
    part.SetPosition(bottle.position() + Vec3(1.0f, 0, 0));
    // In the kitchen, 0.8 m south of that far end and looking a little east of it: the part is
    // on screen, the bottle's pivot about 70 degrees left of the view's centre.
    const Vec3 eyeAt = part.position() + Vec3(0, 0, -0.8f);
    PlayerController::instance->TeleportTo({eyeAt.x, 0.76f, eyeAt.z}, 0);
    PlayerController::instance->AimAt(part.position() + Vec3(0.3f, 0, 0));
    Run(2);
    EXPECT_FALSE(Find("TaskArrow").activeSelf());
    part.SetActive(false);
    Run(2);
    EXPECT_TRUE(Find("TaskArrow").activeSelf()) << "the pivot alone is out of the frame";
}

TEST_F(TaskHintsTest, SwitchedOffByTheSettingAndBackOn) {
    Load(3);
    GameSettings::Set(GameSettings::PREF_TASK_HINTS, 0);
    Run(30);
    EXPECT_EQ(Glowing(), "");
    EXPECT_EQ(RimmedItems().first, 0);
    GameSettings::Set(GameSettings::PREF_TASK_HINTS, 1);
    Run(30);
    EXPECT_EQ(Glowing(), "Sofa");
    EXPECT_GT(RimmedItems().first, 0);  // the sofa, out of its static batch while it glows
}

}  // namespace
}  // namespace lh
