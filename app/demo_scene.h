#pragma once
namespace lh {
class World;
}
namespace lh::app {
// A small engine demo scene that stands in until the game's own scenes are registered.
void RegisterDemoScenes(World& world);
}  // namespace lh::app
