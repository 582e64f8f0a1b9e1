// The checklist in the top-left corner and the baby, at a phone's size held sideways. Looking
// level, straight at it or a little down, the baby sitting on the floor a few steps ahead never
// stands under the panel; looking well down, it can, and then the panel fades until it is clear.
#include <cmath>

#include "engine/core/camera.h"
#include "engine/physics/collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_fade.h"
#include "engine/ui/ui_rect.h"
#include "game/baby/baby_controller.h"
#include "game/house/house_layout.h"
#include "game/player/player_controller.h"
#include "game/story/level_one_manager.h"
#include "tests/game/fixtures/scene_fixture.h"

namespace lh::test {
namespace {

using ChecklistClearTest = SceneTest;

constexpr float kEdge = 4.0f;  // layout units
constexpr float kRoom = 0.4f;  // metres from a wall to stand at

TEST_F(ChecklistClearTest, TheChecklistFadesWhileTheBabyIsUnderItOnAPhone) {
    Load(1);
    Find("IntroPanel").SetActive(false);
    Canvas& canvas = *Find("LevelCanvas").GetComponent<Canvas>();
    canvas.SetScreenSize(844, 390);
    auto& script = *Find("LevelManager").GetComponent<LevelOneManager>();
    for (const auto& s : {std::pair{0, 0}, {0, 1}, {1, 0}, {1, 1}}) {
        script.ValidateMilestone(s.first, s.second);
        Run(2);
    }
    const UiRect list = Find("ChecklistPanel").GetComponent<RectTransform>()->LayoutRect();
    const UiFade& fade = *Find("ChecklistPanel").GetComponent<UiFade>();
    PlayerController& player = *PlayerController::instance;
    GameObject& view = *player.view();
    const Camera& camera = *view.GetComponent<Camera>();
    const Vec2 layout = canvas.layoutSize();
    const float tanV = std::tan(glm::radians(camera.fieldOfView / 2));
    const float tanH = tanV * layout.x / layout.y;
    BabyController& baby = *world.FindComponent<BabyController>();
    // The baby's parts under the panel grown by `margin` layout units (shrunk when negative).
    auto under = [&](float margin) {
        const UiRect r{list.position - Vec2(margin), list.size + Vec2(2 * margin)};
        int n = 0;
        const Mat4 toView = glm::inverse(view.localToWorld());
        for (const Collider* c : baby.gameObject().GetComponentsInChildren<Collider>()) {
            const Vec3 v =
                Vec3(toView * Vec4(c->gameObject().localToWorld() * Vec4(c->center(), 1)));
            if (v.z <= camera.nearClip) continue;
            const Vec2 at{layout.x * 0.5f * (1 + v.x / (v.z * tanH)),
                          layout.y * 0.5f * (1 - v.y / (v.z * tanV))};
            n += r.Contains(at);
        }
        return n;
    };
    // On the kitchen floor, where the first evening's event leaves it.
    baby.gameObject().SetPosition(script.babyEventPosition);
    baby.ActivateAState("SitOnGround");
    Run(2);
    int poses = 0, covered = 0, coveredLookingLevelOrAtIt = 0;
    const Vec3 b = baby.gameObject().position();
    for (float d : {1.0f, 1.6f, 2.4f}) {
        for (float around = 0; around < 360; around += 45) {
            const float a = glm::radians(around);
            const Vec3 at{b.x + d * std::sin(a), 0.76f, b.z + d * std::cos(a)};
            // Standing in the kitchen, a body's width from its walls.
            if (at.x < house::kMidX + kRoom || at.x > house::kEastX - kRoom ||
                at.z < house::kSouthZ + kRoom || at.z > house::kKitchenNorthZ - kRoom)
                continue;
            // Level, at the baby, 25 and 45 degrees down.
            for (float look : {0.0f, 1.0f, 2.0f, 3.0f}) {
                for (float yaw : {-25.0f, 0.0f, 25.0f}) {
                    player.TeleportTo(at, around + 180 + yaw);
                    Run(1);
                    const Vec3 eye = view.position();
                    const float y = glm::radians(around + 180 + yaw);
                    const Vec3 ahead{std::sin(y), 0, std::cos(y)};
                    if (look == 0) player.AimAt(eye + ahead);
                    if (look == 1) player.AimAt(b + Vec3(0, 0.2f, 0));
                    if (look == 2) player.AimAt(eye + ahead + Vec3(0, -0.47f, 0));
                    if (look == 3) player.AimAt(eye + ahead + Vec3(0, -1.0f, 0));
                    Run(15);  // a quarter of a second: the fade has gone its way
                    ++poses;
                    // A part on the panel's very edge may go either way.
                    const bool isUnder = under(-kEdge) > 0, nearIt = under(kEdge) > 0;
                    covered += isUnder;
                    coveredLookingLevelOrAtIt += nearIt && look < 3;
                    if (isUnder != nearIt) continue;
                    EXPECT_EQ(fade.alpha < 0.5f, isUnder)
                        << "at " << d << " m, " << around << " degrees round, look " << look
                        << ", yaw " << yaw;
                }
            }
        }
    }
    EXPECT_EQ(coveredLookingLevelOrAtIt, 0);
    EXPECT_GT(covered, 0) << "looking well down, the baby came under the panel";
    EXPECT_GT(poses, covered);
}

}  // namespace
}  // namespace lh::test
