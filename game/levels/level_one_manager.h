#pragma once
// The script of level one: one evening of care (feed, change, bedtime, TV), then the baby found
// on the floor and a second bedtime.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/levels/checklist.h"
#include "game/levels/milestone_table.h"

namespace lh {

class DoorHandler;
class SwitchLightHandler;
class BabyController;

class LevelOneManager : public Component {
public:
    static Handle<LevelOneManager> instance;

    Handle<GameObject> introPanel, instructionsPanel, levelWinPanel, pausePanel;
    Handle<DoorHandler> changingRoomSCRP;
    Handle<DoorHandler> bedroomSCRP;
    Handle<BabyController> babyController;
    Handle<SwitchLightHandler> bedroomLightSCRP;
    std::vector<Handle<Text>> allGroups;
    int levelStepCount = 1;
    Vec3 babyEventPosition{2.3f, -0.09f, 3.75f};
    Vec3 babyEventRotation{0, -35, 0};

    LevelOneManager();
    void Start() override;
    void ValidateMilestone(int group, int action) { table_.Validate(group, action); }
    // 0 pauses, any other value resumes (the pause panel's resume control).
    void OnPauseBtnClicked(int resume);
    // The win: panel, review prompt, and after 2 s level two saved and loaded. No step check.
    void TriggerLevelONEWin();
    // The two scripted events, fired by the trigger volumes 1 and 2 (each acts at its own step).
    void SpecialEventTriggerOne();
    void SpecialEventTriggerTwo();
    Checklist& checklist() { return checklist_; }

private:
    Routine ShowInstructionsAfterDelay(float delay);
    Routine LoadNextLevelAfterWin();
    Checklist checklist_{allGroups};
    MilestoneTable table_{1, levelStepCount};
};

}  // namespace lh
