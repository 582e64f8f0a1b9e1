/*
 * Writes level three down as a table: groups of rows that tie a step and a deed to a checklist
 * line, door changes and an effect. The small functions before Build are those effects; they
 * receive the running script and mostly pass the call to LevelThreeManager, which holds the
 * scene's objects. For the five scripted events the manager's triggers move the step on
 * themselves. LevelThreeStory hands out the finished table, which the manager's constructor gives
 * to its base.
 */
#include "game/story/level_three_story.h"

#include "engine/audio/audio.h"
#include "game/baby/baby_controller.h"
#include "game/household/sofa_handler.h"
#include "game/sounds/sound_ids.h"
#include "game/story/level_three_manager.h"
#include "game/story/story_texts.h"

namespace lh {

namespace {

using namespace story_texts;

// The cast is unchecked, so these effects may only run for a LevelThreeManager; its constructor is
// what passes this table to the level.
LevelThreeManager& Three(LevelScript& s) { return static_cast<LevelThreeManager&>(s); }

// Every watch: the baby cries upstairs and the player gets up.
void BabyCriesAndPlayerStands(LevelScript&, const DeedReport& deed) {
    BabyController::PlayVoice(sounds::kBabyIsCrying);
    // Without an object, or with one that has no SofaHandler, only the crying plays.
    if (SofaHandler* sofa = deed.object ? deed.object->GetComponent<SofaHandler>() : nullptr)
        sofa->StandUpThePlayer();
}
void BabyLaughs(LevelScript&, const DeedReport&) {
    // The crying is stopped first, so the laugh does not play over it.
    Audio::Stop(sounds::kBabyIsCrying);
    BabyController::PlayVoice(sounds::kBabyLaughing);
}
void GoToSleep(LevelScript& s, const DeedReport&) { Three(s).ShowGoToSleep(); }
void BabyAtTable(LevelScript& s, const DeedReport&) { Three(s).SitTheBabyAtTheTable(); }
void HideBanners(LevelScript& s, const DeedReport&) { Three(s).HideBanners(); }
// From here down to End each trigger checks its own step first, so a call at any other step does
// nothing.
void FeedMe(LevelScript& s, const DeedReport&) { Three(s).TriggerSpecialEventOne(); }
void Fridge(LevelScript& s, const DeedReport&) { Three(s).TriggerSpecialEventTwo(); }
void Scary(LevelScript& s, const DeedReport&) { Three(s).TriggerSpecialEventThree(); }
void Healing(LevelScript& s, const DeedReport&) { Three(s).TriggerSpecialEventFour(); }
void Floating(LevelScript& s, const DeedReport&) { Three(s).TriggerSpecialEventFive(); }
void End(LevelScript& s, const DeedReport&) { Three(s).TriggerLevelThreeEND(); }

LevelStory Build() {
    LevelStory s;
    s.number = 3;
    s.introTitle = "Night Three";
    s.introLine = "The baby is already asleep upstairs. Maybe tonight you can finally rest.";
    s.specialFakeText = "Go to sleep";
    s.feedMeText = "FEED ME";
    // The nursery opens at step 1, is locked again at step 4 and opens for good in the scare; the
    // kitchen opens at step 4, the changing room in the fridge event.
    s.lockedAtStart = {StoryDoor::Nursery, StoryDoor::ChangingRoom, StoryDoor::Kitchen};
    s.babyCallsMommy = false;
    s.hasMagicWand = true;
    s.last = true;
    // Pairs such as {2, 0} are group and line, both counted from 0 in the order of these rows:
    // group 2 is "Feed the baby". A group or line put in between shifts the later numbers, here
    // and in LevelThreeManager's checklist calls.
    s.rows = {
        Group("Time for yourself"),
        Doors(Step(1, {0, 0}, Did(Deed::WatchedTV, "Sofa"), kSofaLine, Close(0, {0}, 1)),
              {Unlock(StoryDoor::Nursery)}),
        Also(Did(Deed::WatchedTV, "Sofa"), BabyCriesAndPlayerStands),

        Group("The baby is awake"),
        Hinting(Step(2, {1, 0}, Entered(2), "Go up to the nursery", Tick(1, 0), BabyLaughs),
                "BedroomDoor"),
        Step(3, {1, 1}, Did(Deed::SwitchedLight, "BedroomLightSwitch"), kNurseryLightLine,
             Tick(1, 1)),
        // The whole group goes, and "Go to sleep" shows in its place.
        Doors(Step(4, {1, 2}, Did(Deed::ClosedDoor, "BedroomDoor"), kNurseryDoorLine, {},
                   GoToSleep),
              {Unlock(StoryDoor::Kitchen), Lock(StoryDoor::Nursery)}),
        Event(kLevelThreeFeedMeStep, Entered(1), FeedMe),

        Group("Feed the baby"),
        Event(kLevelThreeFridgeStep, Did(Deed::PickedUpBottle, "MilkBottle"), Fridge),
        Bringing(Step(7, {2, 0}, Did(Deed::FedBaby, "Baby"), "Feed the baby at the kitchen table",
                      Close(2, {0}, 3), BabyAtTable),
                 "MilkBottle"),

        Group("Something is wrong"),
        Bringing(Step(8, {3, 0}, Did(Deed::LaidBabyOnDesk, "ChangingDesk"),
                      kDeskLine, Tick(3, 0), HideBanners),
                 "Baby"),
        // The first reach for the diaper is the scare's, whatever the step; later ones are
        // plain pick-ups that report nothing.
        TakingOver(Event(kLevelThreeScaryStep,
                         Did(Deed::ReachedForDiaper, "Diaper", Use::First), Scary, kChangeLine)),
        // The wand's report ticks line 2: the scare has already ticked line 1.
        Step(10, {3, 1}, Did(Deed::PickedUpWand, "MagicWand"), "Find the magic wand by the sofa",
             Tick(3, 2)),
        Hinting(Event(kLevelThreeHealingStep, Entered(3), Healing, "Heal the baby"), "Baby"),

        Group("The last lullaby"),
        Bringing(Hinting(Event(kLevelThreeFloatingStep, Entered(4), Floating,
                               "Carry the baby to the nursery"),
                         "BabyBed"),
                 "Baby"),
        Hinting(Event(kLevelThreeEndStep, Entered(5), End, "Follow the baby"), "Baby"),
    };
    return s;
}

}  // namespace

// Built on the first call and kept until the program ends, so the reference stays valid and all
// callers share one table.
const LevelStory& LevelThreeStory() {
    static const LevelStory story = Build();
    return story;
}

}  // namespace lh
