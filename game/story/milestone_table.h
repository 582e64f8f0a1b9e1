#pragma once
// What the three level scripts share besides the checklist: the table of milestone rows, the
// single progress counter and the acceptance rule. A report (group, action) is accepted only
// when the counter has the value bound to that pair; then the row acts once and the counter
// moves on (unless the row keeps it).
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lh {

// Traces one report as a "milestone" event; `step` is empty when no script received it.
void TraceMilestone(int level, int group, int action, std::optional<int> step, bool accepted);

struct MilestoneRow {
    int step;
    int group;
    int action;
    std::function<void()> effect;
    bool advances = true;  // false: the row acts again on a repeated report
};

class MilestoneTable {
public:
    MilestoneTable(int levelNumber, int& stepCounter) : level_(levelNumber), step_(stepCounter) {}
    void Add(MilestoneRow row) { rows_.push_back(std::move(row)); }
    // The acceptance rule; traced as a "milestone" event either way.
    void Validate(int group, int action);
    // A scripted step: acts only while the counter is `required`, then moves it to the next.
    bool AtStep(int required) const { return step_ == required; }

private:
    int level_;
    int& step_;
    std::vector<MilestoneRow> rows_;
};

}  // namespace lh
