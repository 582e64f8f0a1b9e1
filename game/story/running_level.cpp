/*
 * Turns the deeds of the house into story progress. Take first picks the rows that fit a deed,
 * then sends Step rows through Report, which checks them against the current step, while Event,
 * Also and Win rows run their effects directly. An accepted report is applied to the script's
 * doors and checklist before MoveStep changes the counter. Uses are counted per object and deed,
 * and only when some row was picked.
 */
#include "game/story/running_level.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/trace.h"
#include "game/story/checklist.h"
#include "game/story/level_script.h"
#include "game/story/story_texts.h"

namespace lh {

void TraceMilestone(int level, int group, int action, std::optional<int> step, bool accepted) {
    Trace::Emit("milestone", {{"level", level},
                              {"group", group},
                              {"action", action},
                              {"step", step ? nlohmann::json(*step) : nlohmann::json(nullptr)},
                              {"accepted", accepted}});
}

// A row's own step is not compared here: a Step row bound to another step still matches and counts
// as a use, and Report turns it down.
bool RunningLevel::Matches(const StoryRow& row, const DeedReport& deed, int uses,
                           int step) const {
    if (row.kind == StoryRow::Kind::Group || row.byScript()) return false;
    const DeedMatch& m = row.match;
    if (m.deed != deed.deed) return false;
    if (deed.deed == Deed::EnteredVolume && m.index != deed.index) return false;
    if (m.onlyAtStep != 0 && m.onlyAtStep != step) return false;
    // The count excludes the current deed: an object's first reach arrives with 0 and fits First,
    // its second with 1 and fits Later.
    switch (m.use) {
        case Use::Any: return true;
        case Use::First: return uses == 0;
        case Use::Later: return uses > 0;
    }
    return false;
}

bool RunningLevel::ShutsPlayerIn(const StoryRow& row, int step) const {
    // A row of another step would be refused by Report and lock nothing, so it must not hold the
    // deed back.
    if (row.kind != StoryRow::Kind::Step || row.step != step) return false;
    for (const DoorLock& d : row.doors)
        if (d.locked && script_.ShutsPlayerIn(d.door)) return true;
    return false;
}

int RunningLevel::UsesSoFar(const GameObject* object, Deed deed) const {
    // Without an object the answer is 0, so such a deed fits First every time and Later never.
    for (const Uses& u : uses_)
        if (u.deed == deed && object && u.object.get() == object) return u.count;
    return 0;
}

void RunningLevel::AddUse(GameObject* object, Deed deed) {
    if (!object) return;
    for (Uses& u : uses_)
        if (u.deed == deed && u.object.get() == object) {
            ++u.count;
            return;
        }
    std::erase_if(uses_, [](const Uses& u) { return !u.object.alive(); });
    uses_.push_back({object->handle(), deed, 1});
}

bool RunningLevel::Take(const DeedReport& deed) {
    // Which rows act is decided before any acts: a report moves the step, and the next row of
    // the same deed must still see the step the deed arrived at.
    const int uses = UsesSoFar(deed.object, deed.deed);
    std::vector<const StoryRow*> acting;
    bool shutIn = false;
    for (const StoryRow& row : story_.rows) {
        if (!Matches(row, deed, uses, step_)) continue;
        // A step that locks a door is not taken while the player is in the room it shuts
        // (closing the nursery door from inside would lock them in with no way on): the level
        // says so, and they close it again from outside.
        if (ShutsPlayerIn(row, step_)) {
            shutIn = true;
            continue;
        }
        acting.push_back(&row);
    }
    if (acting.empty()) {
        // Returning before AddUse leaves the count untouched, so a row that wants the first use
        // can still match when the player tries again.
        if (shutIn) script_.Say(story_texts::kStepOutsideLine);
        return false;
    }
    // Counted before the rows act, so an effect that sends the same deed again finds this use
    // already recorded.
    AddUse(deed.object, deed.deed);
    bool takenOver = false;
    for (const StoryRow* row : acting) {
        switch (row->kind) {
            case StoryRow::Kind::Step: Report(row->group, row->action); break;
            case StoryRow::Kind::Event:
            case StoryRow::Kind::Also:
            case StoryRow::Kind::Win:
                if (row->effect) row->effect(script_, deed);
                takenOver = takenOver || row->takesOver;
                break;
            case StoryRow::Kind::Group: break;
        }
    }
    return takenOver;
}

void RunningLevel::Report(int group, int action) {
    const StoryRow* row = nullptr;
    for (const StoryRow& r : story_.rows)
        if (r.kind == StoryRow::Kind::Step && r.group == group && r.action == action &&
            r.step == step_)
            row = &r;
    TraceMilestone(number(), group, action, step_, row != nullptr);
    if (!row) return;
    // Only the pair is known here, so the row's effect gets a report with a null object and must
    // not dereference it.
    Apply(*row, {row->match.deed, nullptr, row->match.index});
    if (row->advances) MoveStep(step_ + 1, "milestone");
}

void RunningLevel::Apply(const StoryRow& row, const DeedReport& deed) {
    if (row.effect) row.effect(script_, deed);
    for (const DoorLock& d : row.doors) script_.SetDoorLocked(d.door, d.locked);
    const ChecklistMove& m = row.move;
    Checklist& checklist = script_.checklist();
    switch (m.kind) {
        case ChecklistMove::Kind::None: break;
        case ChecklistMove::Kind::Advance: checklist.AdvanceTaskLine(m.group, m.line); break;
        case ChecklistMove::Kind::Close: checklist.CloseTaskGroup(m.group, m.lines, m.next); break;
    }
}

void RunningLevel::MoveStep(int to, std::string_view by) {
    // Staying on the same step leaves no trace event.
    if (to == step_) return;
    Trace::Emit("step", {{"level", number()}, {"from", step_}, {"to", to}, {"by", std::string(by)}});
    step_ = to;
}

// An event row is only remembered, because a Step row further down takes precedence. In level two
// at step 1, the kitchen event carries step 0 and is skipped, so the bottle's Step row is
// returned.
const StoryRow* RunningLevel::RowAtStep() const {
    const StoryRow* event = nullptr;
    for (const StoryRow& r : story_.rows) {
        if (r.step != step_) continue;
        if (r.kind == StoryRow::Kind::Step) return &r;
        if ((r.kind == StoryRow::Kind::Event || r.kind == StoryRow::Kind::Win) && !event)
            event = &r;
    }
    return event;
}

}  // namespace lh
