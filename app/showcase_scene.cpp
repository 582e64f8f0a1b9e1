/*
 * Builds a furnished room that brings many engine parts together: boxes with materials, lights,
 * particles, tweens, UI text and touch controls. RegisterShowcaseScene only hands BuildDemo to the
 * world. When BuildDemo runs, it makes the room, then the moving cube and the camera, and last the
 * canvas, which has to exist before the checklist and the touch controls can be created on it.
 */
#include "app/showcase_scene.h"

#include "engine/core/animator.h"
#include "engine/core/camera.h"
#include "engine/core/light.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/touch_controls.h"

namespace lh::app {

namespace {

// A full turn takes 360 / 45 = 8 seconds.
constexpr float kSpinDegreesPerSecond = 45.0f;
// The time for one way; up and down again takes 4 seconds.
constexpr float kBobSeconds = 2.0f;
// The room, metres.
constexpr float kRoomWidth = 6.0f;
constexpr float kRoomDepth = 7.0f;
constexpr float kRoomHeight = 2.8f;
constexpr float kWallThickness = 0.1f;

// Turns its object steadily, so a dump shows the frame loop at work.
class Spinner : public Component {
public:
    void Update() override {
        GameObject& o = gameObject();
        o.SetLocalEulerAngles(o.localEulerAngles() +
                              Vec3(0, kSpinDegreesPerSecond * Time::deltaTime(), 0));
    }
};

// Moves its object up and down with chained tweens.
class Bobber : public Component {
public:
    void Start() override {
        StartCoroutine(Announce());
        Up();
    }

private:
    Routine Announce() {
        co_await WaitForSeconds(1.0);
        Log::Line("demo: one second of game time passed");
    }
    void Up() {
        // Up and Down start each other on completion, so the motion has no end of its own. The
        // cube's centre travels between 0.5 and 1.5; with its half height of 0.25 it stays clear
        // of the floor at 0 and the ceiling at 2.8. The x and z repeat the cube's place in
        // BuildDemo and must change with it.
        Tweens::MoveLocal(gameObject(), {0, 1.5f, 3}, kBobSeconds)
            .SetEase(Ease::InOutSine)
            .OnComplete([this] { Down(); });
    }
    void Down() {
        Tweens::MoveLocal(gameObject(), {0, 0.5f, 3}, kBobSeconds)
            .SetEase(Ease::InOutSine)
            .OnComplete([this] { Up(); });
    }
};

// Parts of the room stay put and take the default. Pass false for an object that moves, as
// BuildDemo does for the cube that Spinner and Bobber drive.
GameObject& Box(World& world, const char* name, Vec3 centre, Vec3 size, Vec4 colour,
                bool isStatic = true) {
    GameObject& o = world.CreateObject(name);
    o.SetLocalPosition(centre);
    auto& mr = o.AddComponent<MeshRenderer>();
    mr.SetShape(MeshShape::kBox, size);
    MeshMaterial m;
    m.baseColour = colour;
    mr.SetMaterial(m);
    mr.SetStatic(isStatic);
    return o;
}

void BuildRoom(World& world) {
    const float w = kRoomWidth, d = kRoomDepth, h = kRoomHeight, t = kWallThickness;
    // The centre lies half a thickness below zero, which puts the floor's top at exactly y = 0.
    // Along z the centre is 7 / 2 - 1 = 2.5, so the room runs from -1 to 6 and the camera at z = 0
    // stands inside it.
    Box(world, "Floor", {0, -t / 2, d / 2 - 1}, {w, t, d}, {0.45f, 0.32f, 0.22f, 1});
    Box(world, "Ceiling", {0, h + t / 2, d / 2 - 1}, {w, t, d}, {0.8f, 0.78f, 0.74f, 1});
    // The walls are centred on the room's edges, so half their thickness reaches inward: this one
    // spans z 5.95 to 6.05. The side at z = -1 has no wall.
    Box(world, "BackWall", {0, h / 2, d - 1}, {w, h, t}, {0.55f, 0.6f, 0.72f, 1});
    Box(world, "LeftWall", {-w / 2, h / 2, d / 2 - 1}, {t, h, d}, {0.62f, 0.55f, 0.66f, 1});
    Box(world, "RightWall", {w / 2, h / 2, d / 2 - 1}, {t, h, d}, {0.62f, 0.55f, 0.66f, 1});
    // Each piece of furniture is centred at half its height so that it stands on the floor: 0.25
    // for the bed's 0.5, 0.45 for the crib's 0.9 and 1.0 for the wardrobe's 2.0.
    Box(world, "Bed", {-1.6f, 0.25f, 4.2f}, {1.2f, 0.5f, 2.0f}, {0.85f, 0.85f, 0.95f, 1});
    Box(world, "Crib", {1.5f, 0.45f, 4.6f}, {1.0f, 0.9f, 0.7f}, {0.9f, 0.75f, 0.55f, 1});
    Box(world, "Wardrobe", {2.5f, 1.0f, 2.4f}, {0.6f, 2.0f, 1.2f}, {0.5f, 0.36f, 0.25f, 1});

    GameObject& lamp = world.CreateObject("Lamp");
    lamp.SetLocalPosition({-1.2f, 2.3f, 2.5f});
    lamp.AddComponentWith<Light>([](Light& l) {
        l.intensity = 1.6f;
        l.range = 7.0f;
    });
    GameObject& red = world.CreateObject("RedLight");
    red.SetLocalPosition({1.8f, 1.6f, 4.8f});
    red.AddComponentWith<Light>([](Light& l) {
        l.color = {1.0f, 0.08f, 0.05f};
        l.intensity = 2.5f;
        l.range = 4.5f;
    });
    GameObject& sparkles = world.CreateObject("Sparkles");
    // Shares the crib's x and z and sits 0.2 above its top at 0.9, so move the two together.
    sparkles.SetLocalPosition({1.5f, 1.1f, 4.6f});
    sparkles.AddComponentWith<ParticleSystem>([](ParticleSystem& p) {
        p.preset = ParticlePreset::kSparkles;
        p.playOnStart = true;
    });
}

// A checklist like a level's: a panel with a title and task lines, one highlighted.
void BuildChecklist(GameObject& canvas) {
    GameObject& panel = CreateUiObject(canvas, "Checklist", {0, 0}, {0, 0}, {0, 0}, {400, 190});
    panel.AddComponentWith<Image>([](Image& img) {
        img.color = {0.05f, 0.04f, 0.08f, 0.65f};
        img.cornerRadius = 14;
    });
    // The loop below picks styles by position: row 0 is the larger bold title, row 1 the ticked
    // task in green, and row 2 gets the animator. Reordering or adding lines means changing those
    // tests and the loop's count.
    const char* lines[] = {"Bedtime", "\u2713 Feed the baby", "Change the diaper",
                           "Put the baby to bed"};
    for (int i = 0; i < 4; ++i) {
        // Rows are 40 high and start 42 apart, at 14, 56, 98 and 140. The last ends at 180, inside
        // the panel's 190; a fifth would end at 222 and need a taller panel.
        GameObject& line = CreateUiObject(panel, "TaskLine" + std::to_string(i), {0, 0}, {0, 0},
                                          {20, 14.0f + 42.0f * static_cast<float>(i)}, {360, 40});
        line.AddComponentWith<Text>([&](Text& t) {
            t.SetText(lines[i]);
            t.fontSize = i == 0 ? 30 : 24;
            t.bold = i == 0;
            t.SetColor(i == 1 ? Vec4(0.55f, 0.9f, 0.55f, 1) : Vec4(1, 0.95f, 0.85f, 1));
        });
        if (i == 2) {
            auto& anim = line.AddComponent<Animator>();
            anim.SetBool("OnDuty", true);
        }
    }
}

void BuildDemo(World& world) {
    BuildRoom(world);
    GameObject& cube =
        Box(world, "DemoCube", {0, 0.5f, 3}, {0.5f, 0.5f, 0.5f}, {0.3f, 0.7f, 0.9f, 1}, false);
    cube.AddComponent<Spinner>();
    cube.AddComponent<Bobber>();
    GameObject& view = world.CreateObject("MainCamera");
    view.SetTag("MainCamera");
    view.SetLocalPosition({0, 1.6f, 0});
    view.SetLocalEulerAngles({12, 0, 0});
    view.AddComponent<Camera>();

    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    BuildChecklist(canvas);
    TouchControls& controls = TouchControls::Create(canvas);
    // Show every button so the demo shows the whole set.
    controls.interactButton->SetActive(true);
    controls.dropButton->SetActive(true);
    controls.standUpButton->SetActive(true);
}

}  // namespace

void RegisterShowcaseScene(World& world) {
    world.RegisterScene(kShowcaseSceneIndex, "Demo", BuildDemo);
}

}  // namespace lh::app
