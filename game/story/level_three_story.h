#pragma once
// Level three's story table ("Scene3"): TV and the crying baby, bedtime, then the horror
// sequence of five scripted events and the ending.
#include "game/story/story_table.h"

namespace lh {

// The steps the scripted events act at; each moves the step to the next one at once.
inline constexpr int kLevelThreeFeedMeStep = 5;
inline constexpr int kLevelThreeFridgeStep = 6;
inline constexpr int kLevelThreeScaryStep = 9;
inline constexpr int kLevelThreeHealingStep = 11;
inline constexpr int kLevelThreeFloatingStep = 12;
inline constexpr int kLevelThreeEndStep = 13;

const LevelStory& LevelThreeStory();

}  // namespace lh
