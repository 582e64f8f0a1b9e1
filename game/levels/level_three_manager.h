#pragma once
// The script of level three ("Scene3"): TV and the crying baby, bedtime, then the horror
// sequence. This holds its fields, level start and milestone rows.
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/baby/particle_effect.h"
#include "game/levels/checklist.h"
#include "game/levels/milestone_table.h"

namespace lh {

class DoorHandler;
class TlajaHandler;
class MagicOrbHandler;
class BabyController;

class LevelThreeManager : public Component {
public:
    static Handle<LevelThreeManager> instance;

    Handle<GameObject> feedMeCanvas;
    Handle<GameObject> lightingsParentTR;
    Handle<ParticleEffect> fogInsideVFX;
    Handle<GameObject> playerTR;
    Handle<Light> bedroomLight;
    Handle<GameObject> bedroomRedLights, otherLevelRedLights;
    Handle<MagicOrbHandler> magicWandScript;
    Handle<GameObject> level3Canvas;
    Handle<GameObject> introPanel, instructionsPanel, levelWinPanel, pausePanel;
    Handle<TlajaHandler> tlajaScript;
    Handle<DoorHandler> changingRoomSCRP, bedroomSCRP, kitchenDoorSCRP;
    Handle<BabyController> babyController;
    std::vector<Handle<Text>> allGroups;
    Handle<Text> specialFakeText;
    int levelStepCount = 1;

    LevelThreeManager();
    void Start() override;
    void ValidateMilestone(int group, int action) { table_.Validate(group, action); }
    // 0 pauses, any other value resumes (the pause panel's resume control).
    void OnPauseBtnClicked(int resume);
    // The ending, only at step 13: panel, level one saved at once, review prompt, and after
    // 5 s the main menu.
    void TriggerLevelThreeEND();
    // The five scripted events (each acts only at its own step and moves the step on at once).
    void TriggerSpecialEventOne();
    void TriggerSpecialEventTwo();
    void TriggerSpecialEventThree();
    void TriggerSpecialEventFour();
    void TriggerSpecialEventFive();
    Checklist& checklist() { return checklist_; }

private:
    static constexpr int kEndStep = 13;
    Routine ShowInstructionsAfterDelay(float delay);
    Routine ReturnToMenuAfterEnd();
    Checklist checklist_{allGroups};
    MilestoneTable table_{3, levelStepCount};
};

}  // namespace lh
