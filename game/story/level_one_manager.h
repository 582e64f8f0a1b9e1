#pragma once
// The script of level one: one evening of care (feed, change, bedtime, TV), then the baby found
// on the floor and a second bedtime.
#include "game/story/level_script.h"

namespace lh {

class DoorHandler;
class SwitchLightHandler;
class BabyController;

class LevelOneManager : public LevelScript {
public:
    Handle<BabyController> babyController;
    Handle<SwitchLightHandler> bedroomLightSCRP;
    Vec3 babyEventPosition{2.3f, -0.09f, 3.75f};
    Vec3 babyEventRotation{0, -35, 0};

    LevelOneManager();
    // The win: panel, review prompt, and after 2 s level two saved and loaded. No step check.
    void TriggerLevelONEWin();
    // The two scripted events, set off by the event volumes 1 and 2 (each acts at its own
    // step, then moves the step on).
    void EventTriggerOne();
    void EventTriggerTwo();

private:
};

}  // namespace lh
