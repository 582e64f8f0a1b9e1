/*
 * Registers a small scene whose builder creates a cube, a camera and a light. The cube carries two
 * behaviours: one turns it every frame, the other moves it with tweens that start one another and
 * logs a line after a second.
 */
#include "app/demo_scene.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"

namespace lh::app {

namespace {

constexpr float kSpinDegreesPerSecond = 45.0f;
constexpr float kBobSeconds = 2.0f;

// Turns its object steadily, so a dump shows the frame loop at work.
class Spinner : public Component {
public:
    void Update() override {
        GameObject& o = gameObject();
        // Scaling by the frame's time keeps the speed independent of the frame rate: a frame of
        // 0.02 s adds 0.9 degrees.
        o.SetLocalEulerAngles(o.localEulerAngles() + Vec3(0, kSpinDegreesPerSecond * Time::deltaTime(), 0));
    }
};

// Moves its object up and down with chained tweens.
class Bobber : public Component {
public:
    void Start() override { StartCoroutine(Announce()); Up(); }

private:
    Routine Announce() {
        co_await WaitForSeconds(1.0);
        Log::Line("demo: one second of game time passed");
    }
    void Up() {
        // The target is a whole position, so its x and z must match where BuildDemo puts the cube,
        // or the first move would also shift it sideways.
        Tweens::MoveLocal(gameObject(), {0, 1.5f, 3}, kBobSeconds).SetEase(Ease::InOutSine).OnComplete([this] { Down(); });
    }
    void Down() {
        Tweens::MoveLocal(gameObject(), {0, 0.5f, 3}, kBobSeconds).SetEase(Ease::InOutSine).OnComplete([this] { Up(); });
    }
};

void BuildDemo(World& world) {
    GameObject& cube = world.CreateObject("DemoCube");
    cube.SetLocalPosition({0, 0.5f, 3});
    cube.AddComponent<Spinner>();
    cube.AddComponent<Bobber>();
    GameObject& view = world.CreateObject("MainCamera");
    view.SetTag("MainCamera");
    view.SetLocalPosition({0, 1.6f, 0});
    view.AddComponent<Camera>();
    GameObject& lamp = world.CreateObject("Lamp");
    lamp.SetLocalPosition({1, 2.2f, 2});
    lamp.AddComponent<Light>();
}

}  // namespace

void RegisterDemoScenes(World& world) { world.RegisterScene(0, "Demo", BuildDemo); }

}  // namespace lh::app
