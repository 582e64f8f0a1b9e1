#pragma once
// The words of each level's screens: intro, instructions, and the checklist's task texts.
#include "game/screens/level_ui.h"

namespace lh {
LevelScreenTexts LevelTexts(int levelNumber);
}  // namespace lh
