/*
 * Builds a closed square room with a ceiling lamp, the level script and a player who can walk in
 * it. RegisterWalkScene gives the world Build as the scene's builder, and nothing is created until
 * that runs. Build's order follows its handles: the checklist comes before the manager that
 * receives its titles, and the manager and camera come before the player controller that points at
 * both.
 */
#include "game/scenes/walk_scene.h"

#include "engine/audio/audio_source.h"
#include "engine/core/animator.h"
#include "engine/core/camera.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "game/levels/checklist.h"
#include "game/levels/level_one_manager.h"
#include "game/player/foot_steps_player.h"
#include "game/player/player_controller.h"

namespace lh {

namespace {

constexpr float kRoomHalf = 6.0f;       // metres from the centre to each wall
constexpr float kWallHeight = 2.6f;     // metres
constexpr float kWallThickness = 0.2f;  // metres
constexpr float kEyeHeight = 1.6f;      // metres above the body's origin
constexpr float kCapsuleHeight = 1.8f;  // metres
constexpr float kCapsuleRadius = 0.3f;  // metres

void Box(World& w, const char* name, Vec3 center, Vec3 size) {
    GameObject& o = w.CreateObject(name);
    o.SetPosition(center);
    o.AddComponentWith<BoxCollider>([&](BoxCollider& b) { b.SetSize(size); });
}

// Creates a tree of canvas, groups and lines, and returns the group titles in order. The lines are
// not returned; they stay reachable as children of their group. Group 4 has no lines, so its title
// alone stands for the task.
std::vector<Handle<Text>> BuildChecklist(World& w) {
    // Level one's layout: lines per group.
    const std::vector<std::vector<const char*>> groups = {
        {"Pick up the milk bottle", "Feed the baby"},
        {"Put the baby on the changing desk", "Pick up a diaper", "Change the diaper"},
        {"Put the baby to bed", "Switch the light off", "Close the bedroom door"},
        {"Watch TV on the sofa"},
        {},
        {"Put the baby back to bed", "Switch the light off", "Close the bedroom door"},
        {"Go back to the sofa"},
    };
    // Needs one title for each entry of groups, in the same order: the loop below counts groups
    // and indexes this array with the same number.
    const char* titles[] = {"Feed the baby", "Change the diaper", "Bedtime", "Relax",
                            "Check on the baby", "Bedtime again", "Rest at last"};
    GameObject& canvas = w.CreateObject("Checklist");
    std::vector<Handle<Text>> out;
    for (size_t g = 0; g < groups.size(); ++g) {
        GameObject& group = w.CreateObject("TaskGroup" + std::to_string(g), &canvas);
        Text& t = group.AddComponent<Text>();
        t.SetText(titles[g]);
        group.AddComponent<Animator>().AddParameter(Checklist::kOnDuty);
        // Group 0 starts shown, and so does the first line of each group. The first line of group
        // 1 has its own flag on but stays out of sight until its group is activated.
        group.SetActive(g == 0);
        for (size_t i = 0; i < groups[g].size(); ++i) {
            GameObject& line = w.CreateObject("Task" + std::to_string(g) + "_" + std::to_string(i), &group);
            line.AddComponent<Text>().SetText(groups[g][i]);
            line.AddComponent<Animator>().AddParameter(Checklist::kOnDuty);
            line.SetActive(i == 0);
        }
        out.push_back(HandleOf(&t));
    }
    return out;
}

void Build(World& w) {
    // Centred half of its 1 m thickness down, so the walking surface lies at y = 0.
    Box(w, "Floor", {0, -0.5f, 0}, {2 * kRoomHalf, 1, 2 * kRoomHalf});
    // The walls are centred on the room's edge, so half their thickness reaches inward and the
    // inner faces stand at 6 - 0.1 = 5.9 m.
    Box(w, "WallNorth", {0, kWallHeight / 2, kRoomHalf}, {2 * kRoomHalf, kWallHeight, kWallThickness});
    Box(w, "WallSouth", {0, kWallHeight / 2, -kRoomHalf}, {2 * kRoomHalf, kWallHeight, kWallThickness});
    Box(w, "WallEast", {kRoomHalf, kWallHeight / 2, 0}, {kWallThickness, kWallHeight, 2 * kRoomHalf});
    Box(w, "WallWest", {-kRoomHalf, kWallHeight / 2, 0}, {kWallThickness, kWallHeight, 2 * kRoomHalf});
    GameObject& lamp = w.CreateObject("CeilingLamp");
    lamp.SetPosition({0, kWallHeight - 0.2f, 0});
    // From 2.4 m up, the farthest floor corner is about 8.8 m away (6, 2.4 and 6 along the axes),
    // so a range of 10 covers the whole floor.
    lamp.AddComponentWith<Light>([](Light& l) { l.range = 10; });

    GameObject& manager = w.CreateObject("LevelManager");
    auto groups = BuildChecklist(w);
    manager.AddComponentWith<LevelOneManager>([&](LevelOneManager& s) { s.allGroups = groups; });

    GameObject& body = w.CreateObject("Player");
    body.SetTag("Player");
    // Starts 2 cm above the floor, so the capsule does not begin in contact with it, and 1.9 m
    // from the south wall's inner face.
    body.SetPosition({0, 0.02f, -4});
    GameObject& view = w.CreateObject("MainCamera", &body);
    view.SetTag("MainCamera");
    view.SetLocalPosition({0, kEyeHeight, 0});
    view.AddComponent<Camera>();
    body.AddComponentWith<PlayerController>([&](PlayerController& p) {
        p.levelNumber = 1;
        p.levelManager = manager.handle();
        p.cameraTransform = view.handle();
    });
    body.AddComponentWith<CharacterController>([](CharacterController& c) {
        c.SetHeight(kCapsuleHeight);
        c.SetRadius(kCapsuleRadius);
        // Raised by half the height (0.9 m), so the capsule's lowest point is the body's origin,
        // the same point the eye height is measured from.
        c.SetCenter({0, kCapsuleHeight / 2, 0});
    });
    body.AddComponent<FootStepsPlayer>();
    body.AddComponent<AudioSource>();
}

}  // namespace

void RegisterWalkScene(World& world) { world.RegisterScene(kWalkSceneIndex, kWalkSceneName, Build); }

}  // namespace lh
