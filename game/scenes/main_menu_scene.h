#pragma once
// The main menu (build index 0): the first scene, so it carries the service singletons; a
// little house under the moon, the game's title, a Play button that resumes the saved level,
// and a More Games button (shown once the catalogue is cached) that opens the more-games panel.
namespace lh {
class World;

inline constexpr int kMainMenuSceneIndex = 0;
inline constexpr const char* kMainMenuSceneName = "MainMenu";

void RegisterMainMenuScene(World& world);
}  // namespace lh
