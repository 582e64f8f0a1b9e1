// The baby on screen: its colours follow the body material, a bad material name logs and falls
// back to the cute look, and under a display the drawn baby shows up in its onesie and skin
// colours. (Its particle views: tests/game/views.)
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/camera.h"
#include "engine/core/light.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/ragdoll_joint.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "game/baby/baby_poser.h"
#include "game/baby/particle_effect.h"
#include "game/scenes/baby_visuals.h"
#include "game/views/baby_look_view.h"
#include "game/views/particle_effect_view.h"
#include "tests/engine/render/gl_fixture.h"
#include "tests/game/baby/baby_scene.h"

namespace lh {
namespace {

using test::BabyScene;

constexpr double kFrame = 1.0 / 60.0;

Vec3 ColourOf(const GameObject& baby, const char* part) {
    const GameObject* o = baby.FindChild(part);
    return Vec3(o->GetComponent<MeshRenderer>()->material().baseColour);
}

float Luminance(const Vec3& c) { return glm::dot(c, Vec3(0.2126f, 0.7152f, 0.0722f)); }

struct VisualBaby : BabyScene {
    VisualBaby() : BabyScene(1) {
        AddBabyVisuals(world, *baby);
        world.Advance(kFrame);
    }
    int DrawnItems() {
        FrameData frame;
        RenderSystem& rs = world.GetOrAddSystem<RenderSystem>();
        rs.BuildFrame(world, frame, 64, 64);
        return rs.stats().items;
    }
};

TEST(BabyVisuals, LookColoursFollowTheBodyMaterial) {
    VisualBaby scene;
    const Vec3 cuteSkin = ColourOf(*scene.baby, "Head");
    const Vec3 cuteOnesie = ColourOf(*scene.baby, "BodyMesh");
    const int cuteItems = scene.DrawnItems();
    EXPECT_TRUE(cuteSkin.r > cuteSkin.g && cuteSkin.g > cuteSkin.b);          // warm skin
    EXPECT_TRUE(cuteOnesie.r > cuteOnesie.b && cuteOnesie.b > cuteOnesie.g);  // soft pink
    EXPECT_GT(Luminance(cuteOnesie), 0.6f);

    scene.controller->ChangeBabyGirlTexture(1);
    scene.world.Advance(kFrame);
    const Vec3 angrySkin = ColourOf(*scene.baby, "Head");
    EXPECT_GT(angrySkin.r - angrySkin.g, cuteSkin.r - cuteSkin.g + 0.1f);  // reddened
    EXPECT_LT(Luminance(ColourOf(*scene.baby, "BodyMesh")), Luminance(cuteOnesie) - 0.2f);
    EXPECT_EQ(ColourOf(*scene.baby, "Hand"), angrySkin);  // every bare part together
    EXPECT_EQ(scene.DrawnItems(), cuteItems);

    scene.controller->ChangeBabyGirlTexture(2);
    scene.world.Advance(kFrame);
    const Vec3 scarySkin = ColourOf(*scene.baby, "Head");
    EXPECT_GT(scarySkin.g, scarySkin.r);  // grey-green
    EXPECT_LT(Luminance(ColourOf(*scene.baby, "BodyMesh")), 0.2f);
    EXPECT_EQ(scene.DrawnItems(), cuteItems + 4);  // the mask, its eye holes and slit

    scene.controller->ChangeBabyGirlTexture(0);
    scene.world.Advance(kFrame);
    EXPECT_EQ(ColourOf(*scene.baby, "Head"), cuteSkin);
    EXPECT_EQ(ColourOf(*scene.baby, "UpperLeg.R"), cuteOnesie);
}

TEST(BabyVisuals, UnknownBodyMaterialLogsOnceAndShowsTheCuteLook) {
    VisualBaby scene;
    const Vec3 cuteSkin = ColourOf(*scene.baby, "Head");
    scene.controller->ChangeBabyGirlTexture(1);
    scene.world.Advance(kFrame);
    Log::Capture log;
    scene.controller->babyMeshRenderer->material = "Plaid";
    scene.world.Advance(0.1);
    EXPECT_EQ(log.Count("Plaid"), 1);
    EXPECT_EQ(ColourOf(*scene.baby, "Head"), cuteSkin);
}

// How deep a world point lies inside a drawn convex part (negative: how far outside it), from
// the planes of its mesh's triangles.
float DepthInside(const MeshRenderer& r, const Vec3& world) {
    const MeshData& m = *r.mesh();
    const Mat4 toWorld = r.gameObject().localToWorld();
    float depth = std::numeric_limits<float>::max();
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vec3 a = Vec3(toWorld * Vec4(m.positions[m.indices[i]], 1));
        const Vec3 b = Vec3(toWorld * Vec4(m.positions[m.indices[i + 1]], 1));
        const Vec3 c = Vec3(toWorld * Vec4(m.positions[m.indices[i + 2]], 1));
        const Vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        if (len < 1e-12f) continue;
        depth = std::min(depth, glm::dot(world - a, n / len));  // the mesh winds inward-facing here
    }
    return depth;
}

// The parts drawn for one piece of the rig: on the object itself and on its named children that
// are not rig pieces of their own.
std::vector<const MeshRenderer*> PartsOf(const GameObject& piece) {
    std::vector<const MeshRenderer*> parts;
    if (auto* r = piece.GetComponent<MeshRenderer>()) parts.push_back(r);
    for (const GameObject* child : piece.children()) {
        if (child->GetComponent<RagdollJoint>() || !child->activeSelf()) continue;
        if (auto* r = child->GetComponent<MeshRenderer>(); r && r->mesh()) parts.push_back(r);
    }
    return parts;
}

float DeepestIn(const std::vector<const MeshRenderer*>& parts, const Vec3& at) {
    float best = -std::numeric_limits<float>::max();
    for (const MeshRenderer* r : parts) best = std::max(best, DepthInside(*r, at));
    return best;
}

// How deep the deepest vertex of `parts` sinks into `into`: how far two pieces overlap.
float Overlap(const std::vector<const MeshRenderer*>& parts,
              const std::vector<const MeshRenderer*>& into) {
    float best = -std::numeric_limits<float>::max();
    for (const MeshRenderer* r : parts) {
        const Mat4 toWorld = r->gameObject().localToWorld();
        for (const Vec3& p : r->mesh()->positions)
            best = std::max(best, DeepestIn(into, Vec3(toWorld * Vec4(p, 1))));
    }
    return best;
}

// At every joint of the rig (neck, shoulders, elbows, hips, knees) the two pieces it joins sink
// into each other and the joint itself lies inside the drawn body: no head, arm or leg floats
// apart from the rest, and no gap shows between a limb's halves.
void ExpectInOnePiece(const GameObject& baby) {
    constexpr float kFilled = 0.008f;  // metres of body around the joint
    constexpr float kOverlap = 0.005f;  // metres the pieces sink into each other
    const GameObject* torso = baby.FindChild("BodyMesh");
    ASSERT_NE(torso, nullptr);
    for (const char* name : kBabyLimbNames) {
        SCOPED_TRACE(name);
        const GameObject* limb = baby.FindChild(name);
        ASSERT_NE(limb, nullptr);
        const auto* joint = limb->GetComponent<RagdollJoint>();
        ASSERT_NE(joint, nullptr);
        const Vec3 at = limb->position() + limb->rotation() * joint->anchor();
        const GameObject* parent = limb->parent() == &baby ? torso : limb->parent();
        const auto near = PartsOf(*parent), far = PartsOf(*limb);
        std::vector<const MeshRenderer*> both = near;
        both.insert(both.end(), far.begin(), far.end());
        EXPECT_GE(DeepestIn(both, at), kFilled) << "the joint shows";
        EXPECT_GE(Overlap(far, near), kOverlap) << name << " stands apart from " << parent->name();
    }
}

TEST(BabyVisuals, TheBabyIsInOnePieceInEveryPoseCarriedAndDropped) {
    struct Case {
        const char* state;  // null: carried, then dropped
        Vec3 euler;         // the root's pose as the furniture and scripts set it
    };
    const Case cases[] = {
        {"SitOnTable", {0, 0, 0}},   {"SleepOnBed", {-85, 0, 0}}, {"LayOnChangeDesk", {-85, 90, 0}},
        {"SitOnGround", {0, 0, 0}},  {"watchingTV", {0, 0, 0}},   {"AngryOnTable", {0, 0, 0}},
        {"BabyIsSCAARY", {0, 0, 0}}, {nullptr, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state ? c.state : "carried and dropped");
        VisualBaby scene;
        GameObject& floor = scene.world.CreateObject("Floor");
        floor.SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({10, 1, 10});
        if (c.state) {
            scene.baby->SetPositionAndRotation({0, 0.8f, 1}, QuatFromEuler(c.euler));
            scene.controller->animationStateMachine->SetEnabled(true);
            scene.controller->ActivateAState(c.state);
            scene.world.Advance(kFrame);
            ExpectInOnePiece(*scene.baby);
            continue;
        }
        scene.holdPoint->SetPosition({0, 1.4f, 0.5f});
        scene.controller->PickupTheBaby(*scene.holdPoint);
        scene.world.Advance(1.0);  // lifted, limbs hanging loose and swinging
        ASSERT_TRUE(scene.controller->isPicked);
        {
            SCOPED_TRACE("carried");
            ExpectInOnePiece(*scene.baby);
        }
        scene.controller->DropTheBaby();
        scene.world.Advance(2.0);
        SCOPED_TRACE("dropped");
        ExpectInOnePiece(*scene.baby);
    }
}

// Drawn for real: the baby fills its part of the picture with onesie pink and skin.
class BabyVisualsGl : public GlFixture {};

int BabyPinkPixels(const RgbaImage& img) {
    int n = 0;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            const Vec3 c = img.At(x, y);
            if (c.r > 0.35f && c.r > c.g + 0.08f && c.b > c.g - 0.02f) ++n;
        }
    return n;
}

