#include "game/story/level_one_manager.h"

#include "engine/audio/audio.h"
#include "game/baby/baby_controller.h"
#include "game/household/switch_light_handler.h"
#include "game/story/door_locks.h"
#include "game/sounds/sound_ids.h"

namespace lh {

namespace {
// Steps the two trigger volumes act at; each moves the counter on by one.
constexpr int kBabyGoneStep = 10;
constexpr int kNurseryStep = 11;
}  // namespace

LevelOneManager::LevelOneManager() : LevelScriptOf(1) {
    auto& c = checklist_;
    table_.Add({1, 0, 0, [this, &c] {
                    c.AdvanceTaskLine(0, 0);
                    SetLocked(changingRoomSCRP, false);
                }});
    table_.Add({2, 0, 1, [&c] { c.CloseTaskGroup(0, {0, 1}, 1); }});
    table_.Add({3, 1, 0, [&c] { c.AdvanceTaskLine(1, 0); }});
    table_.Add({4, 1, 1, [&c] { c.AdvanceTaskLine(1, 1); }});
    table_.Add({5, 1, 2, [this, &c] {
                    c.CloseTaskGroup(1, {0, 1, 2}, 2);
                    SetLocked(bedroomSCRP, false);
                }});
    table_.Add({6, 2, 0, [&c] { c.AdvanceTaskLine(2, 0); }});
    table_.Add({7, 2, 1, [&c] { c.AdvanceTaskLine(2, 1); }});
    table_.Add({8, 2, 2, [this, &c] {
                    c.CloseTaskGroup(2, {0, 1, 2}, 3);
                    SetLocked(bedroomSCRP, true);
                }});
    // Group 4 has no lines: closing group 3 highlights group 4 itself.
    table_.Add({9, 3, 0, [&c] { c.CloseTaskGroup(3, {0}, 4); }});
    table_.Add({12, 5, 0, [&c] { c.AdvanceTaskLine(5, 0); }});
    table_.Add({13, 5, 1, [&c] { c.AdvanceTaskLine(5, 1); }});
    table_.Add({14, 5, 2, [this, &c] {
                    c.CloseTaskGroup(5, {0, 1, 2}, 6);
                    SetLocked(bedroomSCRP, true);
                }});
}

void LevelOneManager::StartLevel() {
    SetLocked(bedroomSCRP, true);
    SetLocked(changingRoomSCRP, true);
}

void LevelOneManager::TriggerLevelONEWin() { WinAndLoadNext(2, "Scene2"); }

void LevelOneManager::OnEventVolume(int index) {
    switch (index) {
        case 1: SpecialEventTriggerOne(); break;
        case 2: SpecialEventTriggerTwo(); break;
        default: break;
    }
}

void LevelOneManager::SpecialEventTriggerOne() {
    if (!table_.AtStep(kBabyGoneStep)) return;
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
    levelStepCount = kBabyGoneStep + 1;
}

void LevelOneManager::SpecialEventTriggerTwo() {
    if (!table_.AtStep(kNurseryStep)) return;
    checklist_.CompleteTaskGroup(4);
    checklist_.ShowTaskGroup(5);
    checklist_.HighlightTaskLine(5, 0);
    levelStepCount = kNurseryStep + 1;
    Audio::Stop(sounds::kBabyIsCrying);
    Audio::Play(sounds::kSuperNatural);
}

}  // namespace lh
