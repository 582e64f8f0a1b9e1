#pragma once
// A level's story as one table: a row per thing the level does with a deed, in the order the
// player meets them, with the checklist's groups between them. Everything that needs the
// level's order reads it: the routing of deeds to milestone reports, the checklist's texts,
// the task hints and the autoplay's goals. Adding a step is one new row.
//
//     Group("Feed the baby"),
//     Step(1, {0, 0}, Did(Deed::PickedUpBottle, "MilkBottle"), kBottleLine, Tick(0, 0)),
//
// How a deed is read: every row whose deed, use and guard match acts, in table order. A Step
// row is a milestone report (group, action), accepted only while the level's counter has the
// row's step; an Event row starts one of the level script's scripted events (which checks its
// own step); an Also row is a side effect of the deed at this level (a voice, standing up); a
// Win row ends the level.
#include <initializer_list>
#include <string>
#include <vector>

#include "game/deeds/deed.h"

namespace lh {

class LevelScript;

// The doors a level's story locks and unlocks.
enum class StoryDoor { ChangingRoom, Nursery, Kitchen };
struct DoorLock {
    StoryDoor door;
    bool locked;
};

// Which of an object's deeds of a kind a row takes (level one tells first and later uses of
// the cot, the switches and the doors apart).
enum class Use {
    Any,
    First,  // the object's first deed of this kind
    Later,  // every one after the first
};

struct DeedMatch {
    Deed deed;
    // The object it concerns: the hint's target and the autoplay's goal. Matching a deed looks
    // at the deed, not at this name: any switch of the house is a switch to the story.
    std::string object;
    Use use = Use::Any;
    int index = 0;        // for Deed::EnteredVolume: the volume
    // When set, the row acts only at this step, and a first use that arrives at another step
    // is not counted as one (level one's sofa).
    int onlyAtStep = 0;
    // The level script reports this step itself from one of its events; the deed named is
    // the one that leads to it, for the hint and the autoplay, and is not routed here.
    bool byScript = false;
};

// The checklist's own move when a step is taken (most rows are one of these).
struct ChecklistMove {
    enum class Kind { None, Advance, Close };
    Kind kind = Kind::None;
    int group = 0, line = 0;  // Advance: tick (group, line), show and highlight the next line
    std::vector<int> lines;   // Close: the lines hidden ...
    int next = 0;             // ... and the group shown and highlighted next
};

// What a row does besides the checklist move: a function of the level's script, given the
// deed that set it off (for a step or a win: after the checklist move).
using StoryEffect = void (*)(LevelScript& script, const DeedReport& deed);

struct StoryRow {
    enum class Kind { Group, Step, Event, Also, Win };
    Kind kind = Kind::Step;
    // Step: the counter value it waits for; Event: the event's step; Win: the step it is meant
    // for (it wins whenever its deed matches).
    int step = 0;
    int group = -1, action = -1;  // Step: the milestone report
    DeedMatch match{};
    // The checklist line this row finishes (ticks, hides or ends the level with); "" for none.
    // On a Group row: the group's title.
    std::string text;
    std::string hint;          // a group without lines: what its title's glow points at
    ChecklistMove move;
    std::vector<DoorLock> doors;  // locked or unlocked when the row acts
    StoryEffect effect = nullptr;
    bool advances = true;      // Step: false keeps the counter (level two's last row)
    bool takesOver = false;    // Event: the deed's moment belongs to the event
    // The autoplay's way to the deed, when it is more than using the object: the item to bring
    // ("MilkBottle", "Diaper") or the baby to carry ("Baby").
    std::string bring;