TEST_F(BabyVisualsGl, TheBabyIsDrawnInItsOnesieAndSkin) {
    if (IsSkipped() || HasFatalFailure()) return;
    renderer_.SetRenderScale(1.0f);
    BabyScene scene(1, {0, 0, 0});
    AddBabyVisuals(scene.world, *scene.baby);
    scene.level.camera->SetEnabled(false);  // this test's own camera frames the baby
    GameObject& cam = scene.world.CreateObject("Camera");
    cam.SetPositionAndRotation({0.35f, 0.45f, 0.9f}, LookRotation(Vec3(-0.35f, -0.25f, -0.9f)));
    cam.AddComponent<Camera>().clearColor = {0.1f, 0.1f, 0.12f, 1};
    GameObject& lamp = scene.world.CreateObject("Lamp");
    lamp.SetPosition({0.5f, 1.5f, 1.2f});
    lamp.AddComponent<Light>().intensity = 2.0f;
    scene.world.Advance(kFrame);

    RenderSystem& rs = scene.world.GetOrAddSystem<RenderSystem>();
    rs.SetRenderer(&renderer_);
    FrameData frame;
    frame.ambient = {0.35f, 0.35f, 0.38f};
    auto draw = [&] {
        rs.BuildFrame(scene.world, frame, kWidth, kHeight);
        renderer_.Render(frame);
        RgbaImage img;
        EXPECT_TRUE(renderer_.ReadPixels(&img.rgba, &img.w, &img.h));
        return BabyPinkPixels(img);
    };
    const int shown = draw();
    scene.baby->SetActive(false);
    const int hidden = draw();
    rs.SetRenderer(nullptr);
    EXPECT_GT(shown, kWidth * kHeight / 50);  // a good patch of the picture
    EXPECT_LT(hidden, shown / 20);
}

}  // namespace
}  // namespace lh
