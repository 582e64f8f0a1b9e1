#pragma once
// The three level scenes, in the build order: 1 level one ("Scene1"), 2 "Scene2", 3 "Scene3".
// Each is the house with the level's player, script, baby, checklist, panels and trigger
// volumes.
namespace lh {

class World;

inline constexpr int kLevelOneIndex = 1;
inline constexpr const char* kLevelOneName = "Scene1";
inline constexpr int kLevelTwoIndex = 2;
inline constexpr const char* kLevelTwoName = "Scene2";
inline constexpr int kLevelThreeIndex = 3;
inline constexpr const char* kLevelThreeName = "Scene3";

void RegisterLevelScenes(World& world);

}  // namespace lh
