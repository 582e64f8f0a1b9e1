/*
 * Supplies the wording of the three levels: an intro, instructions and a checklist of titled
 * groups, each with its lines. LevelTexts picks a builder by number, and each call fills a new
 * struct and returns it by value. Groups and lines are given without keys, so their order is what
 * tells them apart.
 */
#include "game/scenes/level_texts.h"

namespace lh {

namespace {

// Adjacent literals join into one string, so the space before the first closing quote keeps the
// sentences apart.
constexpr const char* kHowToPlay =
    "Walk with the stick on the left, look around by dragging on the right. "
    "Aim at things and tap the hand to use them. Keyboard: WASD, mouse, E to use, Q to drop.";

LevelScreenTexts One() {
    LevelScreenTexts s;
    s.levelNumber = 1;
    s.introTitle = "Night One";
    s.introLine = "The house is quiet. Give the baby its milk, a clean diaper, and put it to bed.";
    s.instructionsLine = kHowToPlay;
    // The crying group has a title and no lines, so code that walks the lines must accept an empty
    // list. Text alone does not identify a step: "Watch TV on the sofa" stands in both the fourth
    // and the seventh group.
    s.groups = {
        {"Feed the baby", {"Pick up the milk bottle", "Feed the baby"}},
        {"Change the diaper", {"Put the baby on the changing desk", "Pick up a clean diaper", "Change the diaper"}},
        {"Bedtime", {"Put the baby in the cot", "Switch off the nursery light", "Close the nursery door"}},
        {"Time for yourself", {"Watch TV on the sofa"}},
        {"The baby is crying... go and check", {}},
        {"Bedtime, again", {"Put the baby back in the cot", "Switch off the light", "Close the door"}},
        {"Rest at last", {"Watch TV on the sofa"}},
    };
    return s;
}

LevelScreenTexts Two() {
    LevelScreenTexts s;
    s.levelNumber = 2;
    s.introTitle = "Night Two";
    s.introLine = "Another evening with the little one. Something in the house feels different.";
    s.instructionsLine = kHowToPlay;
    s.groups = {
        {"Dinner time", {"Pick up the milk bottle", "Switch the kitchen light back on", "Feed the baby"}},
        {"Fresh diaper", {"Put the baby on the changing desk", "Reach for a diaper", "Catch the runaway diaper",
                          "Change the diaper"}},
        {"Bedtime", {"Put the baby in the cot", "Switch off the nursery light", "Close the nursery door"}},
        {"Time for yourself", {"Watch TV on the sofa"}},
    };
    return s;
}

LevelScreenTexts Three() {
    LevelScreenTexts s;
    s.levelNumber = 3;
    s.introTitle = "Night Three";
    s.introLine = "The baby is already asleep upstairs. Maybe tonight you can finally rest.";
    s.instructionsLine = kHowToPlay;
    s.groups = {
        {"Time for yourself", {"Watch TV on the sofa"}},
        {"The baby is awake", {"Go up to the nursery", "Switch off the nursery light", "Close the nursery door"}},
        {"Feed the baby", {"Feed the baby"}},
        {"Something is wrong", {"Put the baby on the changing desk", "Change the diaper", "Find the magic wand",
                                "Heal the baby"}},
        {"The last lullaby", {"Put the baby to bed", "Follow the baby"}},
    };
    // The other two builders leave this text and the next at their defaults.
    s.specialFakeText = "Go to sleep";
    s.feedMeText = "FEED ME";
    return s;
}

}  // namespace

// Numbers other than 2 and 3 fall back to level one: 0 or 4 gives Night One, with levelNumber 1.
LevelScreenTexts LevelTexts(int levelNumber) {
    switch (levelNumber) {
        case 2: return Two();
        case 3: return Three();
        default: return One();
    }
}

}  // namespace lh
