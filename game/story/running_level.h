#pragma once
// The running level: which level, which step, for as long as its scene lives. It reads the
// deeds the house reports against the level's story table, turns them into milestone reports
// (accepted only at the row's step) and scripted events, and it alone moves the step, whether
// a report or a scripted event asks; every move is traced as a "step" event.
#include <vector>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/game_object.h"
#include "game/deeds/deed.h"
#include "game/story/story_table.h"

namespace lh {


// Traces one milestone report; `step` is empty when no level received it.
void TraceMilestone(int level, int group, int action, std::optional<int> step, bool accepted);

class RunningLevel {
public:
    RunningLevel(const LevelStory& story, LevelScript& script) : story_(story), script_(script) {}

    const LevelStory& story() const { return story_; }
    int number() const { return story_.number; }
    int step() const { return step_; }
    bool AtStep(int step) const { return step_ == step; }

    // A deed of the house: every matching row acts, in table order. True when an event row
    // took the deed's moment over.
    bool Take(const DeedReport& deed);
    // A milestone report (group, action): accepted only when the step is the one bound to the
    // pair; then its row acts once and the step moves on (unless the row keeps it). Traced as
    // a "milestone" event either way.
    void Report(int group, int action);
    // The one writer of the step. `by` says who moved it ("milestone", an event's name).
    void MoveStep(int to, std::string_view by);

    // The row the running step waits for: the Step row bound to it, or else its Event or Win
    // row; null past the level's last step.
    const StoryRow* RowAtStep() const;

private:
    bool Matches(const StoryRow& row, const DeedReport& deed, int uses, int step) const;
    // Whether the row is the step's own and locks a door of the room the player stands in.
    bool ShutsPlayerIn(const StoryRow& row, int step) const;
    void Apply(const StoryRow& row, const DeedReport& deed);

    const LevelStory& story_;
    LevelScript& script_;
    int step_ = 1;
    // How many deeds of each kind each object has sent that a row of this level took (by
    // handle: a destroyed object's count goes with it, whatever takes its place in memory).
    struct Uses {
        Handle<GameObject> object;
        Deed deed;
        int count = 0;
    };
    int UsesSoFar(const GameObject* object, Deed deed) const;
    void AddUse(GameObject* object, Deed deed);
    std::vector<Uses> uses_;
};

}  // namespace lh
