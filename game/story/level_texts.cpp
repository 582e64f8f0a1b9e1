/*
 * Turns a story table into the words a level's screens show: the intro, how to play for touch,
 * keys and gamepad, and the checklist. LevelTextsOf goes through the rows once in table order, so
 * each line lands in the group opened by the nearest group row before it.
 */
#include "game/story/level_texts.h"

#include "game/story/story_table.h"

namespace lh {

namespace {

// How to play, for the input in the player's hands.
constexpr const char* kHowToPlay =
    "Walk with the stick, drag on the right to look (double-tap there: look level). Put the "
    "dot on a thing and tap Use. The arrow shows where the next task is.";
constexpr const char* kHowToPlayKeys =
    "Walk with W A S D. Click into the view, then the mouse looks around. Put the dot on a "
    "thing: E or a click uses it, Q drops. The arrow shows where the next task is.";
constexpr const char* kHowToPlayPad =
    "Walk with the left stick, look with the right (walking on, the view levels by itself). "
    "Put the dot on a thing: A uses it, B drops, Start pauses. The arrow shows where the next "
    "task is.";

}  // namespace

LevelScreenTexts LevelTextsOf(const LevelStory& story) {
    LevelScreenTexts s;
    s.levelNumber = story.number;
    s.last = story.last;
    s.introTitle = story.introTitle;
    s.introLine = story.introLine;
    s.instructionsLine = kHowToPlay;
    s.instructionsKeys = kHowToPlayKeys;
    s.instructionsPad = kHowToPlayPad;
    s.specialFakeText = story.specialFakeText;
    s.feedMeText = story.feedMeText;
    // A group row opens a group; every row after it that finishes a line is that line.
    for (const StoryRow& row : story.rows) {
        if (row.kind == StoryRow::Kind::Group) {
            s.groups.push_back({row.text, {}, {}, row.hint});
            continue;
        }
        // A row without text shows no line, and one before the first group row has no group to go
        // into.
        if (row.text.empty() || s.groups.empty()) continue;
        s.groups.back().lines.push_back(row.text);
        // Pushed even when empty, so that lineHints[i] belongs to lines[i].
        s.groups.back().lineHints.push_back(row.hintTarget());
    }
    return s;
}

}  // namespace lh
