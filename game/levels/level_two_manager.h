#pragma once
// The script of level two ("Scene2"): the bottle sets off the kitchen event, the diaper flies
// through the house, bedtime, then TV wins the level.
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

class LevelTwoManager : public Component {
public:
    static Handle<LevelTwoManager> instance;

    std::vector<Handle<GameObject>> diaperPositions;  // 8 waypoints
    Handle<GameObject> introPanel, instructionsPanel, levelWinPanel, pausePanel;
    Handle<DoorHandler> changingRoomSCRP, bedroomSCRP, kitchenDoorSCRP;
    Handle<BabyController> babyController;
    Handle<SwitchLightHandler> kitchenLightsSCRP;
    std::vector<Handle<Text>> allGroups;
    int levelStepCount = 1;
    Vec3 babyTVPosition{-1.56f, 0.33f, 2.63f};
    Vec3 babyTVRotation{0, 180, 0};

    LevelTwoManager();
    void Start() override;
    void ValidateMilestone(int group, int action) { table_.Validate(group, action); }
    // 0 pauses, any other value resumes (the pause panel's resume control).
    void OnPauseBtnClicked(int resume);
    // The win: panel, review prompt, and after 2 s the next level saved and loaded.
    void TriggerLevelTwoWin();
    // The bottle's event: lights, the kitchen door slammed and locked, the baby at the TV.
    void TriggerSpecialEventOne();
    // The diaper's event: it flies along diaperPositions, opening the nursery on the way.
    void TriggerSpecialEventTwo(GameObject& diaperTR);
    // Seconds the flying diaper takes between two points (1.5 metres per second).
    static float TravelDuration(const Vec3& from, const Vec3& to);
    Checklist& checklist() { return checklist_; }

private:
    // Flies the diaper along leg `leg` (0-7); each leg's completion starts the next.
    void StartDiaperLeg(const Handle<GameObject>& diaper, int leg);
    Vec3 Waypoint(int i) const;
    void OpenTheNurseryForTheDiaper();
    // The flight is over: a diaper nobody caught lies as a loose item again.
    void LandTheDiaper(const Handle<GameObject>& diaper);
    bool diaperWasKinematic_ = false;
    Routine ShowInstructionsAfterDelay(float delay);
    Routine LoadNextLevelAfterWin();
    Checklist checklist_{allGroups};
    MilestoneTable table_{2, levelStepCount};
};

}  // namespace lh