    bool byScript() const { return match.byScript; }
    // What the line's glow points at: the hint when one is given, else the deed's object.
    const std::string& hintTarget() const { return hint.empty() ? match.object : hint; }
};

struct LevelStory {
    int number = 0;          // 1, 2 or 3: the level's place in the game
    std::string introTitle, introLine;
    std::string specialFakeText;  // level three's extra task ("" = none)
    std::string feedMeText;       // level three's feeding message ("" = none)
    bool babyCallsMommy = true;   // the baby calls out now and then while the level runs
    bool hasMagicWand = false;    // the house has the wand by the sofa
    bool last = false;            // the last level: its win ends the game
    std::vector<StoryDoor> lockedAtStart;  // locked as the level starts
    std::vector<StoryRow> rows;
};

// Row builders, so a table reads like the level.
inline DeedMatch Did(Deed deed, std::string object, Use use = Use::Any) {
    return {deed, std::move(object), use};
}
inline DeedMatch Entered(int volume) {
    return {Deed::EnteredVolume, "EventTrigger" + std::to_string(volume), Use::Any, volume};
}
inline ChecklistMove Tick(int group, int line) {
    return {ChecklistMove::Kind::Advance, group, line, {}, 0};
}
inline ChecklistMove Close(int group, std::initializer_list<int> lines, int next) {
    return {ChecklistMove::Kind::Close, group, 0, lines, next};
}

inline StoryRow Group(std::string title, std::string hint = {}) {
    StoryRow r;
    r.kind = StoryRow::Kind::Group;
    r.text = std::move(title);
    r.hint = std::move(hint);
    return r;
}
inline StoryRow Step(int step, std::pair<int, int> report, DeedMatch match, std::string line,
                     ChecklistMove move, StoryEffect effect = nullptr) {
    StoryRow r;
    r.kind = StoryRow::Kind::Step;
    r.step = step;
    r.group = report.first;
    r.action = report.second;
    r.match = std::move(match);
    r.text = std::move(line);
    r.move = std::move(move);
    r.effect = effect;
    return r;
}
inline StoryRow Event(int step, DeedMatch match, StoryEffect effect, std::string line = {}) {
    StoryRow r;
    r.kind = StoryRow::Kind::Event;
    r.step = step;
    r.match = std::move(match);
    r.effect = effect;
    r.text = std::move(line);
    return r;
}
inline StoryRow Also(DeedMatch match, StoryEffect effect) {
    StoryRow r;
    r.kind = StoryRow::Kind::Also;
    r.match = std::move(match);
    r.effect = effect;
    return r;
}
// `step`: the step the win is meant for (the autoplay's goal); it wins whenever it matches.
inline StoryRow Win(int step, DeedMatch match, std::string line, StoryEffect effect) {
    StoryRow r;
    r.kind = StoryRow::Kind::Win;
    r.step = step;
    r.match = std::move(match);
    r.text = std::move(line);
    r.effect = effect;
    return r;
}
// A deed that leads to a step the script reports itself.
inline DeedMatch ByScript(DeedMatch match) {
    match.byScript = true;
    return match;
}
// The first use of a deed, counted only when it arrives at `step`.
inline DeedMatch OnlyAtStep(DeedMatch match, int step) {
    match.onlyAtStep = step;
    return match;
}
// A row with a hint other than its deed's object.
inline StoryRow Hinting(StoryRow row, std::string target) {
    row.hint = std::move(target);
    return row;
}
// A row whose event keeps the deed's moment (the object stays where the event puts it).
inline StoryRow TakingOver(StoryRow row) {
    row.takesOver = true;
    return row;
}
// A Step row that keeps the counter and acts again on a repeated report.
inline StoryRow Repeating(StoryRow row) {
    row.advances = false;
    return row;
}

// A row that locks or unlocks doors when it acts.
inline StoryRow Doors(StoryRow row, std::vector<DoorLock> doors) {
    row.doors = std::move(doors);
    return row;
}
inline DoorLock Lock(StoryDoor door) { return {door, true}; }
inline DoorLock Unlock(StoryDoor door) { return {door, false}; }

// The row with the autoplay's way to its deed.
inline StoryRow Bringing(StoryRow row, std::string what) {
    row.bring = std::move(what);
    return row;
}

}  // namespace lh
