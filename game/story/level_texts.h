#pragma once
// The words of a level's screens, read from its story table: the intro, the instructions for
// each kind of input, and the checklist's groups with their lines and what each line's glow
// points at.
#include <string>
#include <vector>

namespace lh {

struct LevelStory;

struct ChecklistGroupTexts {
    std::string title;
    std::vector<std::string> lines;
    // The scene object each task needs (glows while its line is highlighted); "" for none.
    std::vector<std::string> lineHints = {};
    std::string titleHint = {};  // for a group without lines
};

struct LevelScreenTexts {
    int levelNumber = 1;  // shown on the intro card and the checklist's heading
    bool last = false;    // the last level: its win card says the night is over
    std::string introTitle, introLine;        // intro panel: title + what this evening is about
    std::string instructionsLine;             // instructions panel: how to play, one or two lines
    // The same for keys and mouse and for a gamepad ("" keeps instructionsLine for every input).
    std::string instructionsKeys, instructionsPad;
    std::vector<ChecklistGroupTexts> groups;  // the checklist, in display order
    std::string specialFakeText;              // level three's extra task ("" = none)
    std::string feedMeText;                   // level three's feeding message ("" = none)
};

LevelScreenTexts LevelTextsOf(const LevelStory& story);

}  // namespace lh
