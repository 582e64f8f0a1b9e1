#include "game/story/level_one_story.h"

#include "game/baby/baby_controller.h"
#include "game/household/sofa_handler.h"
#include "game/sounds/sound_ids.h"
#include "game/story/level_one_manager.h"
#include "game/story/story_texts.h"

namespace lh {

namespace {

using namespace story_texts;

LevelOneManager& One(LevelScript& s) { return static_cast<LevelOneManager&>(s); }

void BabyCries(LevelScript&, const DeedReport&) {
    BabyController::PlayVoice(sounds::kBabyIsCrying);
}
void StandUp(LevelScript&, const DeedReport& deed) {
    if (SofaHandler* sofa = deed.object ? deed.object->GetComponent<SofaHandler>() : nullptr)
        sofa->StandUpThePlayer();
}
void BabyGone(LevelScript& s, const DeedReport&) { One(s).EventTriggerOne(); }
void Nursery(LevelScript& s, const DeedReport&) { One(s).EventTriggerTwo(); }
void WinLevel(LevelScript& s, const DeedReport&) { One(s).TriggerLevelONEWin(); }

// The cot, the switch and the door tell their first use (the first bedtime) from later ones.
DeedMatch Cot(Use use) { return Did(Deed::PutBabyInBed, "BabyBed", use); }
DeedMatch NurseryLight(Use use) { return Did(Deed::SwitchedLight, "BedroomLightSwitch", use); }
DeedMatch NurseryDoor(Use use) { return Did(Deed::ClosedDoor, "BedroomDoor", use); }
// The first watch counts only at its step, and makes the baby cry and the player stand up.
DeedMatch FirstWatch() {
    return OnlyAtStep(Did(Deed::WatchedTV, "Sofa", Use::First), kLevelOneCryingStep);
}

LevelStory Build() {
    LevelStory s;
    s.number = 1;
    s.introTitle = "Night One";
    s.introLine = "The house is quiet. Give the baby its milk, a clean diaper, and put it to bed.";
    s.lockedAtStart = {StoryDoor::Nursery, StoryDoor::ChangingRoom};
    s.rows = {
        Group("Feed the baby"),
        Doors(Step(1, {0, 0}, Did(Deed::PickedUpBottle, "MilkBottle"), kBottleLine, Tick(0, 0)),
              {Unlock(StoryDoor::ChangingRoom)}),
        Bringing(Step(2, {0, 1}, Did(Deed::FedBaby, "Baby"), "Feed the baby in the high chair",
                      Close(0, {0, 1}, 1)),
                 "MilkBottle"),

        Group("Change the diaper"),
        Bringing(Step(3, {1, 0}, Did(Deed::LaidBabyOnDesk, "ChangingDesk"), kDeskLine,
                      Tick(1, 0)),
                 "Baby"),
        Step(4, {1, 1}, Did(Deed::PickedUpDiaper, "Diaper"), kDiaperLine, Tick(1, 1)),
        Doors(Bringing(Step(5, {1, 2}, Did(Deed::ChangedDiaper, "Baby"), kChangeLine,
                            Close(1, {0, 1, 2}, 2)),
                       "Diaper"),
              {Unlock(StoryDoor::Nursery)}),

        Group("Bedtime"),
        Bringing(Step(6, {2, 0}, Cot(Use::First), kCotLine, Tick(2, 0)), "Baby"),
        Step(7, {2, 1}, NurseryLight(Use::First), kNurseryLightLine, Tick(2, 1)),
        Doors(Step(8, {2, 2}, NurseryDoor(Use::First), kNurseryDoorLine, Close(2, {0, 1, 2}, 3)),
              {Lock(StoryDoor::Nursery)}),

        Group("Time for yourself"),
        Also(FirstWatch(), BabyCries),
        Step(9, {3, 0}, FirstWatch(), kSofaLine, Close(3, {0}, 4)),
        Also(FirstWatch(), StandUp),

        // A group with no lines: its title is the task, and the two volumes move it on. Its hint
        // leads into the nursery (the second volume), where the player last left the baby; only
        // once the player has seen the cot empty does the next line's hint lead to where the
        // baby went. (The cot itself would not do: a hint on a place the baby is laid shows the
        // baby while it is not carried.)
        Group("Crying upstairs... go and check", "EventTrigger2"),
        Event(kLevelOneBabyGoneStep, Entered(1), BabyGone),
        Event(kLevelOneNurseryStep, Entered(2), Nursery),

        Group("Bedtime, again"),
        Bringing(Step(12, {5, 0}, Cot(Use::Later), "Find the baby, put it back in the cot", Tick(5, 0)),
                 "Baby"),
        Step(13, {5, 1}, NurseryLight(Use::Later), kNurseryLightLine, Tick(5, 1)),
        Doors(Step(14, {5, 2}, NurseryDoor(Use::Later), kNurseryDoorLine, Close(5, {0, 1, 2}, 6)),
              {Lock(StoryDoor::Nursery)}),

        Group("Rest at last"),
        // Every later watch wins, whatever the step.
        Win(15, Did(Deed::WatchedTV, "Sofa", Use::Later), kSofaLine, WinLevel),
    };
    return s;
}

}  // namespace

const LevelStory& LevelOneStory() {
    static const LevelStory story = Build();
    return story;
}

}  // namespace lh
