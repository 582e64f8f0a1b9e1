#include "game/story/level_texts.h"

namespace lh {

namespace {

// How to play, for the input in the player's hands.
constexpr const char* kHowToPlay =
    "Walk with the stick on the left, look around by dragging on the right. "
    "Put the dot on a thing and tap Use. The arrow shows where the next task is.";
constexpr const char* kHowToPlayKeys =
    "Walk with W A S D. Click into the view, then the mouse looks around. Put the dot on a "
    "thing: E or a click uses it, Q drops. The arrow shows where the next task is.";
constexpr const char* kHowToPlayPad =
    "Walk with the left stick, look with the right. Put the dot on a thing: A uses it, "
    "B drops, Start pauses. The arrow shows where the next task is.";

void HowToPlay(LevelScreenTexts& s) {
    s.instructionsLine = kHowToPlay;
    s.instructionsKeys = kHowToPlayKeys;
    s.instructionsPad = kHowToPlayPad;
}

// Task lines say where: the player finds the room from the line and the object by its glow.
constexpr const char* kBottleLine = "Pick up the bottle on the kitchen island";
constexpr const char* kDeskLine = "Lay the baby on the changing room's desk";
constexpr const char* kDiaperLine = "Take a diaper from the changing room shelf";
constexpr const char* kChangeLine = "Change the baby's diaper";
constexpr const char* kCotLine = "Put the baby in the cot, upstairs";
constexpr const char* kNurseryLightLine = "Switch off the light by the nursery door";
constexpr const char* kNurseryDoorLine = "Close the nursery door";
constexpr const char* kSofaLine = "Watch TV on the living room sofa";
const std::vector<std::string> kBedtimeHints = {"BabyBed", "BedroomLightSwitch", "BedroomDoor"};

LevelScreenTexts One() {
    LevelScreenTexts s;
    s.levelNumber = 1;
    s.introTitle = "Night One";
    s.introLine = "The house is quiet. Give the baby its milk, a clean diaper, and put it to bed.";
    HowToPlay(s);
    s.groups = {
        {"Feed the baby", {kBottleLine, "Feed the baby in the high chair"}, {"MilkBottle", "Baby"}},
        {"Change the diaper",
         {kDeskLine, kDiaperLine, kChangeLine},
         {"ChangingDesk", "Diaper", "Baby"}},
        {"Bedtime", {kCotLine, kNurseryLightLine, kNurseryDoorLine}, kBedtimeHints},
        {"Time for yourself", {kSofaLine}, {"Sofa"}},
        {"The baby is crying... go and check", {}, {}, "Baby"},
        {"Bedtime, again",
         {"Put the baby back in the cot", kNurseryLightLine, kNurseryDoorLine},
         kBedtimeHints},
        {"Rest at last", {kSofaLine}, {"Sofa"}},
    };
    return s;
}

LevelScreenTexts Two() {
    LevelScreenTexts s;
    s.levelNumber = 2;
    s.introTitle = "Night Two";
    s.introLine = "Another evening with the little one. Something in the house feels different.";
    HowToPlay(s);
    s.groups = {
        {"Dinner time",
         {kBottleLine, "Switch the light back on, by the door", "Feed the baby in front of the TV"},
         {"MilkBottle", "KitchenLightSwitch", "Baby"}},
        {"Fresh diaper",
         {kDeskLine, kDiaperLine, "Catch the runaway diaper", kChangeLine},
         {"ChangingDesk", "Diaper", "Diaper", "Baby"}},
        {"Bedtime", {kCotLine, kNurseryLightLine, kNurseryDoorLine}, kBedtimeHints},
        {"Time for yourself", {kSofaLine}, {"Sofa"}},
    };
    return s;
}

LevelScreenTexts Three() {
    LevelScreenTexts s;
    s.levelNumber = 3;
    s.introTitle = "Night Three";
    s.introLine = "The baby is already asleep upstairs. Maybe tonight you can finally rest.";
    HowToPlay(s);
    s.groups = {
        {"Time for yourself", {kSofaLine}, {"Sofa"}},
        {"The baby is awake",
         {"Go up to the nursery", kNurseryLightLine, kNurseryDoorLine},
         {"BedroomDoor", "BedroomLightSwitch", "BedroomDoor"}},
        {"Feed the baby", {"Feed the baby at the kitchen table"}, {"Baby"}},
        {"Something is wrong",
         {kDeskLine, kChangeLine, "Find the magic wand by the sofa", "Heal the baby"},
         {"ChangingDesk", "Diaper", "MagicWand", "Baby"}},
        {"The last lullaby",
         {"Carry the baby to the nursery", "Follow the baby"},
         {"BabyBed", "Baby"}},
    };
    s.specialFakeText = "Go to sleep";
    s.feedMeText = "FEED ME";
    return s;
}

}  // namespace

LevelScreenTexts LevelTexts(int levelNumber) {
    switch (levelNumber) {
        case 2: return Two();
        case 3: return Three();
        default: return One();
    }
}

}  // namespace lh
