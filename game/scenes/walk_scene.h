#pragma once
// A small room to walk in: a lit floor with walls, the player body with its view, and level
// one's script with its checklist. It lets QA and tests drive the player before the house and
// its level scenes exist.
namespace lh {
class World;

inline constexpr int kWalkSceneIndex = 9;
inline constexpr const char* kWalkSceneName = "WalkTest";

void RegisterWalkScene(World& world);
}  // namespace lh
