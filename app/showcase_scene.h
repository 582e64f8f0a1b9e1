#pragma once
namespace lh {
class World;
}
namespace lh::app {
// The renderer's showcase room (a lamp, a red light, sparkles, a spinning cube and a sample
// checklist with every touch button shown), kept for looking at the engine on its own.
inline constexpr int kShowcaseSceneIndex = 10;
void RegisterShowcaseScene(World& world);
}  // namespace lh::app
