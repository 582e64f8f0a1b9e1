#include "game/story/level_two_story.h"

#include "game/story/level_two_manager.h"
#include "game/story/story_texts.h"

namespace lh {

namespace {

using namespace story_texts;

LevelTwoManager& Two(LevelScript& s) { return static_cast<LevelTwoManager&>(s); }

void KitchenEvent(LevelScript& s, const DeedReport&) { Two(s).TriggerSpecialEventOne(); }
void DiaperFlies(LevelScript& s, const DeedReport& deed) {
    if (deed.object) Two(s).TriggerSpecialEventTwo(*deed.object);
}
// The last row: the line goes, the group is done and the level won.
void WinLevel(LevelScript& s, const DeedReport&) {
    s.checklist().HideTaskLine(3, 0);
    s.checklist().CompleteTaskGroup(3);
    Two(s).TriggerLevelTwoWin();
}

// Every switch reports both light steps; every use of the diaper after its flight is a catch.
DeedMatch AnySwitch(const char* which) { return Did(Deed::SwitchedLight, which); }

LevelStory Build() {
    LevelStory s;
    s.number = 2;
    s.introTitle = "Night Two";
    s.introLine = "Another evening with the little one. Something in the house feels different.";
    s.lockedAtStart = {StoryDoor::Nursery, StoryDoor::ChangingRoom};
    s.rows = {
        Group("Dinner time"),
        // The bottle's pick-up sets off the kitchen event (at any step), then reports.
        Event(0, Did(Deed::PickedUpBottle, "MilkBottle"), KitchenEvent),
        Step(1, {0, 0}, Did(Deed::PickedUpBottle, "MilkBottle"), kBottleLine, Tick(0, 0)),
        Doors(Step(2, {0, 1}, AnySwitch("KitchenLightSwitch"),
                   "Switch the light back on, by the door", Tick(0, 1)),
              {Unlock(StoryDoor::Kitchen), Unlock(StoryDoor::ChangingRoom)}),
        Bringing(Step(3, {0, 2}, Did(Deed::FedBaby, "Baby"), "Feed the baby in front of the TV",
                      Close(0, {0, 1, 2}, 1)),
                 "MilkBottle"),

        Group("Fresh diaper"),
        Bringing(Step(4, {1, 0}, Did(Deed::LaidBabyOnDesk, "ChangingDesk"), kDeskLine,
                      Tick(1, 0)),
                 "Baby"),
        // The first reach for the diaper is the flight's (at any step); the flight reports
        // step 5 itself.
        TakingOver(Event(0, Did(Deed::ReachedForDiaper, "Diaper", Use::First), DiaperFlies)),
        Step(5, {1, 1}, ByScript(Did(Deed::ReachedForDiaper, "Diaper", Use::First)), kDiaperLine,
             Tick(1, 1)),
        Step(6, {1, 2}, Did(Deed::PickedUpDiaper, "Diaper"), "Catch the runaway diaper",
             Tick(1, 2)),
        Bringing(Step(7, {1, 3}, Did(Deed::ChangedDiaper, "Baby"), kChangeLine,
                      Close(1, {0, 1, 2, 3}, 2)),
                 "Diaper"),

        Group("Bedtime"),
        Bringing(Step(8, {2, 0}, Did(Deed::PutBabyInBed, "BabyBed"), kCotLine, Tick(2, 0)),
                 "Baby"),
        Step(9, {2, 1}, AnySwitch("BedroomLightSwitch"), kNurseryLightLine, Tick(2, 1)),
        Step(10, {2, 2}, Did(Deed::ClosedDoor, "BedroomDoor"), kNurseryDoorLine,
             Close(2, {0, 1, 2}, 3)),

        Group("Time for yourself"),
        // Watching again reports again: the player stays seated and the row acts once more.
        Repeating(Step(11, {3, 0}, Did(Deed::WatchedTV, "Sofa"), kSofaLine, {}, WinLevel)),
    };
    return s;
}

}  // namespace

const LevelStory& LevelTwoStory() {
    static const LevelStory story = Build();
    return story;
}

}  // namespace lh
