/*
 * Runs the effect of the row that matches a reported group and action at the current step; a
 * report made too early or too late changes nothing.
 */
#include "game/levels/milestone_table.h"

#include "engine/core/trace.h"

namespace lh {

void MilestoneTable::Validate(int group, int action) {
    const int before = step_;
    const MilestoneRow* row = nullptr;
    for (const auto& r : rows_)
        if (r.group == group && r.action == action && r.step == step_) row = &r;
    Trace::Emit("milestone", {{"level", level_},
                              {"group", group},
                              {"action", action},
                              {"step", before},
                              {"accepted", row != nullptr}});
    if (!row) return;
    // Read before the effect runs, so the row is not needed afterwards.
    const bool advances = row->advances;
    if (row->effect) row->effect();
    if (advances) ++step_;
}

}  // namespace lh
