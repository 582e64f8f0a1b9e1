#pragma once
// Level one's story table: one evening of care (feed, change, bedtime, TV), then the baby
// found on the floor and a second bedtime.
#include "game/story/story_table.h"

namespace lh {

// The steps the two event volumes act at; each moves the step on by one.
inline constexpr int kLevelOneBabyGoneStep = 10;
inline constexpr int kLevelOneNurseryStep = 11;
// The sofa's first watch counts only here (the "Time for yourself" step).
inline constexpr int kLevelOneCryingStep = 9;

const LevelStory& LevelOneStory();

}  // namespace lh
