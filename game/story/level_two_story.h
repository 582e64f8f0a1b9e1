#pragma once
// Level two's story table: the bottle sets off the kitchen event, the diaper flies through the
// house, bedtime, then TV wins the level.
#include "game/story/story_table.h"

namespace lh {

const LevelStory& LevelTwoStory();

}  // namespace lh
