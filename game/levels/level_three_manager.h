#pragma once
// The script of level three ("Scene3"): TV and the crying baby, bedtime, then the horror
// sequence. This holds its fields, level start and milestone rows.
#include <string>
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

    // Fixed poses of the events: world positions and Euler angles in degrees.
    Vec3 babyOnTablePosition{1.85f, 0.45f, 0.1f};
    Vec3 babyOnTableRotation{0, 0, 0};
    Vec3 fridgeMovedPosition{1.65f, 1.76f, 3.25f};
    Vec3 fridgeMovedRotation{0, 180, 0};
    Vec3 playerFridgeEventPosition{2.6f, 0.9f, 10.35f};
    Vec3 playerFridgeEventRotation{0, 175, 0};
    Vec3 babyScaryPosition{-5, 0.76f, 1.15f};
    Vec3 babyScaryRotation{0, 0, 0};
    Vec3 playerScaryPosition{-4.9f, 0.76f, 1.6f};
    Vec3 playerScaryRotation{-3.9f, 189.3f, -0.6f};
    Vec3 babyHealedPosition{-5, 0.81f, -1.35f};
    Vec3 babyHealedRotation{0, 0, 0};
    Vec3 babyFloatPosition{-5.05f, 3.58f, 3.75f};
    Vec3 babyFloatRotation{0, 70, 0};
    Vec3 babyFinalPosition{-4.24f, 3.55f, 0.33f};
    Vec3 babyFinalRotation{0, 340, 0};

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
    // Tweens every light on a direct child of lightingsParentTR to `intensity`.
    void FadeHouseLights(float intensity);
    Routine PlaySoundAfterDelay(float delay, std::string SFXName);
    Routine FridgeEventRoutine();
    Routine ScaryDiaperEventRoutine();
    Routine HealingEventRoutine();
    Routine FlyingBabyEventRoutine();
    void OnBabyFloatMoved();
    void OnBabyFloatTurned();
    void SetPlayerBlocked(bool blocked);
    void EmptyThePlayersHands();
    GameObject* Baby() const;
    Routine ShowInstructionsAfterDelay(float delay);
    Routine ReturnToMenuAfterEnd();
    Checklist checklist_{allGroups};
    MilestoneTable table_{3, levelStepCount};
};

}  // namespace lh
