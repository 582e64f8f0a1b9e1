#include "game/story/level_one_manager.h"

#include "engine/audio/audio.h"
#include "game/baby/baby_controller.h"
#include "game/household/switch_light_handler.h"
#include "game/story/door_locks.h"
#include "game/story/level_one_story.h"
#include "game/sounds/sound_ids.h"
#include "game/story/story_texts.h"

namespace lh {

namespace {
constexpr float kHumReadSeconds = 2.5f;
}  // namespace

LevelOneManager::LevelOneManager() : LevelScript(LevelOneStory()) {}

void LevelOneManager::TriggerLevelONEWin() { WinAndLoadNext(2, "Scene2"); }

void LevelOneManager::EventTriggerOne() {
    if (!AtStep(kLevelOneBabyGoneStep)) return;
    if (DoorHandler* door = bedroomSCRP.get()) door->isLocked = false;
    // The switch's own report that follows meets step 10 and is ignored.
    if (SwitchLightHandler* light = bedroomLightSCRP.get()) light->SwitchLights();
    if (DoorHandler* door = bedroomSCRP.get()) door->OpenTheDoor();
    if (BabyController* baby = babyController.get()) {
        baby->PrepareForRagdollPicking();
        baby->gameObject().SetPosition(babyEventPosition);
        baby->gameObject().SetEulerAngles(babyEventRotation);
        baby->ActivateAState("SitOnGround");
    }
    MoveStep(kLevelOneBabyGoneStep + 1, "the baby gone");
}

void LevelOneManager::EventTriggerTwo() {
    if (!AtStep(kLevelOneNurseryStep)) return;
    checklist_.CompleteTaskGroup(4);
    checklist_.ShowTaskGroup(5);
    checklist_.HighlightTaskLine(5, 0);
    MoveStep(kLevelOneNurseryStep + 1, "the empty cot");
    Audio::Stop(sounds::kBabyIsCrying);
    Audio::Play(sounds::kSuperNatural);
    // The hum's caption first; then what the player sees, so the next line's "back in the cot"
    // is not a puzzle in an empty room.
    SayAfter(kHumReadSeconds, story_texts::kEmptyCotLine);
}

}  // namespace lh
